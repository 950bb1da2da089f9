#include "game/save/IncrementalMergeData.h"

#include "game/save/JsonRecordReader.h"

namespace game {

nlohmann::ordered_json IncrementalMergeData::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["Name"] = Name;
    j["Level"] = Level;
    j["InitialCost"] = InitialCost;
    j["UseMultiplier"] = UseMultiplier;
    j["Multiplier"] = JsonFloat(Multiplier);
    j["CostList"] = CostList;
    return j;
}

void IncrementalMergeData::ReadJson(JsonRecordReader& reader) {
    reader.Field("Name", Name);
    reader.Field("Level", Level);
    reader.Field("InitialCost", InitialCost);
    reader.Field("UseMultiplier", UseMultiplier);
    reader.Field("Multiplier", Multiplier);
    reader.Field("CostList", CostList);
}

} // namespace game
