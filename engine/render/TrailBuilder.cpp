/*
 * Turns each enabled trail into a strip of quads in the frame's world geometry. It works out a
 * left edge, a right edge and a colour for every point first, then joins neighbouring points, so
 * adjoining quads share their edges without gaps.
 */
#include "engine/render/TrailBuilder.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Texture.h"

namespace engine {

void TrailBuilder::Build(RenderFrame& frame, const std::vector<TrailRenderer*>& trails) {
    std::vector<TrailPoint>& points = mPoints;
    for (TrailRenderer* trail : trails) {
        if (!trail->Enabled()) continue;
        // A copy, so the head can be added without touching the trail's own record.
        points = trail->Points();
        // The head follows the object between recorded points.
        const glm::vec3 head = trail->GetTransform().Position();
        if (!points.empty() && points.back().Position != head && trail->Emitting) points.push_back({head, 0.0f});
        // A ribbon needs two points, and the u coordinates below divide by n - 1.
        if (points.size() < 2) continue;
        const float life = std::max(trail->Time, 1e-4f);
        DynamicRange range = frame.World.Begin(Texture::White().get(), DynamicMode::Picture);
        glm::vec3 middle(0.0f);
        const std::size_t n = points.size();
        mLeft.resize(n);
        mRight.resize(n);
        mColors.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const glm::vec3 p = points[i].Position;
            // The direction runs from the previous point to the next, which smooths bends; the
            // first and last points use their single neighbour.
            const glm::vec3 along = points[std::min(i + 1, n - 1)].Position - points[i > 0 ? i - 1 : 0].Position;
            // Perpendicular to both the trail and the line of sight, so the width faces the
            // camera. It shrinks to zero where the trail runs straight at the camera or points
            // coincide, hence the fallback to the camera's right.
            glm::vec3 side = glm::cross(along, p - frame.CameraPosition);
            const float len = glm::length(side);
            side = len > 1e-6f ? side / len : frame.CameraRight;
            const float age = points[i].Age / life;
            const float half = 0.5f * trail->WidthAt(age);
            mLeft[i] = p - side * half;
            mRight[i] = p + side * half;
            mColors[i] = ColorBytes(trail->ColorAt(age));
            middle += p;
        }
        for (std::size_t i = 0; i + 1 < n; ++i) {
            // u runs from 0 at the oldest end to 1 at the head: three points give quads over 0 to
            // 0.5 and 0.5 to 1.
            const float u0 = static_cast<float>(i) / static_cast<float>(n - 1);
            const float u1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
            const DynamicVertex a{mLeft[i], {u0, 0}, mColors[i], {}, 0.0f, 0.0f};
            const DynamicVertex b{mLeft[i + 1], {u1, 0}, mColors[i + 1], {}, 0.0f, 0.0f};
            const DynamicVertex c{mRight[i + 1], {u1, 1}, mColors[i + 1], {}, 0.0f, 0.0f};
            const DynamicVertex d{mRight[i], {u0, 1}, mColors[i], {}, 0.0f, 0.0f};
            frame.World.Add({a, b, c, a, c, d});
        }
        // The whole ribbon gets one depth, that of the average of its points.
        frame.EndTransparent(range, frame.DepthOf(middle / static_cast<float>(n)));
    }
}

} // namespace engine
