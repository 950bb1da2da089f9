// The player record as the game reads it from the stored settings at start-up. Any text
// reads without a fault; a record that reads writes text that reads back, with no
// problems, to the same record, and writes that same text again; the prices of the
// record's upgrades (the record's copy is the one the buttons price) are computed
// without a fault.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "game/save/IncrementalManager.h"
#include "game/save/PlayerData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> problems;
    const std::optional<game::PlayerData> record = game::PlayerData::FromJsonText(fuzz::Text(data, size), problems);
    if (!record) return 0;

    const std::string written = record->ToJsonText();
    std::vector<std::string> again;
    const std::optional<game::PlayerData> reread = game::PlayerData::FromJsonText(written, again);
    fuzz::Check(reread.has_value(), "the written record reads as a JSON object");
    fuzz::Check(again.empty(), "the written record reads with no problems");
    fuzz::Check(*reread == *record, "the written record reads back to the same record");
    fuzz::Check(reread->ToJsonText() == written, "the same record writes the same text");

    for (const game::IncrementalData& u : record->IncrementalData) (void)game::IncrementalManager::GetCost(u);
    for (const game::IdleIncrementalData& u : record->IdleIncrementalData) (void)game::IncrementalManager::GetCost(u);
    (void)game::IncrementalManager::GetCost(record->IncrementalMergeData);
    return 0;
}
