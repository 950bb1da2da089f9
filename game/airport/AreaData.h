#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/airport/UnitsData.h"

namespace game {

// The airport record: one entry per area, in the airport's area order. Stored under
// "AreaData" as compact JSON, fields in declaration order, enumerations as integers, so
// that the same record always gives the same text.
struct AreaData {
    std::vector<game::UnitsData> UnitsDatas;

    std::string ToJsonText() const;
    // nullopt when the text is not a JSON object at all; otherwise the record, with
    // `problems` naming the fields that could not be used (they keep their defaults).
    static std::optional<AreaData> FromJsonText(const std::string& text, std::vector<std::string>& problems);
};

} // namespace game
