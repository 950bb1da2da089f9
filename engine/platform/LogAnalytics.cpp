/*
 * Formats each report into one info line and hands it to Log at once, keeping no state between
 * calls.
 */
#include "engine/platform/LogAnalytics.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void LogAnalytics::LevelStarted(int levelNumber) {
    Log::Info("Analytics: level started " + std::to_string(levelNumber));
}

void LogAnalytics::LevelCompleted(int levelNumber) {
    Log::Info("Analytics: level completed " + std::to_string(levelNumber));
}

void LogAnalytics::LevelFailed(int levelNumber) {
    Log::Info("Analytics: level failed " + std::to_string(levelNumber));
}

void LogAnalytics::Event(std::string_view name, int levelNumber) {
    // The name is copied because std::string has no operator+ for a string_view before C++26.
    Log::Info("Analytics: event " + std::string(name) + " " + std::to_string(levelNumber));
}

} // namespace engine
