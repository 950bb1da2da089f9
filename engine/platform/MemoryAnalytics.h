#pragma once
#include <string>
#include <vector>

#include "engine/platform/Analytics.h"

namespace engine {

// Analytics kept in memory, in the order they were reported: the test backend.
class MemoryAnalytics : public Analytics {
public:
    enum class Kind { LevelStarted, LevelCompleted, LevelFailed, Event };
    struct Report {
        Kind Type = Kind::Event;
        std::string Name; // named events only
        int LevelNumber = 0;
        bool operator==(const Report&) const = default;
    };

    void LevelStarted(int levelNumber) override { mReports.push_back({Kind::LevelStarted, {}, levelNumber}); }
    void LevelCompleted(int levelNumber) override { mReports.push_back({Kind::LevelCompleted, {}, levelNumber}); }
    void LevelFailed(int levelNumber) override { mReports.push_back({Kind::LevelFailed, {}, levelNumber}); }
    void Event(std::string_view name, int levelNumber) override {
        mReports.push_back({Kind::Event, std::string(name), levelNumber});
    }

    const std::vector<Report>& Reports() const { return mReports; }
    // How many reports of one kind were made.
    int Count(Kind kind) const;
    void Clear() { mReports.clear(); }

private:
    std::vector<Report> mReports;
};

} // namespace engine
