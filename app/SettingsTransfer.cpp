#include "app/SettingsTransfer.h"

#include <limits>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Settings.h"

namespace app {

std::string DumpSettings(const engine::Settings& settings) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& entry : settings.All()) {
        if (const auto* s = std::get_if<std::string>(&entry.Val))
            out[entry.Key] = *s;
        else
            out[entry.Key] = std::get<int>(entry.Val);
    }
    return out.dump(2);
}

ImportResult ImportSettings(engine::Settings& settings, const std::string& jsonText, const std::string& fileName) {
    ImportResult result;
    const auto doc = nlohmann::ordered_json::parse(jsonText, nullptr, false);
    if (doc.is_discarded()) {
        result.Error = fileName + ": not valid JSON";
        return result;
    }
    if (!doc.is_object()) {
        result.Error = fileName + ": expected a JSON object of key -> value";
        return result;
    }
    std::vector<std::pair<std::string, engine::Settings::Value>> values;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            values.emplace_back(key, value.get<std::string>());
        } else if (value.is_number_integer() && value.get<long long>() >= std::numeric_limits<int>::min() &&
                   value.get<long long>() <= std::numeric_limits<int>::max() &&
                   !(value.is_number_unsigned() && value.get<unsigned long long>() > std::numeric_limits<int>::max())) {
            values.emplace_back(key, static_cast<int>(value.get<long long>()));
        } else {
            result.Error = fileName + ": key \"" + key + "\": value must be a string or a 32-bit integer";
            return result;
        }
    }
    for (const auto& [key, value] : values) {
        if (const auto* s = std::get_if<std::string>(&value))
            settings.SetString(key, *s);
        else
            settings.SetInt(key, std::get<int>(value));
    }
    if (!settings.Save()) {
        result.Error = fileName + ": the stored settings could not be written";
        return result;
    }
    result.Ok = true;
    result.KeysWritten = static_cast<int>(values.size());
    return result;
}

} // namespace app
