// The airport record ("AreaData") as the airport reads it from the stored settings. Any
// text reads without a fault; every unit entry of a record that reads is there (never
// null); the record writes text that reads back, with no problems, to the same text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "game/airport/AreaData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> problems;
    const std::optional<game::AreaData> record = game::AreaData::FromJsonText(fuzz::Text(data, size), problems);
    if (!record) return 0;
    for (const game::UnitsData& area : record->UnitsDatas)
        for (const auto& unit : area.Data) fuzz::Check(unit != nullptr, "no null unit entries");

    const std::string written = record->ToJsonText();
    std::vector<std::string> again;
    const std::optional<game::AreaData> reread = game::AreaData::FromJsonText(written, again);
    fuzz::Check(reread.has_value(), "the written record reads as a JSON object");
    fuzz::Check(again.empty(), "the written record reads with no problems");
    fuzz::Check(reread->ToJsonText() == written, "the written record reads back to the same record");
    return 0;
}
