#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace game {

class Unit;

// One unlock tier of an area: the units that become purchasable together.
struct UnlockHierarchy {
    std::vector<engine::Ref<game::Unit>> PurchasableUnitBases;
};

} // namespace game
