#pragma once
#include <map>

#include "engine/platform/Settings.h"

namespace engine {

// Stored settings kept in memory only: the test backend. Save() copies the live
// values to the "committed" copy so tests can tell saved from unsaved changes.
class MemorySettings : public Settings {
public:
    bool HasKey(const std::string& key) const override;
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    int GetInt(const std::string& key, int fallback = 0) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void SetInt(const std::string& key, int value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Save() override;
    std::vector<Entry> All() const override;

    // What the last Save() committed.
    const std::map<std::string, Value>& Committed() const { return mCommitted; }
    int SaveCount() const { return mSaveCount; }

private:
    std::map<std::string, Value> mValues;
    std::map<std::string, Value> mCommitted;
    int mSaveCount = 0;
};

} // namespace engine
