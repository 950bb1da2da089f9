#include "game/save/PlayerData.h"

#include "game/save/JsonRecordReader.h"

namespace game {

namespace {
template <class R>
nlohmann::ordered_json ListToJson(const std::vector<R>& list) {
    nlohmann::ordered_json j = nlohmann::ordered_json::array();
    for (const R& entry : list) j.push_back(entry.ToJson());
    return j;
}
} // namespace

std::vector<game::PlayerPurchaseData> PlayerData::FreshPlayerPurchaseData() {
    std::vector<game::PlayerPurchaseData> list;
    list.reserve(Constants::TOTAL_PLAYER_COUNT);
    for (int id = 0; id < Constants::TOTAL_PLAYER_COUNT; ++id)
        list.push_back({id, id == 0 ? PlayerStates::Selected : PlayerStates::Purchase});
    return list;
}

nlohmann::ordered_json PlayerData::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["Name"] = Name;
    j["LevelNumber"] = LevelNumber;
    j["CoinCount"] = JsonFloat(CoinCount);
    j["SelectedPlayerId"] = SelectedPlayerId;
    j["SelectedLevelNumber"] = SelectedLevelNumber;
    j["PlayerPurchaseData"] = ListToJson(PlayerPurchaseData);
    j["IncrementalData"] = ListToJson(IncrementalData);
    j["IncrementalMergeData"] = IncrementalMergeData.ToJson();
    j["IdleIncrementalData"] = ListToJson(IdleIncrementalData);
    j["TutorialBooleans"] = TutorialBooleans.ToJson();
    return j;
}

void PlayerData::ReadJson(JsonRecordReader& reader) {
    reader.Field("Name", Name);
    reader.Field("LevelNumber", LevelNumber);
    reader.Field("CoinCount", CoinCount);
    reader.Field("SelectedPlayerId", SelectedPlayerId);
    reader.Field("SelectedLevelNumber", SelectedLevelNumber);
    reader.List("PlayerPurchaseData", PlayerPurchaseData);
    reader.List("IncrementalData", IncrementalData);
    reader.Record("IncrementalMergeData", IncrementalMergeData);
    reader.List("IdleIncrementalData", IdleIncrementalData);
    reader.Record("TutorialBooleans", TutorialBooleans);
}

std::string PlayerData::ToJsonText() const {
    // A name with broken UTF-8 is written with replacement characters rather than failing.
    return ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<PlayerData> PlayerData::FromJsonText(const std::string& text, std::vector<std::string>& problems) {
    const auto j = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    PlayerData record;
    JsonRecordReader reader(j, problems);
    record.ReadJson(reader);
    return record;
}

} // namespace game
