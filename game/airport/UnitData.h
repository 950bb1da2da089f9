#pragma once
#include <nlohmann/json.hpp>

#include "game/core/Enums.h"

namespace game {

class JsonRecordReader;

// The persistent part of one airport unit. A unit owns exactly one of these (shared, so
// that the airport record in memory refers to the very object the unit changes): the
// unit changes state and level in place, a plane changes its gate's RelatedUnitLevel.
struct UnitData {
    int ID = 0;                                   // number within the area; 0: the area's own first unit
    game::UnitState UnitState = game::UnitState::Locked;
    int Level = 0;                                // 0 reset, 1 once unlocked, +1 per upgrade
    int RelatedUnitLevel = 0;                     // a boarding gate's plane level

    // {"ID":..,"UnitState":..,"Level":..,"RelatedUnitLevel":..}, in this order.
    nlohmann::ordered_json ToJson() const;
    // Lenient read: fields missing or unusable keep their values (named in `problems`).
    void ReadJson(JsonRecordReader& reader);

    bool operator==(const UnitData&) const = default;
};

} // namespace game
