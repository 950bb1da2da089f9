/*
 * Turns particles into camera-facing quads, system by system. Build gathers a system's world
 * positions and depths into a reused list and sorts it. The quads are then written between
 * World.Begin and EndTransparent.
 */
#include "engine/render/ParticleBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

void ParticleBuilder::Build(RenderFrame& frame, const std::vector<ParticleSystem*>& systems, RenderStats& stats) {
    if (!mSprite) mSprite = Texture::SoftCircle(64, 0.3f);
    const Texture& sprite = *mSprite;
    for (ParticleSystem* ps : systems) {
        if (!ps->Enabled() || ps->Particles().empty()) continue;
        mSprites.clear();
        for (const Particle& p : ps->Particles()) {
            const glm::vec3 w = ps->WorldPosition(p);
            mSprites.push_back({w, frame.DepthOf(w), p.Size, p.Color, p.Rotation, p.Aspect});
        }
        // Farthest first, so nearer particles blend over those behind them.
        std::sort(mSprites.begin(), mSprites.end(), [](const Sprite& a, const Sprite& b) { return a.Depth > b.Depth; });
        DynamicRange range = frame.World.Begin(ps->SolidQuads ? Texture::White().get() : &sprite, DynamicMode::Picture);
        for (const Sprite& s : mSprites) {
            // Tests the centre's depth alone, so a large quad goes as a whole once its centre is
            // nearer than the near plane.
            if (s.Depth < frame.View->NearClip) continue;
            // Turned in the view plane and stretched along its own up for strips.
            const float turn = glm::radians(s.Rotation);
            const float c = std::cos(turn);
            const float sn = std::sin(turn);
            // Half sides: Size 2 and Aspect 3 give a quad 2 wide and 6 high. At 90 degrees, right
            // becomes the camera's up and up the camera's left.
            const glm::vec3 right = (frame.CameraRight * c + frame.CameraUp * sn) * (0.5f * s.Size);
            const glm::vec3 up = (frame.CameraUp * c - frame.CameraRight * sn) * (0.5f * s.Size * s.Aspect);
            frame.World.Quad(s.Position - right - up, s.Position + right - up, s.Position + right + up,
                s.Position - right + up, {0, 0}, {1, 1}, ColorBytes(s.Color));
        }
        stats.Particles += static_cast<int>(mSprites.size());
        // One depth for the whole system, taken at its transform rather than from its particles.
        frame.EndTransparent(range, frame.DepthOf(ps->GetTransform().Position()));
    }
}

} // namespace engine
