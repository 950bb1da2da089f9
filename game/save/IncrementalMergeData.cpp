#include "game/save/IncrementalMergeData.h"

#include "game/save/JsonRecordReader.h"
#include "game/save/JsonRecordWriter.h"

namespace game {

namespace {
// The stored fields, in their stored order: one list for reading and writing.
template <class Self, class Visitor>
void Fields(Self& self, Visitor& v) {
    v.Field("Name", self.Name);
    v.Field("Level", self.Level);
    v.Field("InitialCost", self.InitialCost);
    v.Field("UseMultiplier", self.UseMultiplier);
    v.Field("Multiplier", self.Multiplier);
    v.Field("CostList", self.CostList);
}
} // namespace

void IncrementalMergeData::ReadJson(JsonRecordReader& reader) { Fields(*this, reader); }

void IncrementalMergeData::WriteJson(JsonRecordWriter& writer) const { Fields(*this, writer); }

} // namespace game
