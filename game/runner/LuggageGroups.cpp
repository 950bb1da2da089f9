#include "game/runner/LuggageGroups.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/runner/LuggageGroup.h"

namespace game {

namespace {

// Active within the container: the object and every parent up to the container are
// switched on. The container itself may still sit in an inactive hierarchy (a layout is
// initialised before its level slot is shown).
bool ActiveBelow(const engine::GameObject& object, const engine::GameObject& container) {
    for (const engine::GameObject* go = &object; go; go = go->ParentObject()) {
        if (!go->ActiveSelf()) return false;
        if (go == &container) return true;
    }
    return true;
}

} // namespace

void LuggageGroups::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    LuggageGroupList.clear();
    for (game::LuggageGroup* group : GetGameObject().GetComponentsInChildren<game::LuggageGroup>(true))
        if (ActiveBelow(group->GetGameObject(), GetGameObject())) LuggageGroupList.emplace_back(group);
    for (const auto& ref : LuggageGroupList)
        if (game::LuggageGroup* group = ref.Get()) group->Initialize(gameManager);
}

bool LuggageGroups::AddLuggageToFewestGroup(game::RunnerLuggage& runnerLuggage) {
    game::LuggageGroup* fewest = nullptr;
    for (const auto& ref : LuggageGroupList) {
        game::LuggageGroup* group = ref.Get();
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
