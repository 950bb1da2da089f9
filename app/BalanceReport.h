#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Scene;
}

namespace game {
class AreaManager;
class PlayerManager;
class PassengerSpawnerManager;
class IncrementalManager;
class GameManager;
}

namespace app {

// The game's economy minute by minute, for balancing (--report FILE.csv): a header row,
// then one row when the run begins (minute 0) and one at the end of every simulated
// minute (unscaled game time, as the summary's simulatedSeconds counts it):
//   minute            simulated minutes since the run began
//   coins             the balance at that moment
//   coinsEarned       coins that came in during the minute (rewards, payments, planes)
//   coinsSpent        coins that went out during the minute (upgrades, a new airport)
//   passengersSpawned passengers that entered the airport so far (as the summary's)
//   passengersServed  passengers that boarded a plane so far (as the summary's)
//   planesDeparted    departures of every plane so far (as the summary's)
//   unitsUnlocked     airport units that became unlocked during the run (as the summary's)
//   levelNumber       the player's level number
//   levelsCompleted   runner levels completed during the run (as the summary's)
//   runnerTicketPower, runnerLuggagePower, runnerLuggageRate, runnerMerge
//                     the runner upgrades' levels
//   idleXray, idleTicketing, idleBoarding, idleStars
//                     the idle upgrades' levels, and the stars they earned together
//   planeLevels       the levels of the airport's planes, added up
// The balance moves only by the coins earned and spent: from one row to the next it
// changes by coinsEarned - coinsSpent. When the game starts over (a new scene), the run's
// counts start over with it, as the summary's do; the minutes go on.
class BalanceReport {
public:
    // Call once the game scene is built: writes the header and minute 0. Null, with the
    // reason, when the file cannot be written.
    static std::unique_ptr<BalanceReport> Open(const std::string& path, engine::Scene& scene, std::string& error);
    ~BalanceReport();
    BalanceReport(const BalanceReport&) = delete;
    BalanceReport& operator=(const BalanceReport&) = delete;

    static const std::vector<std::string>& Columns();

    // Call once after every frame with the game scene (a new one when the game started over).
    void AfterFrame(engine::Scene& scene);
    // Writes what is buffered out to the file.
    void Finish();

    int RowsWritten() const { return mRows; }

private:
    BalanceReport() = default;
    void Follow(game::GameManager& hub);
    void WriteRow(long long minute);
    int UnlockedUnits() const;

    std::FILE* mFile = nullptr;
    std::string mPath;
    bool mWriteFailed = false;
    engine::Ref<game::GameManager> mHub;
    engine::Ref<game::AreaManager> mAreaManager;
    engine::Ref<game::PlayerManager> mPlayerManager;
    engine::Ref<game::PassengerSpawnerManager> mPassengerSpawnerManager;
    engine::Ref<game::IncrementalManager> mIncrementalManager;
    engine::Subscriptions mSubscriptions;
    double mElapsed = 0.0;  // unscaled seconds since the run began
    int mRows = 0;          // rows written, minute 0 included
    double mLastBalance = 0.0;
    double mEarned = 0.0;   // in the minute being counted
    double mSpent = 0.0;
    int mLevelsCompleted = 0;
    int mUnlockedAtStart = 0;
};

} // namespace app
