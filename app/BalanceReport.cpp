/*
 * Samples the game's economy into a CSV file, one line per minute of unscaled time. Open writes
 * the header, attaches to the hub through Follow and writes minute 0; AfterFrame then adds up
 * frame time and calls WriteRow when a minute is full. Coins earned and spent are gathered between
 * rows by a balance event and cleared by each row, while the other figures are read from the
 * managers at the moment of writing. A manager that is absent yields zeros, so every row has the
 * same number of columns.
 */
#include "app/BalanceReport.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/airport/Area.h"
#include "game/airport/AreaManager.h"
#include "game/airport/PassengerSpawnerManager.h"
#include "game/airport/Plane.h"
#include "game/airport/TicketUnit.h"
#include "game/airport/Unit.h"
#include "game/core/Enums.h"
#include "game/core/GameManager.h"
#include "game/save/IdleIncrementalData.h"
#include "game/save/IncrementalData.h"
#include "game/save/IncrementalManager.h"
#include "game/save/IncrementalMergeData.h"
#include "game/save/PlayerManager.h"

namespace app {

namespace {
constexpr double MinuteSeconds = 60.0;

// Columns and WriteRow both loop over this array and the next, which keeps headings and values in
// the same order. Adding a kind here extends both.
constexpr game::IncrementalTypes RunnerKinds[] = {game::IncrementalTypes::TicketPower,
                                                  game::IncrementalTypes::LuggagePower,
                                                  game::IncrementalTypes::LuggageRate};
constexpr game::IdleIncrementalTypes IdleKinds[] = {game::IdleIncrementalTypes::Xray,
                                                    game::IdleIncrementalTypes::Ticketing,
                                                    game::IdleIncrementalTypes::Boarding};

// The gates' planes of the idle airport.
template <class Visit>
void ForEachPlane(const game::GameManager& hub, Visit visit) {
    const game::AreaManager* airport = hub.AreaManager.Get();
    const game::Area* gates = airport ? airport->GetAreaByType(game::AreaType::Ticket) : nullptr;
    if (!gates) return;
    // Units of another type and gates without a plane are passed over.
    for (const engine::Ref<game::Unit>& unit : gates->UnitList)
        if (const auto* gate = dynamic_cast<const game::TicketUnit*>(unit.Get()); gate && gate->Plane)
            visit(*gate->Plane);
}
} // namespace

// Built once, on the first call. The order has to match the order in which WriteRow appends its
// values, as nothing else ties a number to its heading.
const std::vector<std::string>& BalanceReport::Columns() {
    static const std::vector<std::string> columns = [] {
        std::vector<std::string> c{"minute", "coins", "coinsEarned", "coinsSpent", "passengersSpawned",
                                   "passengersServed", "planesDeparted", "unitsUnlocked", "levelNumber",
                                   "levelsCompleted"};
        for (game::IncrementalTypes kind : RunnerKinds) c.push_back("runner" + std::string(game::ToString(kind)));
        c.push_back("runnerMerge");
        for (game::IdleIncrementalTypes kind : IdleKinds) c.push_back("idle" + std::string(game::ToString(kind)));
        c.push_back("idleStars");
        c.push_back("planeLevels");
        return c;
    }();
    return columns;
}

std::unique_ptr<BalanceReport> BalanceReport::Open(const std::string& path, engine::Scene& scene, std::string& error) {
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<BalanceReport> report(new BalanceReport());
    report->mPath = path;
    // Binary mode keeps the line ends as a bare newline on every platform.
    report->mFile = std::fopen(path.c_str(), "wb");
    if (!report->mFile) {
        error = "cannot write the report " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    std::string header;
    // The comma goes in front of each name but the first, so the line has none at its end.
    for (const std::string& column : Columns()) header += (header.empty() ? "" : ",") + column;
    std::fprintf(report->mFile, "%s\n", header.c_str());
    if (game::GameManager* hub = scene.FindObjectOfType<game::GameManager>(true)) report->Follow(*hub);
    // Comes after Follow, which sets the starting counts that this row is measured against.
    report->WriteRow(0); // the state the run begins with
    return report;
}

BalanceReport::~BalanceReport() {
    if (mFile) std::fclose(mFile);
}

// Attaches to a hub and takes the present state as the new zero point. It runs again when a new
// scene brings a new hub, while the row count and the elapsed time carry on.
void BalanceReport::Follow(game::GameManager& hub) {
    mHub = &hub;
    mAreaManager = hub.AreaManager;
    mPlayerManager = hub.PlayerManager;
    mPassengerSpawnerManager = hub.PassengerSpawnerManager;
    mIncrementalManager = hub.IncrementalManager;
    // Drops the handlers of the hub followed before, so one event is not counted twice.
    mSubscriptions.Clear();
    mLevelsCompleted = 0;
    // Reads through mAreaManager, so that reference must already be set. Units unlocked before
    // this point are left out of the report.
    mUnlockedAtStart = UnlockedUnits();
    game::PlayerManager* players = hub.PlayerManager.Get();
    mLastBalance = players ? players->GetTotalCoinCount() : 0.0;
    if (players)
        // The event carries the change asked for; the balance is held within its bounds, so
        // what counts is how far it actually moved.
        mSubscriptions += players->OnCoinCountChanged.Subscribe([this](float) {
            const game::PlayerManager* p = mHub ? mHub->PlayerManager.Get() : nullptr;
            if (!p) return;
            const double balance = p->GetTotalCoinCount();
            // A balance going from 100 to 70 gives -30, and subtracting that adds 30 to mSpent, so
            // both totals stay positive. A change of zero adds nothing.
            const double change = balance - mLastBalance;
            mLastBalance = balance;
            if (change > 0.0) mEarned += change;
            else mSpent -= change;
        });
    mSubscriptions += hub.OnLevelCompleted.Subscribe([this] { ++mLevelsCompleted; });
}

void BalanceReport::AfterFrame(engine::Scene& scene) {
    if (!mHub)
        if (game::GameManager* hub = scene.FindObjectOfType<game::GameManager>(true)) Follow(*hub);
    // mRows doubles as the number of the next minute, since minute 0 is already written. If a long
    // frame takes the time from 59 to 130 seconds, the loop writes minutes 1 and 2 and stops short
    // of 180; the coins all go to minute 1, and minute 2 shows none.
    mElapsed += engine::Time::UnscaledDeltaTime();
    while (mElapsed >= MinuteSeconds * mRows) WriteRow(mRows);
}

void BalanceReport::Finish() {
    // Shares mWriteFailed with WriteRow, so a failure already logged there is not logged again.
    if (mFile && std::fflush(mFile) != 0 && !mWriteFailed) {
        mWriteFailed = true;
        engine::Log::Error("Report: could not write " + mPath + ": " + std::strerror(errno));
    }
}

int BalanceReport::UnlockedUnits() const {
    const game::AreaManager* airport = mAreaManager.Get();
    return airport ? airport->UnlockedUnitCount() : 0;
}

void BalanceReport::WriteRow(long long minute) {
    ++mRows;
    const game::GameManager* hub = mHub.Get();
    const game::PlayerManager* players = mPlayerManager.Get();
    const game::PassengerSpawnerManager* spawner = mPassengerSpawnerManager.Get();
    game::IncrementalManager* upgrades = mIncrementalManager.Get();

    // Summed afresh from the planes for each row, which makes these running totals and not figures
    // for the minute.
    int departed = 0;
    int planeLevels = 0;
    if (hub)
        ForEachPlane(*hub, [&](const game::Plane& plane) {
            departed += plane.DepartureCount();
            planeLevels += plane.Level;
        });

    std::string row = std::to_string(minute);
    // Both helpers put the comma first, because the row already starts with the minute: 12.5 is
    // appended as ",12.50".
    const auto number = [&row](double value) {
        char text[64];
        std::snprintf(text, sizeof text, ",%.2f", value);
        row += text;
    };
    const auto whole = [&row](long long value) { row += "," + std::to_string(value); };
    number(players ? players->GetTotalCoinCount() : 0.0);
    number(mEarned);
    number(mSpent);
    whole(spawner ? spawner->SpawnedCount() : 0);
    whole(spawner ? spawner->BoardedCount() : 0);
    whole(departed);
    // With 10 units unlocked at the start and 12 now, the column shows 2.
    whole(UnlockedUnits() - mUnlockedAtStart);
    whole(players ? players->GetLevelNumber() : 0);
    whole(mLevelsCompleted);
    for (game::IncrementalTypes kind : RunnerKinds) {
        const game::IncrementalData* data = upgrades ? upgrades->GetIncrementalData(kind) : nullptr;
        whole(data ? data->Level : 0);
    }
    const game::IncrementalMergeData* merge = upgrades ? upgrades->GetIncrementalMergeData() : nullptr;
    whole(merge ? merge->Level : 0);
    // Gathered in the same pass as the idle levels but written after them, as the headings have
    // it.
    int stars = 0;
    for (game::IdleIncrementalTypes kind : IdleKinds) {
        const game::IdleIncrementalData* data = upgrades ? upgrades->GetIdleIncrementalData(kind) : nullptr;
        whole(data ? data->Level : 0);
        stars += data ? data->StarCount : 0;
    }
    whole(stars);
    whole(planeLevels);

    // Cleared even if the write below fails, so the next row covers its own minute alone.
    mEarned = mSpent = 0.0;
    // The flush after every row hands finished minutes to the system while the run is still going.
    // After a failure later rows are still attempted; only the message is held back.
    if (mFile && (std::fprintf(mFile, "%s\n", row.c_str()) < 0 || std::fflush(mFile) != 0) && !mWriteFailed) {
        mWriteFailed = true; // said once; the run goes on
        engine::Log::Error("Report: could not write " + mPath + ": " + std::strerror(errno));
    }
}

} // namespace app
