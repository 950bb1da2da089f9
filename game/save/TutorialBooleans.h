#pragma once
#include <nlohmann/json.hpp>

namespace game {

class JsonRecordReader;
class JsonRecordWriter;

// The tutorial's progress flags, all false for a new player. Part of the stored record
// whether or not anything reads them.
struct TutorialBooleans {
    bool isTutStarted = false;
    bool isFirstXRayUnlocked = false; // set by the first x-ray unit unlock
    bool isFirstSwipeMade = false;
    bool isFirstCounterUnlocked = false;
    bool isFirstEscalatorUnlocked = false;
    bool isSecondSwipeMade = false;
    bool isFirstTicketUnlocked = false;
    bool isPlaneUpgraded = false;     // set by the first passenger that boards a plane

    void WriteJson(JsonRecordWriter& writer) const;
    void ReadJson(JsonRecordReader& reader);
    bool operator==(const TutorialBooleans&) const = default;
};

} // namespace game
