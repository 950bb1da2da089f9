/*
 * Reads and writes the tutorial flags through one shared field list, so both directions use the
 * same keys and order.
 */
#include "game/save/TutorialBooleans.h"

#include "game/save/JsonRecordReader.h"
#include "game/save/JsonRecordWriter.h"

namespace game {

namespace {
// The stored fields, in their stored order: one list for reading and writing.
template <class Self, class Visitor>
void Fields(Self& self, Visitor& v) {
    // These strings are the keys in the stored text. After renaming one, existing saves would lack
    // that field and the flag would read as false.
    v.Field("isTutStarted", self.isTutStarted);
    v.Field("isFirstXRayUnlocked", self.isFirstXRayUnlocked);
    v.Field("isFirstSwipeMade", self.isFirstSwipeMade);
    v.Field("isFirstCounterUnlocked", self.isFirstCounterUnlocked);
    v.Field("isFirstEscalatorUnlocked", self.isFirstEscalatorUnlocked);
    v.Field("isSecondSwipeMade", self.isSecondSwipeMade);
    v.Field("isFirstTicketUnlocked", self.isFirstTicketUnlocked);
    v.Field("isPlaneUpgraded", self.isPlaneUpgraded);
}
} // namespace

// Self is deduced as non-const here and as const in WriteJson, which lets one template serve both.
void TutorialBooleans::ReadJson(JsonRecordReader& reader) { Fields(*this, reader); }

void TutorialBooleans::WriteJson(JsonRecordWriter& writer) const { Fields(*this, writer); }

} // namespace game
