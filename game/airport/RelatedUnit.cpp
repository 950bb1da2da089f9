/*
 * Shows the state object whose index equals the state's value and hides the others; a value past
 * the list hides them all.
 */
#include "game/airport/RelatedUnit.h"

namespace game {

void RelatedUnit::SetUnitState(UnitState unitState) {
    const auto index = static_cast<std::size_t>(unitState);
    for (std::size_t i = 0; i < StateObjects.size(); ++i)
        if (engine::GameObject* go = StateObjects[i].Get()) go->SetActive(i == index);
}

} // namespace game
