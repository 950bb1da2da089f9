/*
 * Sets up the active stands below this container in two passes, so the whole list stands before
 * the first stand is initialised.
 */
#include "game/runner/LuggageStands.h"

#include "engine/core/GameObject.h"
#include "game/runner/LuggageStand.h"
#include "game/runner/LayoutParts.h"

namespace game {

void LuggageStands::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    LuggageStandList = ActivePartsBelow<game::LuggageStand>(GetGameObject());
    for (const auto& ref : LuggageStandList)
        if (game::LuggageStand* stand = ref.Get()) stand->Initialize(gameManager);
}

} // namespace game
