#include "game/save/TutorialBooleans.h"

#include "game/save/JsonRecordReader.h"

namespace game {

nlohmann::ordered_json TutorialBooleans::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["isTutStarted"] = isTutStarted;
    j["isFirstXRayUnlocked"] = isFirstXRayUnlocked;
    j["isFirstSwipeMade"] = isFirstSwipeMade;
    j["isFirstCounterUnlocked"] = isFirstCounterUnlocked;
    j["isFirstEscalatorUnlocked"] = isFirstEscalatorUnlocked;
    j["isSecondSwipeMade"] = isSecondSwipeMade;
    j["isFirstTicketUnlocked"] = isFirstTicketUnlocked;
    j["isPlaneUpgraded"] = isPlaneUpgraded;
    return j;
}

void TutorialBooleans::ReadJson(JsonRecordReader& reader) {
    reader.Field("isTutStarted", isTutStarted);
    reader.Field("isFirstXRayUnlocked", isFirstXRayUnlocked);
    reader.Field("isFirstSwipeMade", isFirstSwipeMade);
    reader.Field("isFirstCounterUnlocked", isFirstCounterUnlocked);
    reader.Field("isFirstEscalatorUnlocked", isFirstEscalatorUnlocked);
    reader.Field("isSecondSwipeMade", isSecondSwipeMade);
    reader.Field("isFirstTicketUnlocked", isFirstTicketUnlocked);
    reader.Field("isPlaneUpgraded", isPlaneUpgraded);
}

} // namespace game
