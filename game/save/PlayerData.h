#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/Constants.h"
#include "game/save/IdleIncrementalData.h"
#include "game/save/IncrementalData.h"
#include "game/save/IncrementalMergeData.h"
#include "game/save/PlayerPurchaseData.h"
#include "game/save/TutorialBooleans.h"

namespace game {

class JsonRecordReader;
class JsonRecordWriter;

// The player's progress apart from the airport: level, coins, characters, upgrades and
// tutorial flags. Stored as one compact JSON object, fields in the order declared here,
// enumerations as their integer values.
//
// A default-constructed record is a new player's record, and a stored record lacking a
// field reads that field at the same value: level 1, no coins, the first of the twenty
// characters selected and the others to buy, no upgrades yet (the upgrade manager copies
// in its definitions), every tutorial flag false.
struct PlayerData {
    // The level numbers a record can hold. A stored number outside them reads as the
    // nearest one, and completing the last level keeps the player there.
    static constexpr int MinLevelNumber = 1;
    static constexpr int MaxLevelNumber = 1'000'000;

    std::string Name;                 // empty: labels show "Player"
    int LevelNumber = 1;              // the runner level played next, counted from 1
    float CoinCount = static_cast<float>(Constants::INITIAL_COIN_COUNT);
    int SelectedPlayerId = 0;
    int SelectedLevelNumber = 0;      // level slot drawn once the designed levels are used up
    std::vector<game::PlayerPurchaseData> PlayerPurchaseData = FreshPlayerPurchaseData();
    std::vector<game::IncrementalData> IncrementalData;
    game::IncrementalMergeData IncrementalMergeData;
    std::vector<game::IdleIncrementalData> IdleIncrementalData;
    game::TutorialBooleans TutorialBooleans;

    // `levelNumber` brought into MinLevelNumber ... MaxLevelNumber.
    static int ClampLevelNumber(int levelNumber);

    // Character 0 selected, characters 1 to 19 to be bought.
    static std::vector<game::PlayerPurchaseData> FreshPlayerPurchaseData();

    void WriteJson(JsonRecordWriter& writer) const;
    void ReadJson(JsonRecordReader& reader);

    // The stored text: compact JSON; the same record always gives the same text.
    std::string ToJsonText() const;
    // The same text in `out` (replacing what it held), for a buffer kept between saves.
    void WriteJsonText(std::string& out) const;
    // Reads stored text. nullopt when the text is not a JSON object at all; otherwise the
    // record, with `problems` naming the fields that could not be used (they keep their
    // default values). A level number or a coin balance beyond what the game can hold
    // (levels 1 to MaxLevelNumber, coins 0 to Saturating::MaxMoney) reads as the nearest
    // bound, told in one warning.
    static std::optional<PlayerData> FromJsonText(const std::string& text, std::vector<std::string>& problems);

    bool operator==(const PlayerData&) const = default;
};

} // namespace game
