#include "game/runner/LuggageStands.h"

#include "engine/core/GameObject.h"
#include "game/runner/LuggageStand.h"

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

void LuggageStands::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    LuggageStandList.clear();
    for (game::LuggageStand* stand : GetGameObject().GetComponentsInChildren<game::LuggageStand>(true))
        if (ActiveBelow(stand->GetGameObject(), GetGameObject())) LuggageStandList.emplace_back(stand);
    for (const auto& ref : LuggageStandList)
        if (game::LuggageStand* stand = ref.Get()) stand->Initialize(gameManager);
}

} // namespace game
