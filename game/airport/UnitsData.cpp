/*
 * Stores an area's unit records as a JSON object holding the area type and an array, and rebuilds
 * the shared records from it on load.
 */
#include "game/airport/UnitsData.h"

#include "game/save/JsonRecordReader.h"

namespace game {

nlohmann::ordered_json UnitsData::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["AreaType"] = static_cast<int>(AreaType);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // A null entry is written as a default record instead of being skipped, so the records behind
    // it keep their index.
    for (const auto& unit : Data) list.push_back(unit ? unit->ToJson() : game::UnitData{}.ToJson());
    j["Data"] = std::move(list);
    return j;
}

void UnitsData::ReadJson(const nlohmann::ordered_json& j, std::vector<std::string>& problems,
    const std::string& path) {
    JsonRecordReader reader(j, problems, path);
    reader.Field("AreaType", AreaType);
    const auto it = j.find("Data");
    if (it == j.end()) return;
    if (!it->is_array()) {
        problems.push_back(path + ".Data");
        return;
    }
    // A missing or non-array Data has returned by now with the old list untouched; from here every
    // record is a new object.
    Data.clear();
    Data.reserve(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
        auto unit = std::make_shared<game::UnitData>();
        const std::string entryPath = path + ".Data[" + std::to_string(i) + "]";
        // An entry that is no object keeps its place (matching is by position) with defaults.
        if ((*it)[i].is_object()) {
            JsonRecordReader nested((*it)[i], problems, entryPath);
            unit->ReadJson(nested);
        } else {
            problems.push_back(entryPath);
        }
        Data.push_back(std::move(unit));
    }
}

} // namespace game
