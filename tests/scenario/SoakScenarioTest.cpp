// Long play: the bot plays the whole game, runner levels and the airport, while the game's
// books are checked every simulated second. By default a few simulated minutes in each
// mode; with SKYPORT_SOAK_HOURS=H set (`make soak` sets 10), H simulated hours each.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/play/Autoplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/airport/Passenger.h"
#include "game/airport/PassengerSpawnerManager.h"
#include "game/pool/PoolManager.h"
#include "game/pool/PoolObject.h"
#include "tests/scenario/GameScenario.h"

#if defined(__SANITIZE_ADDRESS__)
#define SKYPORT_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKYPORT_SOAK_ASAN 1
#endif
#endif

#if defined(SKYPORT_SOAK_ASAN)
// AddressSanitizer's allocator counts the bytes the program holds (its runtime has this
// since long; GCC 12 ships no header declaring it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace scenario {
namespace {

constexpr int FramesPerSecond = 60;

// Simulated seconds each soak plays: SKYPORT_SOAK_HOURS hours when set, else `otherwise`.
double SoakSeconds(double otherwise) {
    const char* hours = std::getenv("SKYPORT_SOAK_HOURS");
    if (!hours || !*hours) return otherwise;
    const double h = std::atof(hours);
    return h > 0.0 ? h * 3600.0 : otherwise;
}

bool LongForm() {
    const char* hours = std::getenv("SKYPORT_SOAK_HOURS");
    return hours && std::atof(hours) > 0.0;
}

constexpr double MiB = 1024.0 * 1024.0;

// The resident set of this process (Linux: /proc/self/statm).
double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / MiB;
}

// The heap the program holds: what it allocated and has not freed. Under AddressSanitizer
// the resident set also holds the sanitizer's quarantine of freed blocks (up to 256 MiB),
// its shadow memory and red zones, so there memory is judged by the heap alone.
double HeapMiB() {
#if defined(SKYPORT_SOAK_ASAN)
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / MiB;
#else
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / MiB;
#endif
}

// What a soak may hold at any time. Far above what the game needs (the designed airport
// keeps a few dozen passengers and a level a few hundred pooled pieces), far below what
// a leak reaches in hours.
constexpr std::size_t MaxCopiesPerTemplate = 1500;
constexpr std::size_t MaxSceneObjects = 40000;
// Growth of the heap (and, without AddressSanitizer, of the resident set) from the end of
// the warm-up to the end of a long soak. The airport keeps growing for the first hours as
// the bot unlocks its units (about 2 MiB over ten hours of a 30 MiB game); a leak of a
// hundred bytes a frame would come to 200 MiB.
constexpr double MaxGrowthMiB = 64.0;
constexpr double WarmUpSeconds = 30.0 * 60.0;
constexpr double StallSeconds = 10.0 * 60.0; // the longest the game may go without a level or a boarding
constexpr long long ProgressSeconds = 30 * 60; // a line on the error output every half hour

class Soak : public GameScenario {
protected:
    struct Books {
        long long Frames = 0;
        int Levels = 0;
        int Cycles = 0;
        int Spawned = 0;
        int Boarded = 0;
        std::map<std::string, std::size_t> MostCopies; // by template
        std::size_t MostObjects = 0;
        std::size_t MostPooled = 0; // copies of all templates together
        double WarmResidentMiB = 0.0;
        double MostResidentMiB = 0.0;
        double WarmHeapMiB = 0.0;
        double MostHeapMiB = 0.0;
    };

    // Plays `seconds` of simulated time from `start` with the bot, which watches the airport
    // for `idleSeconds` before each run; the books are checked every simulated second.
    Books Play(game::GameMode start, double idleSeconds, double seconds) {
        Books books;
        Build(start);
        if (HasFatalFailure()) return books;
        content::Autoplay bot(Hub());
        bot.IdleSeconds = idleSeconds;
        engine::LogCapture log;
        const long long frames = static_cast<long long>(seconds * FramesPerSecond);
        const long long warmUp = static_cast<long long>(WarmUpSeconds * FramesPerSecond);
        int lastProgress = 0;
        long long lastProgressFrame = 0;
        for (long long frame = 1; frame <= frames; ++frame) {
            bot.BeforeFrame();
            Frame();
            if (frame % FramesPerSecond != 0) continue;
            CheckBooks(books, frame);
            // The game goes on: levels get completed or passengers fly away, all the time.
            const int progress = bot.LevelsCompleted() + Hub().PassengerSpawnerManager->BoardedCount();
            if (progress != lastProgress) {
                lastProgress = progress;
                lastProgressFrame = frame;
            }
            EXPECT_LT(frame - lastProgressFrame, static_cast<long long>(StallSeconds * FramesPerSecond))
                << "nothing completed and nobody boarded from simulated second " << lastProgressFrame / FramesPerSecond
                << " to " << frame / FramesPerSecond;
            const std::vector<std::string> errors = log.Errors();
            EXPECT_TRUE(errors.empty()) << "at simulated second " << frame / FramesPerSecond << ": " << errors.front();
            log.Clear();
            if (HasFailure()) return books;
            const double resident = ResidentMiB();
            const double heap = HeapMiB();
            if (frame == warmUp) {
                books.WarmResidentMiB = resident;
                books.WarmHeapMiB = heap;
            }
            if (frame > warmUp) {
                books.MostResidentMiB = std::max(books.MostResidentMiB, resident);
                books.MostHeapMiB = std::max(books.MostHeapMiB, heap);
            }
            if (frame % (ProgressSeconds * FramesPerSecond) == 0)
                std::fprintf(stderr,
                    "soak: %lld simulated minutes, %d levels, %d passengers boarded, %zu objects, "
                    "heap %.1f MiB, resident %.1f MiB\n",
                    frame / FramesPerSecond / 60, bot.LevelsCompleted(), Hub().PassengerSpawnerManager->BoardedCount(),
                    Scene->Objects().size(), heap, resident);
        }
        books.Frames = frames;
        books.Levels = bot.LevelsCompleted();
        books.Cycles = bot.CyclesCompleted();
        books.Spawned = Hub().PassengerSpawnerManager->SpawnedCount();
        books.Boarded = Hub().PassengerSpawnerManager->BoardedCount();
        Report(books);
        return books;
    }

    void CheckBooks(Books& books, long long frame) {
        SCOPED_TRACE("at simulated second " + std::to_string(frame / FramesPerSecond));
        const float coins = Record().CoinCount;
        ASSERT_TRUE(std::isfinite(coins)) << coins;
        ASSERT_GE(coins, 0.0f);
        ASSERT_EQ(Players().GetTotalCoinCount(), coins) << "the balance shown is the record's";

        // Every passenger that came into the airport has boarded a plane or is still in the
        // airport (the bot never buys a new airport, the one way to send passengers home),
        // and those in the airport are the live, active passengers the spawner lists.
        const game::PassengerSpawnerManager& spawner = *Hub().PassengerSpawnerManager;
        ASSERT_EQ(spawner.SpawnedCount(), spawner.BoardedCount() + spawner.PassengerInAirport)
            << "spawned = boarded + in the airport";
        ASSERT_GE(spawner.RemainingPassenger, 0);
        ASSERT_EQ(static_cast<std::size_t>(spawner.PassengerInAirport), spawner.ActivePassengers.size());
        for (const auto& passenger : spawner.ActivePassengers) {
            ASSERT_TRUE(passenger) << "a listed passenger was destroyed";
            ASSERT_TRUE(passenger->GetGameObject().ActiveInHierarchy()) << "a listed passenger is parked";
        }
        ASSERT_EQ(Scene->FindObjectsOfType<game::Passenger>().size(), spawner.ActivePassengers.size())
            << "the passengers walking the airport are the ones counted";

        // Pools: the copies of each template, handed out or parked, stay few.
        std::map<std::string, std::size_t> copies;
        for (game::PoolObject* object : Scene->FindObjectsOfType<game::PoolObject>(true)) ++copies[object->PrefabName];
        for (const auto& [prefab, count] : copies) {
            ASSERT_LE(count, MaxCopiesPerTemplate) << "copies of " << prefab;
            books.MostCopies[prefab] = std::max(books.MostCopies[prefab], count);
        }
        // The pool manager forgets destroyed copies now and then, whenever its list has
        // doubled: it never lists more than twice the most copies there have been.
        std::size_t total = 0;
        for (const auto& entry : copies) total += entry.second;
        books.MostPooled = std::max(books.MostPooled, total);
        ASSERT_LE(Hub().PoolManager->RegisteredCount(), std::max<std::size_t>(64, 2 * books.MostPooled));
        books.MostObjects = std::max(books.MostObjects, Scene->Objects().size());
        ASSERT_LE(Scene->Objects().size(), MaxSceneObjects);
    }

    static void Report(const Books& books) {
        std::string pools;
        for (const auto& [prefab, count] : books.MostCopies)
            pools += (pools.empty() ? "" : ", ") + (prefab.empty() ? std::string("(placed)") : prefab) + " " +
                     std::to_string(count);
        std::fprintf(stderr,
            "soak: %.2f simulated hours, %d levels, %d cycles, %d passengers spawned, %d boarded; "
            "most objects %zu; most copies: %s; after the warm-up heap %.1f MiB (at most %.1f later), "
            "resident %.1f MiB (at most %.1f later)\n",
            static_cast<double>(books.Frames) / FramesPerSecond / 3600.0, books.Levels, books.Cycles, books.Spawned,
            books.Boarded, books.MostObjects, pools.c_str(), books.WarmHeapMiB, books.MostHeapMiB,
            books.WarmResidentMiB, books.MostResidentMiB);
    }

    // Memory: flat once the game is warm, judged on long soaks only (a few minutes show
    // the start-up's allocations, not a leak).
    static void ExpectFlatMemory(const Books& books) {
        if (!LongForm() || books.WarmResidentMiB <= 0.0) return;
        EXPECT_LE(books.MostHeapMiB - books.WarmHeapMiB, MaxGrowthMiB)
            << "the heap grew from " << books.WarmHeapMiB << " MiB to " << books.MostHeapMiB << " MiB";
#if !defined(SKYPORT_SOAK_ASAN)
        EXPECT_LE(books.MostResidentMiB - books.WarmResidentMiB, MaxGrowthMiB)
            << "resident memory grew from " << books.WarmResidentMiB << " MiB to " << books.MostResidentMiB << " MiB";
#endif
    }
};

// Mostly the runner: the bot plays a level, brings its passengers to the airport, watches
// for twenty seconds and runs again.
TEST_F(Soak, RunnerLevelsOneAfterTheOtherKeepTheBooks) {
    const Books books = Play(game::GameMode::Runner, 20.0, SoakSeconds(4.0 * 60.0));
    if (HasFailure()) return;
    EXPECT_GE(books.Levels, 1) << "the bot got through its levels";
    ExpectFlatMemory(books);
}

// Mostly the airport: it starts in idle mode and the bot watches the airport for ten
// minutes between runs, tapping and buying upgrades.
TEST_F(Soak, TheAirportRunningForLongKeepsTheBooks) {
    const Books books = Play(game::GameMode::Idle, 600.0, SoakSeconds(4.0 * 60.0));
    if (HasFailure()) return;
    EXPECT_GT(books.Boarded, 0) << "passengers flew away";
    ExpectFlatMemory(books);
}

} // namespace
} // namespace scenario
