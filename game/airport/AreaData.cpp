/*
 * Turns the airport record into JSON text and back, leaving the fields of each area entry to
 * UnitsData and collecting the paths of unusable values on the way in.
 */
#include "game/airport/AreaData.h"

namespace game {

std::string AreaData::ToJsonText() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& area : UnitsDatas) list.push_back(area.ToJson());
    j["UnitsDatas"] = std::move(list);
    return j.dump();
}

std::optional<AreaData> AreaData::FromJsonText(const std::string& text, std::vector<std::string>& problems) {
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;

    AreaData record;
    const auto it = j.find("UnitsDatas");
    // A missing list is not reported as a problem; the record is simply empty.
    if (it == j.end()) return record;
    if (!it->is_array()) {
        problems.push_back("UnitsDatas");
        return record;
    }
    // Sized up front so that a bad entry keeps its place with default values: if entry 1 is not an
    // object, entry 2 still lands at index 2.
    record.UnitsDatas.resize(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
        const std::string path = "UnitsDatas[" + std::to_string(i) + "]";
        if (!(*it)[i].is_object()) {
            problems.push_back(path);
            continue;
        }
        record.UnitsDatas[i].ReadJson((*it)[i], problems, path);
    }
    return record;
}

} // namespace game
