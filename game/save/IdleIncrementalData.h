#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/Enums.h"

namespace game {

class JsonRecordReader;
class JsonRecordWriter;

// One idle upgrade: the fields of a runner upgrade plus its stars. Every few purchases
// (StarLevelSteps) earn a star, and stars unlock airport units.
struct IdleIncrementalData {
    std::string Name;
    IdleIncrementalTypes Type = IdleIncrementalTypes::Xray;
    int Level = 0;
    int MaxLevel = 0;                         // -1: no limit
    int InitialCost = 0;
    game::IncrementalUpdateType IncrementalUpdateType = game::IncrementalUpdateType::Multiplier;
    float Multiplier = 0.0f;
    float Increase = 0.0f;
    std::vector<int> CostList;
    int StarCount = 0;                        // stars unlocked so far
    int CurrentStarStepLevel = 0;             // purchases since the last star
    int MaxStarCount = 0;                     // stars the upgrade can reach
    std::vector<int> StarLevelSteps;          // entry i: purchases needed for star i + 1

    void WriteJson(JsonRecordWriter& writer) const;
    void ReadJson(JsonRecordReader& reader);
    bool operator==(const IdleIncrementalData&) const = default;
};

} // namespace game
