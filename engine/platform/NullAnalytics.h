#pragma once
#include "engine/platform/Analytics.h"

namespace engine {

// Reports to nobody. Served until a backend is installed.
class NullAnalytics : public Analytics {
public:
    void LevelStarted(int) override {}
    void LevelCompleted(int) override {}
    void LevelFailed(int) override {}
    void Event(std::string_view, int) override {}
};

} // namespace engine
