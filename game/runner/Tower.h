#pragma once
#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"
#include "game/runner/IInteractable.h"

namespace engine {
class TextLabel;
}

namespace game {

class CollectableMoney;

// A block on the track that swallows the value of the tickets hitting it (they fly on
// through). Standing -> (value used up) Sunk: its collider goes off and it sinks into
// the floor. A character that reaches a standing tower completes the level.
// Whoever places a tower initialises it; no container of the layout does.
class Tower : public CustomBehaviour, public IInteractable {
public:
    static constexpr float SunkHeight = -1.41f; // local y once sunk
    static constexpr float SinkDuration = 0.2f;

    int Value = 0; // remaining value
    engine::Ref<engine::TextLabel> ValueText;
    engine::Ref<game::CollectableMoney> CollectableMoney;

    // Base initialisation, then the money collectable's.
    void Initialize(game::GameManager& gameManager) override;
    void SetValue(int value);
    void UpdateValue(int value);

    void Activate() override {}
    void Deactivate() override {}
    void InteractedWithPlayer() override;
    void InteractedWithBullet(int value) override { UpdateValue(value); }
    void BulletInteraction(game::Ticket& /*ticket*/) override {}

    bool IsSunk() const { return mSunk; }

private:
    void ShowValue();

    bool mSunk = false;
};

} // namespace game
