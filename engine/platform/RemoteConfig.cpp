/*
 * Answers configuration reads either with the fallback alone or by parsing the stored text on each
 * read. No parsed result is cached, so a changed entry in Values shows at the next read.
 */
#include "engine/platform/RemoteConfig.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {

std::string DefaultsRemoteConfig::GetString(const std::string&, const std::string& fallback) const {
    return fallback;
}
bool DefaultsRemoteConfig::GetBool(const std::string&, bool fallback) const { return fallback; }
float DefaultsRemoteConfig::GetFloat(const std::string&, float fallback) const { return fallback; }

std::string MemoryRemoteConfig::GetString(const std::string& key, const std::string& fallback) const {
    auto it = Values.find(key);
    return it == Values.end() ? fallback : it->second;
}

bool MemoryRemoteConfig::GetBool(const std::string& key, bool fallback) const {
    auto it = Values.find(key);
    if (it == Values.end()) return fallback;
    // Only these exact spellings count: "True" gives the fallback.
    if (it->second == "true" || it->second == "1") return true;
    if (it->second == "false" || it->second == "0") return false;
    return fallback;
}

float MemoryRemoteConfig::GetFloat(const std::string& key, float fallback) const {
    auto it = Values.find(key);
    if (it == Values.end()) return fallback;
    const std::string& text = it->second;
    float value = 0.0f;
    const char* end = text.data() + text.size();
    // from_chars ignores the locale. It stops at the first character it cannot use, so "1.5x"
    // yields 1.5 with ptr at the x, which the ptr != end test refuses; "inf" parses and is refused
    // by isfinite.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) return fallback;
    return value;
}

} // namespace engine
