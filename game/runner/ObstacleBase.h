#pragma once
#include "engine/core/Event.h"
#include "game/core/CustomBehaviour.h"
#include "game/runner/IInteractable.h"

namespace game {

// An obstacle on the track. No game rule reacts when the character or a ticket touches
// it (tickets fly on); it only learns when the game starts, to play its animation.
class ObstacleBase : public CustomBehaviour, public IInteractable {
public:
    // Base initialisation, then OnStartGame follows the hub's start of the game.
    void Initialize(game::GameManager& gameManager) override;

    void Activate() override {}
    void Deactivate() override {}
    void InteractedWithPlayer() override {}
    virtual void PlayObstacleAnimation() {}
    virtual void OnStartGame() {}
    void InteractedWithBullet(int /*value*/) override {}
    virtual void InteractedWithBullet(float /*value*/) {}
    void BulletInteraction(game::Ticket& /*ticket*/) override {}

private:
    engine::Subscriptions mSubscriptions;
};

} // namespace game
