#pragma once
#include "engine/core/Ref.h"
#include "game/runner/ObstacleBase.h"

namespace game {

// A saw standing on the track: once the game starts its blade spins, one turn every
// RotateSpeed seconds, for as long as the layout lives.
class SawStatic : public ObstacleBase {
public:
    engine::Ref<engine::Transform> Blade;
    float RotateSpeed = 1.0f; // seconds per full turn

    void OnStartGame() override { PlayObstacleAnimation(); }
    void PlayObstacleAnimation() override;
    // Switches the saw's collider off and makes it solid.
    void Deactivate() override;
    void InteractedWithPlayer() override {}
};

} // namespace game
