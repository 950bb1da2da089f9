/*
 * Lets a test ask what colour a UI draw list gives at one point without a GPU. It walks the quads
 * in list order, finds the triangle that covers the point, interpolates its vertices, samples the
 * batch's texture and blends the result over what earlier quads left.
 */
#pragma once
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"
#include "engine/ui/UIDrawList.h"

namespace uitest {

// What a UI draw list paints at a screen point, worked out on the CPU the way the overlay's
// program does (nearest texel, hard edges for letters), blended over `background`.
inline glm::vec4 PaintAt(const engine::UIDrawList& list, const glm::vec2& p, glm::vec4 background = {0, 0, 0, 1}) {
    glm::vec3 dst(background);
    for (std::size_t i = 0; i < list.QuadCount(); ++i) {
        const engine::UIDrawList::Quad q = list.QuadAt(i);
        const engine::UIDrawList::Batch& batch = list.BatchOf(i);
        for (const auto& tri : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
            const glm::vec2 a = q[tri[0]].Position, b = q[tri[1]].Position, c = q[tri[2]].Position;
            // Twice the signed area. Dividing by it below cancels the sign, so either winding
            // works; near-zero triangles are skipped before that division.
            const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            if (std::abs(area) < 1e-6f) continue;
            // Weights of b and c: for a (0,0), b (10,0), c (10,10) and p (5,2) the area is 100, wb
            // 0.3, wc 0.2 and so wa 0.5.
            const float wb = ((p.x - a.x) * (c.y - a.y) - (p.y - a.y) * (c.x - a.x)) / area;
            const float wc = ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / area;
            const float wa = 1.0f - wb - wc;
            if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
            const auto mix = [&](auto get) { return get(q[tri[0]]) * wa + get(q[tri[1]]) * wb + get(q[tri[2]]) * wc; };
            const glm::vec2 uv = mix([](const engine::ScreenVertex& v) { return v.Uv; });
            const glm::vec4 color = mix([](const engine::ScreenVertex& v) { return v.Color; });
            const engine::Texture& t = *batch.Image;
            const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(t.Width())), 0, t.Width() - 1);
            const int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(t.Height())), 0, t.Height() - 1);
            const glm::vec4 texel = t.PixelAt(x, y);
            glm::vec4 src = color;
            if (batch.Mode == engine::ScreenDrawMode::Mask) {
                src.a *= texel.r;
            } else if (batch.Mode == engine::ScreenDrawMode::Text) {
                const engine::ScreenVertex& v = q[tri[0]];
                // With Weight 0.1 and Outline 0.2, a texel of 0.4 or more is fill, one from 0.2 up
                // to 0.4 is outline, and a lower one paints nothing.
                const float inner = 0.5f - v.Weight;
                if (texel.r < inner) {
                    if (v.Outline > 0.0f && texel.r >= inner - v.Outline)
                        src = glm::vec4(glm::vec3(v.OutlineColor), v.OutlineColor.a * color.a);
                    else
                        src.a = 0.0f;
                }
            } else {
                src *= texel;
            }
            dst = glm::vec3(src) * src.a + dst * (1.0f - src.a);
            // A point on the shared diagonal lies in both triangles; stopping here keeps the quad
            // from being blended twice.
            break;
        }
    }
    return glm::vec4(dst, 1.0f);
}

} // namespace uitest
