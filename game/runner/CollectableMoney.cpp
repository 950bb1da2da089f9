/*
 * Hides its object when deactivated; initialising calls the virtual Activate, which does nothing
 * at this level.
 */
#include "game/runner/CollectableMoney.h"

#include "engine/core/GameObject.h"

namespace game {

void CollectableMoney::Initialize(game::GameManager& gameManager) {
    CollectableBase::Initialize(gameManager);
    Activate();
}

void CollectableMoney::Deactivate() {
    GetGameObject().SetActive(false);
}

} // namespace game
