#include "game/save/IncrementalData.h"

#include "game/save/JsonRecordReader.h"

namespace game {

nlohmann::ordered_json IncrementalData::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["Name"] = Name;
    j["Type"] = static_cast<int>(Type);
    j["Level"] = Level;
    j["MaxLevel"] = MaxLevel;
    j["InitialCost"] = InitialCost;
    j["IncrementalUpdateType"] = static_cast<int>(IncrementalUpdateType);
    j["Multiplier"] = JsonFloat(Multiplier);
    j["Increase"] = JsonFloat(Increase);
    j["CostList"] = CostList;
    return j;
}

void IncrementalData::ReadJson(JsonRecordReader& reader) {
    reader.Field("Name", Name);
    reader.Field("Type", Type);
    reader.Field("Level", Level);
    reader.Field("MaxLevel", MaxLevel);
    reader.Field("InitialCost", InitialCost);
    reader.Field("IncrementalUpdateType", IncrementalUpdateType);
    reader.Field("Multiplier", Multiplier);
    reader.Field("Increase", Increase);
    reader.Field("CostList", CostList);
}

} // namespace game
