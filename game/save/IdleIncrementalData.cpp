#include "game/save/IdleIncrementalData.h"

#include "game/save/JsonRecordReader.h"

namespace game {

nlohmann::ordered_json IdleIncrementalData::ToJson() const {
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
    j["StarCount"] = StarCount;
    j["CurrentStarStepLevel"] = CurrentStarStepLevel;
    j["MaxStarCount"] = MaxStarCount;
    j["StarLevelSteps"] = StarLevelSteps;
    return j;
}

void IdleIncrementalData::ReadJson(JsonRecordReader& reader) {
    reader.Field("Name", Name);
    reader.Field("Type", Type);
    reader.Field("Level", Level);
    reader.Field("MaxLevel", MaxLevel);
    reader.Field("InitialCost", InitialCost);
    reader.Field("IncrementalUpdateType", IncrementalUpdateType);
    reader.Field("Multiplier", Multiplier);
    reader.Field("Increase", Increase);
    reader.Field("CostList", CostList);
    reader.Field("StarCount", StarCount);
    reader.Field("CurrentStarStepLevel", CurrentStarStepLevel);
    reader.Field("MaxStarCount", MaxStarCount);
    reader.Field("StarLevelSteps", StarLevelSteps);
}

} // namespace game
