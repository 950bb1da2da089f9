#pragma once
#include "engine/core/Event.h"

namespace game {
class GameManager;
}

namespace content {

// Counts the bot's cycles (see Autoplay) from what happens on the screens rather than from
// the bot's own presses: a runner level completed, then the passenger info panel's continue
// button clicked (the level's passengers are in the airport and its money is paid). A
// replay of a bot's run has no bot, yet counts the same cycles.
class CycleCounter {
public:
    explicit CycleCounter(game::GameManager& hub);

    int Cycles() const { return mCycles; }

private:
    engine::Subscriptions mSubscriptions;
    bool mBroughtPassengers = false;
    int mCycles = 0;
};

} // namespace content
