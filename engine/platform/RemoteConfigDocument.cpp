/*
 * Turns JSON text into a checked map of strings, bools and doubles, and back again. Parse is all
 * or nothing: the first bad value fills error and ends it, so a caller never gets a partly read
 * document. Each value's type is taken from the JSON first and then compared with the schema.
 */
#include "engine/platform/RemoteConfigDocument.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

std::optional<RemoteValueType> TypeOf(const nlohmann::json& value) {
    if (value.is_string()) return RemoteValueType::String;
    if (value.is_boolean()) return RemoteValueType::Bool;
    if (value.is_number()) return RemoteValueType::Number;
    return std::nullopt;
}

// A value as a warning line shows it: JSON text, cut short.
std::string Shown(const nlohmann::json& value) {
    // The replace handler substitutes invalid UTF-8, where the default one would throw.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    constexpr std::size_t Longest = 40;
    // Counted in bytes: a text of 52 becomes its first 40 plus three dots, 43 in all.
    if (text.size() > Longest) text = text.substr(0, Longest) + "...";
    return text;
}

// Compared as double, before any narrowing, because converting a double beyond float's range is
// undefined: 3e38 passes, 1e39 does not.
bool FitsFloat(double value) {
    return std::isfinite(value) && std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

} // namespace

std::optional<RemoteConfigDocument> RemoteConfigDocument::Parse(std::string_view text,
                                                               const RemoteConfigSchema& schema, std::string& error) {
    // No exceptions: a parse error comes back as a discarded value.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    RemoteConfigDocument document;
    for (const auto& [key, value] : root.items()) {
        const std::optional<RemoteValueType> type = TypeOf(value);
        if (!type) {
            error = "\"" + key + "\" holds " + value.type_name() + "; values are strings, bools or numbers";
            return std::nullopt;
        }
        const auto declared = schema.find(key);
        // Types must match exactly, so the string "1" is refused for a key declared Bool. An
        // undeclared key skips this test.
        if (declared != schema.end() && declared->second != *type) {
            error = "\"" + key + "\" must be " + RemoteValueTypeName(declared->second) + ", not " + Shown(value);
            return std::nullopt;
        }
        switch (*type) {
        case RemoteValueType::String: document.mValues[key] = value.get<std::string>(); break;
        case RemoteValueType::Bool: document.mValues[key] = value.get<bool>(); break;
        case RemoteValueType::Number: {
            const double number = value.get<double>();
            // Only declared numbers must fit a float; an undeclared 1e39 is kept as a double.
            if (declared != schema.end() && !FitsFloat(number)) {
                error = "\"" + key + "\" is out of range (" + Shown(value) + ")";
                return std::nullopt;
            }
            document.mValues[key] = number;
            break;
        }
        }
    }
    return document;
}

// The result points into mValues, so it must not outlive the document.
const RemoteConfigDocument::Value* RemoteConfigDocument::Find(const std::string& key) const {
    auto it = mValues.find(key);
    return it == mValues.end() ? nullptr : &it->second;
}

std::string RemoteConfigDocument::ToJson() const {
    // Starting from an object makes an empty document print as {} instead of null.
    nlohmann::json root = nlohmann::json::object();
    // The visitor assigns the held type itself, so a bool prints as true, not as text. Numbers are
    // doubles by now: an input of 1 prints as 1.0, which Parse reads back to the same value.
    for (const auto& [key, value] : mValues) std::visit([&](const auto& v) { root[key] = v; }, value);
    return root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace engine
