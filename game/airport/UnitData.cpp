/*
 * Turns one unit's record into JSON with its state as a plain integer, and reads it back field by
 * field through the reader, which reports the fields it cannot use.
 */
#include "game/airport/UnitData.h"

#include "game/save/JsonRecordReader.h"

namespace game {

nlohmann::ordered_json UnitData::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["ID"] = ID;
    j["UnitState"] = static_cast<int>(UnitState);
    j["Level"] = Level;
    j["RelatedUnitLevel"] = RelatedUnitLevel;
    return j;
}

void UnitData::ReadJson(JsonRecordReader& reader) {
    reader.Field("ID", ID);
    reader.Field("UnitState", UnitState);
    reader.Field("Level", Level);
    reader.Field("RelatedUnitLevel", RelatedUnitLevel);
}

} // namespace game
