#pragma once
#include <string_view>

namespace engine {

// The analytics service: what the game reports about play. Level numbers are the
// player's 1-based level numbers; named events carry one level number as their
// parameter. Reporting never fails from the game's point of view: a backend that
// cannot deliver keeps or drops events on its own.
class Analytics {
public:
    virtual ~Analytics() = default;

    virtual void LevelStarted(int levelNumber) = 0;
    virtual void LevelCompleted(int levelNumber) = 0;
    virtual void LevelFailed(int levelNumber) = 0;
    // A named event ("haptick_enabled") with a level number.
    virtual void Event(std::string_view name, int levelNumber) = 0;
};

} // namespace engine
