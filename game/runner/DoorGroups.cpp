#include "game/runner/DoorGroups.h"

#include "engine/core/GameObject.h"
#include "game/runner/DoorGroup.h"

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

void DoorGroups::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    DoorGroupsList.clear();
    for (game::DoorGroup* group : GetGameObject().GetComponentsInChildren<game::DoorGroup>(true))
        if (ActiveBelow(group->GetGameObject(), GetGameObject())) DoorGroupsList.emplace_back(group);
    for (const auto& ref : DoorGroupsList)
        if (game::DoorGroup* group = ref.Get()) group->Initialize(gameManager);
}

} // namespace game
