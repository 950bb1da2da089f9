/*
 * Empties the frame's lists between frames, tests spheres against the view, places flat world
 * pieces and queues finished ranges of World for the transparent draws.
 */
#include "engine/render/RenderFrame.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"

namespace engine {

// Shadows is reset along with World, whose geometry it refers to. The camera and light fields keep
// their last values.
void RenderFrame::Reset() {
    View = nullptr;
    Opaque.clear();
    Merged.clear();
    Still.clear();
    Transparent.clear();
    World.Clear();
    Shadows = DynamicRange{};
}

bool RenderFrame::SphereVisible(const glm::vec3& centre, float radius) const {
    // Comparing with the radius needs planes of unit normals. A sphere touching a plane still
    // counts as visible.
    for (const glm::vec4& plane : Planes)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
    return true;
}

glm::mat4 RenderFrame::PlacementOf(const Transform& t, bool billboard) const {
    if (!billboard) return t.LocalToWorldMatrix();
    // Scale is applied first, then the camera's turn, then the move; the transform's own rotation
    // is left out.
    return glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(CameraRotation) *
           glm::scale(glm::mat4(1.0f), t.LossyScale());
}

float RenderFrame::ReachOf(const Transform& t, const glm::vec2& size) {
    const glm::vec3 scale = t.LossyScale();
    // Half the diagonal times the larger scale: a 6 by 8 piece at scale 2 reaches 10.
    return glm::length(size) * 0.5f * std::max({scale.x, scale.y, 1e-3f});
}

void RenderFrame::EndTransparent(DynamicRange range, float depth) {
    World.End(range);
    if (range.Count <= 0) return;
    const std::size_t index = World.AddRange(range);
    Transparent.push_back({nullptr, index, depth, Transparent.size(), false});
}

} // namespace engine
