#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/Enums.h"

namespace game {

class JsonRecordReader;
class JsonRecordWriter;

// One runner upgrade: its definition (caption, costs, limit) and the player's progress
// with it, kept together in the player record.
struct IncrementalData {
    std::string Name;                         // caption on the upgrade's button
    IncrementalTypes Type = IncrementalTypes::TicketPower;
    int Level = 0;                            // 1 is the starting level; each purchase adds 1
    int MaxLevel = 0;                         // last level; -1: no limit
    int InitialCost = 0;                      // cost of the first purchase
    game::IncrementalUpdateType IncrementalUpdateType = game::IncrementalUpdateType::Multiplier;
    float Multiplier = 0.0f;                  // growth factor of Multiplier costs
    float Increase = 0.0f;                    // growth step of Increase costs
    std::vector<int> CostList;                // CostList costs, one per level

    void WriteJson(JsonRecordWriter& writer) const;
    void ReadJson(JsonRecordReader& reader);
    bool operator==(const IncrementalData&) const = default;
};

// The stored fields every upgrade record starts with, in their stored order; the idle
// upgrades add their star fields after these.
template <class Self, class Visitor>
void UpgradeFields(Self& self, Visitor& v) {
    v.Field("Name", self.Name);
    v.Field("Type", self.Type);
    v.Field("Level", self.Level);
    v.Field("MaxLevel", self.MaxLevel);
    v.Field("InitialCost", self.InitialCost);
    v.Field("IncrementalUpdateType", self.IncrementalUpdateType);
    v.Field("Multiplier", self.Multiplier);
    v.Field("Increase", self.Increase);
    v.Field("CostList", self.CostList);
}

} // namespace game
