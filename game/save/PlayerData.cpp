/*
 * Turns the player record into JSON text and back. Reading starts from a default record, lets a
 * JsonRecordReader overwrite the fields that are present and usable, and then pulls the level
 * number and coins into range. Writing does no such clamping and stores the values as they are.
 */
#include "game/save/PlayerData.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "game/core/Saturating.h"
#include "game/save/JsonRecordReader.h"
#include "game/save/JsonRecordWriter.h"

namespace game {

namespace {
// The stored fields, in their stored order: one list for reading and writing.
template <class Self, class Visitor>
void Fields(Self& self, Visitor& v) {
    // The strings are the keys in existing saves. A renamed key is simply not found in an old
    // save, so its field silently keeps the default and no problem is noted.
    v.Field("Name", self.Name);
    v.Field("LevelNumber", self.LevelNumber);
    v.Field("CoinCount", self.CoinCount);
    v.Field("SelectedPlayerId", self.SelectedPlayerId);
    v.Field("SelectedLevelNumber", self.SelectedLevelNumber);
    v.List("PlayerPurchaseData", self.PlayerPurchaseData);
    v.List("IncrementalData", self.IncrementalData);
    v.Record("IncrementalMergeData", self.IncrementalMergeData);
    v.List("IdleIncrementalData", self.IdleIncrementalData);
    v.Record("TutorialBooleans", self.TutorialBooleans);
}

// A float in its shortest exact form (-5, 1e+15).
std::string Number(float value) {
    char text[32];
    // to_chars adds no terminating zero, so the returned end pointer sets the string's length.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// Brings the level number and the balance of a record just read into the game's ranges.
// Returns what was changed ("LevelNumber 0 -> 1"), empty when nothing was.
std::string KeepInRange(PlayerData& record) {
    std::string changed;
    const auto note = [&changed](const std::string& what) { changed += (changed.empty() ? "" : ", ") + what; };
    if (const int level = PlayerData::ClampLevelNumber(record.LevelNumber); level != record.LevelNumber) {
        // The note is built before the assignment because it needs the old value.
        note("LevelNumber " + std::to_string(record.LevelNumber) + " -> " + std::to_string(level));
        record.LevelNumber = level;
    }
    if (const float coins = Saturating::ClampMoney(record.CoinCount); coins != record.CoinCount) {
        note("CoinCount " + Number(record.CoinCount) + " -> " + Number(coins));
        record.CoinCount = coins;
    }
    return changed;
}
} // namespace

int PlayerData::ClampLevelNumber(int levelNumber) { return std::clamp(levelNumber, MinLevelNumber, MaxLevelNumber); }

std::vector<game::PlayerPurchaseData> PlayerData::FreshPlayerPurchaseData() {
    std::vector<game::PlayerPurchaseData> list;
    list.reserve(Constants::TOTAL_PLAYER_COUNT);
    // Ids equal list positions, and only id 0 starts as Selected; a count of 3 gives Selected,
    // Purchase, Purchase.
    for (int id = 0; id < Constants::TOTAL_PLAYER_COUNT; ++id)
        list.push_back({id, id == 0 ? PlayerStates::Selected : PlayerStates::Purchase});
    return list;
}

void PlayerData::ReadJson(JsonRecordReader& reader) { Fields(*this, reader); }

void PlayerData::WriteJson(JsonRecordWriter& writer) const { Fields(*this, writer); }

std::string PlayerData::ToJsonText() const {
    return JsonRecordWriter::ToText(*this);
}

void PlayerData::WriteJsonText(std::string& out) const { JsonRecordWriter::WriteText(*this, out); }

std::optional<PlayerData> PlayerData::FromJsonText(const std::string& text, std::vector<std::string>& problems) {
    const auto j = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    // Text such as [1] or 5 parses but is no record. The problem list stays untouched here, so a
    // caller has to test the optional and not just look for an empty list.
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    PlayerData record;
    JsonRecordReader reader(j, problems);
    record.ReadJson(reader);
    // Clamped values are logged but not added to problems, so JsonConverter accepts the record
    // without turning to its backup. Loading such a record does not save it, so the warning
    // returns at each load until a later save stores the new values.
    if (const std::string changed = KeepInRange(record); !changed.empty())
        engine::Log::Warning("Player record: values beyond what the game holds read as the nearest bound: " + changed);
    return record;
}

} // namespace game
