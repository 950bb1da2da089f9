#include "game/save/PlayerPurchaseData.h"

#include "game/save/JsonRecordReader.h"

namespace game {

nlohmann::ordered_json PlayerPurchaseData::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["Id"] = Id;
    j["PurchaseState"] = static_cast<int>(PurchaseState);
    return j;
}

void PlayerPurchaseData::ReadJson(JsonRecordReader& reader) {
    reader.Field("Id", Id);
    reader.Field("PurchaseState", PurchaseState);
}

} // namespace game
