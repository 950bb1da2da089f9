/*
 * Serves reads and writes from a live map and keeps a committed copy that changes only in Save.
 * Values are not converted between types on reading.
 */
#include "engine/platform/MemorySettings.h"

#include <algorithm>

namespace engine {

bool MemorySettings::HasKey(const std::string& key) const { return mValues.count(key) != 0; }

std::string MemorySettings::GetString(const std::string& key, const std::string& fallback) const {
    auto it = mValues.find(key);
    if (it == mValues.end()) return fallback;
    // A key holding the int 5 answers the fallback here, not "5", although HasKey is true for it.
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

int MemorySettings::GetInt(const std::string& key, int fallback) const {
    auto it = mValues.find(key);
    if (it == mValues.end()) return fallback;
    if (const auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

void MemorySettings::SetString(const std::string& key, const std::string& value) { mValues[key] = value; }
void MemorySettings::SetInt(const std::string& key, int value) { mValues[key] = value; }
void MemorySettings::DeleteKey(const std::string& key) { mValues.erase(key); }
void MemorySettings::DeleteAll() { mValues.clear(); }

bool MemorySettings::Save() {
    // A save of changed values under the same keys (the usual one) copies value by value,
    // so that the committed strings keep their memory.
    const bool sameKeys = std::equal(mValues.begin(), mValues.end(), mCommitted.begin(), mCommitted.end(),
        [](const auto& a, const auto& b) { return a.first == b.first; });
    // Both maps iterate in key order, so with equal keys the two iterators walk in step. After a
    // key was added or deleted the whole map is copied, which also drops deleted keys from the
    // committed copy.
    if (sameKeys) {
        auto committed = mCommitted.begin();
        for (const auto& [key, value] : mValues) (committed++)->second = value;
    } else {
        mCommitted = mValues;
    }
    // Counts each call, even when no value changed.
    ++mSaveCount;
    return true;
}

std::vector<Settings::Entry> MemorySettings::All() const {
    std::vector<Entry> out;
    for (const auto& [k, v] : mValues) out.push_back({k, v});
    return out;
}

} // namespace engine
