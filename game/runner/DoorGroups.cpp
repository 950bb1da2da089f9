/*
 * Collects the gate sets switched on within the layout and initialises them; each set then
 * initialises its own gates. Sets switched off are left out.
 */
#include "game/runner/DoorGroups.h"

#include "engine/core/GameObject.h"
#include "game/runner/DoorGroup.h"
#include "game/runner/LayoutParts.h"

namespace game {

void DoorGroups::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    DoorGroupsList = ActivePartsBelow<game::DoorGroup>(GetGameObject());
    for (const auto& ref : DoorGroupsList)
        if (game::DoorGroup* group = ref.Get()) group->Initialize(gameManager);
}

} // namespace game
