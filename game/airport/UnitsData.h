#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/airport/UnitData.h"
#include "game/core/Enums.h"

namespace game {

// The records of one area's units, in the area's unit order.
struct UnitsData {
    game::AreaType AreaType = game::AreaType::Xray;
    std::vector<std::shared_ptr<game::UnitData>> Data; // never null entries

    nlohmann::ordered_json ToJson() const;
    // Reads {"AreaType":..,"Data":[..]} leniently; `path` prefixes the problem names.
    void ReadJson(const nlohmann::ordered_json& j, std::vector<std::string>& problems, const std::string& path);
};

} // namespace game
