/*
 * Converts single JSON values into record fields and collects the paths of those it must refuse.
 * Each Field overload asks Find for its name, leaves the target alone when there is none, and
 * otherwise stores the converted value or notes a problem. ToInt and ToFloat write their output
 * only on success, which is how a refused number leaves the old value standing. Nested readers
 * share one problem list, so paths from every depth arrive in reading order.
 */
#include "game/save/JsonRecordReader.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace game {

// Both references are kept, not copied, so the JSON object and the list must outlive the reader.
JsonRecordReader::JsonRecordReader(const nlohmann::ordered_json& object, std::vector<std::string>& problems,
    std::string path)
    : mObject(object), mProblems(problems), mPath(std::move(path)) {}

// A stored JSON null is found like any other value, so it counts as a problem, not as a missing
// field.
const nlohmann::ordered_json* JsonRecordReader::Find(const char* name) const {
    if (!mObject.is_object()) return nullptr;
    auto it = mObject.find(name);
    return it == mObject.end() ? nullptr : &*it;
}

bool JsonRecordReader::ToInt(const nlohmann::ordered_json& j, int& out) {
    constexpr auto lo = std::numeric_limits<int>::min();
    constexpr auto hi = std::numeric_limits<int>::max();
    // Must come before the signed test, which is also true for unsigned numbers:
    // 18446744073709551615 read as int64 would become -1 and pass.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(hi)) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v < lo || v > hi) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_number_float()) {
        // Some writers put whole numbers as 5.0; a fraction is no int.
        const double v = j.get<double>();
        // Checked before the cast, because converting an out-of-range double to int is undefined.
        if (!std::isfinite(v) || v != std::trunc(v) || v < lo || v > hi) return false;
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

bool JsonRecordReader::ToFloat(const nlohmann::ordered_json& j, float& out) {
    if (!j.is_number()) return false;
    // 1e39 is finite as a double but not as a float.
    const auto v = static_cast<float>(j.get<double>());
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

void JsonRecordReader::Field(const char* name, int& value) {
    const nlohmann::ordered_json* j = Find(name);
    if (j && !ToInt(*j, value)) Problem(name);
}

void JsonRecordReader::Field(const char* name, float& value) {
    const nlohmann::ordered_json* j = Find(name);
    if (j && !ToFloat(*j, value)) Problem(name);
}

void JsonRecordReader::Field(const char* name, bool& value) {
    const nlohmann::ordered_json* j = Find(name);
    if (!j) return;
    if (j->is_boolean()) value = j->get<bool>();
    else Problem(name);
}

void JsonRecordReader::Field(const char* name, std::string& value) {
    const nlohmann::ordered_json* j = Find(name);
    if (!j) return;
    if (j->is_string()) value = j->get<std::string>();
    else Problem(name);
}

void JsonRecordReader::Field(const char* name, std::vector<int>& value) {
    const nlohmann::ordered_json* j = Find(name);
    if (!j) return;
    if (!j->is_array()) return Problem(name);
    // An unusable entry becomes 0 and keeps its place: entry i belongs to level i + 1.
    std::vector<int> out(j->size(), 0);
    // [5,"x",7] gives 5, 0, 7 and notes entry [1].
    for (std::size_t i = 0; i < j->size(); ++i)
        if (!ToInt((*j)[i], out[i])) mProblems.push_back(PathOf(name) + "[" + std::to_string(i) + "]");
    value = std::move(out);
}

std::string JsonRecordReader::JoinPaths(const std::vector<std::string>& paths) {
    std::string out;
    for (const auto& path : paths) {
        if (!out.empty()) out += ", ";
        out += path;
    }
    return out;
}

} // namespace game
