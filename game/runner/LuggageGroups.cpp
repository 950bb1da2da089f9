/*
 * Collects the luggage stacks below its object at initialisation and spreads pieces evenly by
 * handing each one to the stack with the lowest count.
 */
#include "game/runner/LuggageGroups.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/runner/LuggageGroup.h"
#include "game/runner/LayoutParts.h"

namespace game {

void LuggageGroups::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    // Replaces whatever the list held; stacks switched on later are not picked up until Initialize
    // runs again.
    LuggageGroupList = ActivePartsBelow<game::LuggageGroup>(GetGameObject());
    for (const auto& ref : LuggageGroupList)
        if (game::LuggageGroup* group = ref.Get()) group->Initialize(gameManager);
}

bool LuggageGroups::AddLuggageToFewestGroup(game::RunnerLuggage& runnerLuggage) {
    game::LuggageGroup* fewest = nullptr;
    for (const auto& ref : LuggageGroupList) {
        game::LuggageGroup* group = ref.Get();
        // The strict comparison keeps the earlier stack on a tie: counts 2, 1, 1 pick the second.
        if (group && (!fewest || group->Count() < fewest->Count())) fewest = group;
    }
    if (!fewest) {
        engine::Log::Error("LuggageGroups: \"" + GetGameObject().Name() + "\" has no luggage group to take the luggage");
        return false;
    }
    fewest->AddLuggage(runnerLuggage);
    return true;
}

} // namespace game
