/*
 * Lays one flat textured quad on the ground for each caster whose shadow would show, all in a
 * single range of the frame's world geometry. The disc's size and place come from the mesh's world
 * bounds, its strength from the height above the ground. Casters too faint or out of view are
 * dropped before any vertices are written.
 */
#include "engine/render/ShadowBuilder.h"

#include <algorithm>
#include <memory>

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

void ShadowBuilder::Build(
    RenderFrame& frame, const std::vector<MeshRenderer*>& meshes, float groundHeight, RenderStats& stats, bool warmUp) {
    if (!mSprite) mSprite = Texture::SoftCircle(64, 0.35f);
    DynamicGeometry& world = frame.World;
    DynamicRange range = world.Begin(mSprite.get(), DynamicMode::Picture);
    for (MeshRenderer* r : meshes) {
        if (!r->CastShadow || !r->GetMesh()) continue;
        glm::vec3 min, max;
        r->WorldBounds(min, max);
        const float ground = r->ShadowGroundHeight.value_or(groundHeight);
        const glm::vec3 size = max - min;
        // Without a radius of its own, a mesh 2 by 1 across gets 0.75 * 2 = 1.5.
        const float radius = r->ShadowRadius > 0.0f ? r->ShadowRadius : 0.75f * std::max(size.x, size.z);
        if (radius <= 0.0f) continue;
        // The higher the object floats, the fainter its shadow.
        const float height = std::max(0.0f, min.y - ground);
        // Wider discs fade more slowly: with radius 1 the shadow is at half strength 2.5 up and
        // gone at 5.
        const float alpha = r->ShadowOpacity * std::clamp(1.0f - height / (2.0f + 3.0f * radius), 0.0f, 1.0f);
        if (alpha <= 0.004f) continue;
        const glm::vec3 c{(min.x + max.x) * 0.5f, ground + 0.01f, (min.z + max.z) * 0.5f};
        // The quad's corners lie about 1.41 radii from its centre, so 1.5 encloses them.
        if (!frame.SphereVisible(c, radius * 1.5f)) continue;
        const glm::vec3 dx{radius, 0, 0}, dz{0, 0, radius};
        world.Quad(c - dx - dz, c + dx - dz, c + dx + dz, c - dx + dz, {0, 0}, {1, 1}, ColorBytes({0.08f, 0.1f, 0.16f, alpha}));
        ++stats.Shadows;
    }
    // Fully transparent: every pixel of it is discarded.
    if (warmUp && stats.Shadows == 0) {
        const glm::vec3 c{0.0f, groundHeight, 0.0f}, dx{0.01f, 0, 0}, dz{0, 0, 0.01f};
        world.Quad(c - dx - dz, c + dx - dz, c + dx + dz, c - dx + dz, {0, 0}, {1, 1}, ColorBytes(glm::vec4(0.0f)));
    }
    world.End(range);
    frame.Shadows = range;
}

} // namespace engine
