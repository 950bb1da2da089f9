#include "game/save/PlayerData.h"

#include "game/save/JsonRecordReader.h"
#include "game/save/JsonRecordWriter.h"

namespace game {

namespace {
// The stored fields, in their stored order: one list for reading and writing.
template <class Self, class Visitor>
void Fields(Self& self, Visitor& v) {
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
} // namespace

std::vector<game::PlayerPurchaseData> PlayerData::FreshPlayerPurchaseData() {
    std::vector<game::PlayerPurchaseData> list;
    list.reserve(Constants::TOTAL_PLAYER_COUNT);
    for (int id = 0; id < Constants::TOTAL_PLAYER_COUNT; ++id)
        list.push_back({id, id == 0 ? PlayerStates::Selected : PlayerStates::Purchase});
    return list;
}

void PlayerData::ReadJson(JsonRecordReader& reader) { Fields(*this, reader); }

void PlayerData::WriteJson(JsonRecordWriter& writer) const { Fields(*this, writer); }

std::string PlayerData::ToJsonText() const {
    return JsonRecordWriter::ToText(*this);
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
