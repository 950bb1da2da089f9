/*
 * Passes the game manager on to each gate of a set and spends the other gates once one is taken.
 */
#include "game/runner/DoorGroup.h"

#include "game/runner/Door.h"

namespace game {

void DoorGroup::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    for (const auto& ref : doors) {
        game::Door* door = ref.Get();
        if (!door) continue;
        door->ParentGroup = this;
        door->Initialize(gameManager);
    }
}

void DoorGroup::DeActiveGroup(game::Door& door) {
    for (const auto& ref : doors) {
        game::Door* other = ref.Get();
        // The gates are compared by address, so the one passed in is left untouched.
        if (other && other != &door) other->DeactivateGate(false);
    }
}

} // namespace game
