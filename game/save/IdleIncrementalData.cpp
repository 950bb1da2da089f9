#include "game/save/IdleIncrementalData.h"

#include "game/save/IncrementalData.h"
#include "game/save/JsonRecordReader.h"
#include "game/save/JsonRecordWriter.h"

namespace game {

namespace {
// The stored fields, in their stored order: one list for reading and writing.
template <class Self, class Visitor>
void Fields(Self& self, Visitor& v) {
    UpgradeFields(self, v);
    v.Field("StarCount", self.StarCount);
    v.Field("CurrentStarStepLevel", self.CurrentStarStepLevel);
    v.Field("MaxStarCount", self.MaxStarCount);
    v.Field("StarLevelSteps", self.StarLevelSteps);
}
} // namespace

void IdleIncrementalData::ReadJson(JsonRecordReader& reader) { Fields(*this, reader); }

void IdleIncrementalData::WriteJson(JsonRecordWriter& writer) const { Fields(*this, writer); }

} // namespace game
