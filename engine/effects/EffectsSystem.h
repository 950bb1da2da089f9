#pragma once
#include <vector>

#include "engine/core/SceneSystem.h"

namespace engine {

class ParticleSystem;
class TrailRenderer;

// The scene's live particle systems and trails, for whoever draws them. They enter the
// lists when they become active and enabled (OnEnable) and leave when they stop being so
// (OnDisable, also on destruction), so drawing a frame never searches the scene.
class EffectsSystem : public SceneSystem {
public:
    explicit EffectsSystem(Scene& /*scene*/) {}

    void Add(ParticleSystem& particles);
    void Remove(ParticleSystem& particles);
    void Add(TrailRenderer& trail);
    void Remove(TrailRenderer& trail);

    // In the order they became active and enabled.
    const std::vector<ParticleSystem*>& ParticleSystems() const { return mParticleSystems; }
    const std::vector<TrailRenderer*>& Trails() const { return mTrails; }

private:
    std::vector<ParticleSystem*> mParticleSystems;
    std::vector<TrailRenderer*> mTrails;
};

} // namespace engine
