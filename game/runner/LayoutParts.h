#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// Active within the container: the object and every parent up to the container are
// switched on. The container itself may still sit in an inactive hierarchy (a layout is
// initialised before its level slot is shown).
inline bool ActiveBelow(const engine::GameObject& object, const engine::GameObject& container) {
    for (const engine::GameObject* go = &object; go; go = go->ParentObject()) {
        if (!go->ActiveSelf()) return false;
        if (go == &container) return true;
    }
    return true;
}

// The parts of kind T placed under a layout container and switched on within it, in
// hierarchy order: what the container's Initialize hands the game manager on to.
template <class T>
std::vector<engine::Ref<T>> ActivePartsBelow(const engine::GameObject& container) {
    std::vector<engine::Ref<T>> parts;
    for (T* part : container.GetComponentsInChildren<T>(true))
        if (ActiveBelow(part->GetGameObject(), container)) parts.emplace_back(part);
    return parts;
}

} // namespace game
