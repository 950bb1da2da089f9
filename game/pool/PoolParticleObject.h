#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/pool/PoolObject.h"

namespace game {

class PoolManager;

// A pooled particle effect that returns itself to its pool once its effect has played.
class PoolParticleObject : public PoolObject {
public:
    float CloseTime = 0.0f; // seconds from spawn to despawn; the effect's duration

    // Stores the hub and takes CloseTime from the particle system on the same object.
    void Initialize(game::GameManager& gameManager) override;
    // Starts the wait of CloseTime seconds (game time) after which the effect is parked.
    void OnSpawn() override;

private:
    engine::Routine CloseAfterEffect();
    engine::Ref<game::PoolManager> mPoolManager;
};

} // namespace game
