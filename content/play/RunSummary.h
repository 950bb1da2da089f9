#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {
class PlayerManager;
class AreaManager;
class PassengerSpawnerManager;
class UIManager;
class Confetti;
class GameManager;
class RightHand;
} // namespace game

namespace content {

class Autoplay;

// What a run did, printed at exit with --summary as one JSON object:
//   {"levelNumber": 3, "coins": 0.0, "frames": 3600, "simulatedSeconds": 60.0,
//    "levelsCompleted": 2, "ticketsThrown": 41, "passengersSpawned": 80,
//    "passengersServed": 62, "planesDeparted": 2, "gatesTaken": 3, "luggageStacked": 17,
//    "towersSunk": 1, "boosts": 12, "passengersCollected": 40, "lastMultiplier": 1.4,
//    "minPassengersPerLevel": 9, "cycles": 2, "lastPanel": "Hud",
//    "upgradesBought": {"runner": 3, "idle": 12, "plane": 1, "merge": 0}, "unitsUnlocked": 4,
//    "saved": true}
// levelNumber and coins are the player record's at exit; simulatedSeconds is the
// unscaled game time that passed; passengers served are those that boarded a plane.
// boosts counts the tap boosts the idle airport got. minPassengersPerLevel is the fewest
// passengers any one completed level collected. cycles counts the bot's full loops (a
// level played, its passengers brought to the airport and paid for; 0 without the bot);
// lastPanel names the screen shown last ("MainMenu", "Hud", "Finish", ...). upgradesBought
// counts the purchases of the run by kind; unitsUnlocked the airport's units that became
// unlocked during the run. tutorialShown: the tutorial came up in this run;
// confettiBursts: the celebrations started. saved is true when the last save committed,
// so the save on disk holds the state reported; false when the disk refused it to the end
// (the save there is older).
class RunSummary {
public:
    explicit RunSummary(game::GameManager& hub, const Autoplay* bot = nullptr);
    ~RunSummary();

    // Call once after every frame.
    void AfterFrame();

    long long Frames() const { return mFrames; }
    int LevelsCompleted() const { return mLevelsCompleted; }
    int TicketsThrown() const { return mThrownByEarlierHands + mThrownByHand; }
    // Departures of every plane of the idle airport.
    int PlanesDeparted() const;
    int Boosts() const { return mBoosts; }
    int MinPassengersPerLevel() const { return mMinPassengersPerLevel; }
    // Whether the run's last save committed (true until told otherwise).
    void SetSaved(bool saved) { mSaved = saved; }
    // Numbers the program measured about the run itself (the frame times: updateMsP50,
    // updateMsP99, frameMsP50, ...), printed after the game's fields in the order given.
    using ExtraFields = std::vector<std::pair<std::string, double>>;
    void AddFieldsWith(std::function<ExtraFields()> fields) { mExtraFields = std::move(fields); }
    // Where the cycles come from in a run without the bot (a replay of the bot's run).
    void CountCyclesWith(std::function<int()> cycles) { mCycles = std::move(cycles); }
    std::string ToJson() const;

private:
    engine::Ref<game::GameManager> mHub;
    engine::Ref<game::PlayerManager> mPlayerManager;
    engine::Ref<game::AreaManager> mAreaManager;
    engine::Ref<game::PassengerSpawnerManager> mPassengerSpawnerManager;
    engine::Ref<game::UIManager> mUIManager;
    engine::Ref<game::Confetti> mConfetti;
    const Autoplay* mBot = nullptr;
    std::function<int()> mCycles;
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
    // Passengers the completed levels collected (before their multipliers), and the
    // reward multiplier of the last completed level.
    int mPassengersCollected = 0;
    float mLastMultiplier = 1.0f;
    // The fewest passengers one completed level collected (0 before the first).
    int mMinPassengersPerLevel = 0;
    // Purchases of the run, by kind.
    int mRunnerUpgrades = 0;
    int mIdleUpgrades = 0;
    int mMerges = 0;
    int mUnlockedAtStart = 0;
    bool mSaved = true;
    std::function<ExtraFields()> mExtraFields;
    int UnlockedUnits() const;
};

} // namespace content
