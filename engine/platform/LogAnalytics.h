#pragma once
#include "engine/platform/Analytics.h"

namespace engine {

// Analytics written to the engine log at info level, one line per report:
//   "Analytics: level started 3"
//   "Analytics: event haptick_enabled 4"
// The backend of desktop and headless runs until a durable queue takes its place.
class LogAnalytics : public Analytics {
public:
    void LevelStarted(int levelNumber) override;
    void LevelCompleted(int levelNumber) override;
    void LevelFailed(int levelNumber) override;
    void Event(std::string_view name, int levelNumber) override;
};

} // namespace engine
