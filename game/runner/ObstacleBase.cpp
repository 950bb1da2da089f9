/*
 * Ties an obstacle to the start of the game, so subclasses need only override OnStartGame.
 */
#include "game/runner/ObstacleBase.h"

#include "game/core/GameManager.h"

namespace game {

void ObstacleBase::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mSubscriptions += gameManager.OnStartGame.Subscribe([this] { OnStartGame(); });
}

} // namespace game
