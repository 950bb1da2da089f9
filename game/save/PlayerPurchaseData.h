#pragma once
#include <nlohmann/json.hpp>

#include "game/core/Enums.h"

namespace game {

class JsonRecordReader;
class JsonRecordWriter;

// One selectable character of the player record and whether it is selected, open or
// still to be bought.
struct PlayerPurchaseData {
    int Id = 0; // character number, 0 to 19
    PlayerStates PurchaseState = PlayerStates::Selected;

    void WriteJson(JsonRecordWriter& writer) const;
    void ReadJson(JsonRecordReader& reader);
    bool operator==(const PlayerPurchaseData&) const = default;
};

} // namespace game
