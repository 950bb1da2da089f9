#include "game/save/PlayerPurchaseData.h"

#include "game/save/JsonRecordReader.h"
#include "game/save/JsonRecordWriter.h"

namespace game {

namespace {
// The stored fields, in their stored order: one list for reading and writing.
template <class Self, class Visitor>
void Fields(Self& self, Visitor& v) {
    v.Field("Id", self.Id);
    v.Field("PurchaseState", self.PurchaseState);
}
} // namespace

void PlayerPurchaseData::ReadJson(JsonRecordReader& reader) { Fields(*this, reader); }

void PlayerPurchaseData::WriteJson(JsonRecordWriter& writer) const { Fields(*this, writer); }

} // namespace game
