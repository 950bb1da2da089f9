#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

class JsonRecordReader;
class JsonRecordWriter;

// The merge upgrade of the player record.
struct IncrementalMergeData {
    std::string Name;
    int Level = 0;              // each purchase adds 1
    int InitialCost = 0;        // cost at level 1
    bool UseMultiplier = false; // true: cost grows by Multiplier; false: taken from CostList
    float Multiplier = 0.0f;
    std::vector<int> CostList;  // one cost per level

    void WriteJson(JsonRecordWriter& writer) const;
    void ReadJson(JsonRecordReader& reader);
    bool operator==(const IncrementalMergeData&) const = default;
};

} // namespace game
