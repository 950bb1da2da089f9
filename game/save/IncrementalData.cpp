/*
 * Reads and writes a runner upgrade through one shared field list, so both directions agree on the
 * order.
 */
#include "game/save/IncrementalData.h"

#include "game/save/JsonRecordReader.h"
#include "game/save/JsonRecordWriter.h"

namespace game {

void IncrementalData::ReadJson(JsonRecordReader& reader) { UpgradeFields(*this, reader); }

void IncrementalData::WriteJson(JsonRecordWriter& writer) const { UpgradeFields(*this, writer); }

} // namespace game
