#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/airport/UnlockHierarchy.h"

namespace game {

class Area;
class Unit;

// The airport's layout as the scene gives it. AreaList is the areas in passenger order
// (x-ray, counter, escalator, boarding), which is also the order of the airport record.
// The other two lists are kept with the layout; every area carries its own initial units
// and tiers, and those are the ones the unlock rules use.
struct AirportArea {
    std::vector<engine::Ref<game::Area>> AreaList;
    std::vector<engine::Ref<game::Unit>> InitialUnlockedUnitBases;
    std::vector<game::UnlockHierarchy> UnlockHierarchies;
};

} // namespace game
