#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {
class GameManager;
class RightHand;
} // namespace game

namespace app {

// What a run did, printed at exit with --summary as one JSON object:
//   {"levelNumber": 3, "coins": 0.0, "frames": 3600, "simulatedSeconds": 60.0,
//    "levelsCompleted": 2, "ticketsThrown": 41, "passengersSpawned": 80,
//    "passengersServed": 62, "planesDeparted": 2, "gatesTaken": 3, "luggageStacked": 17,
//    "towersSunk": 1, "boosts": 12}
// levelNumber and coins are the player record's at exit; simulatedSeconds is the
// unscaled game time that passed; passengers served are those that boarded a plane.
// boosts counts the tap boosts the idle airport got.
class RunSummary {
public:
    explicit RunSummary(game::GameManager& hub);
    ~RunSummary();

    // Call once after every frame.
    void AfterFrame();

    long long Frames() const { return mFrames; }
    int LevelsCompleted() const { return mLevelsCompleted; }
    int TicketsThrown() const { return mThrownByEarlierHands + mThrownByHand; }
    // Departures of every plane of the idle airport.
    int PlanesDeparted() const;
    int Boosts() const { return mBoosts; }
    std::string ToJson() const;

private:
    engine::Ref<game::GameManager> mHub;
    engine::Subscriptions mSubscriptions;
    long long mFrames = 0;
    double mStartTime = 0.0;
    int mLevelsCompleted = 0;
    // Every level brings a new character and hand: the count of the hand seen last, and
    // the counts of the hands before it.
    engine::Ref<game::RightHand> mHand;
    int mThrownByHand = 0;
    int mThrownByEarlierHands = 0;
    // Track totals when the run began: gates taken, luggage stacked, towers sunk.
    int mGatesTakenAtStart = 0;
    int mLuggageStackedAtStart = 0;
    int mTowersSunkAtStart = 0;
    int mBoosts = 0; // tap boosts started
};

} // namespace app
