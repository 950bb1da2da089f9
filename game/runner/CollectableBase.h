#pragma once
#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"
#include "game/runner/IInteractable.h"

namespace game {

// A thing with a value lying on the track. Touching it has no effect of its own.
class CollectableBase : public CustomBehaviour, public IInteractable {
public:
    float Value = 0.0f;
    engine::Ref<engine::Transform> IncrementSpawnTransform; // where value pop-ups appear

    void Activate() override {}
    virtual void InteractedWithPlayer() override {}
    void Deactivate() override {}
    void InteractedWithBullet(int /*value*/) override {}
    virtual void UpdateValue(float value) { Value += value; }
    virtual void SpawnIncrement(int /*value*/) {}
    void BulletInteraction(game::Ticket& /*ticket*/) override {}
};

} // namespace game
