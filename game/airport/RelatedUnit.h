#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/Enums.h"

namespace game {

// A companion object of a unit that shows the same state: one state object per
// UnitState value (0 Locked, 1 PartiallyUnlocked, 2 Unlocked).
class RelatedUnit : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> StateObjects;

    // Hides every state object and shows the one of `unitState`.
    void SetUnitState(UnitState unitState);
};

} // namespace game
