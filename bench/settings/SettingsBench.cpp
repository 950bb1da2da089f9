// Cost of the stored settings on the game's thread: a save of the player record (about 4 KB
// of JSON, changed every time), a sync to disk (pause/quit) and opening a store at launch.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/SqliteSettings.h"

namespace {

using engine::SqliteSettings;
using Clock = std::chrono::steady_clock;

class BenchDirectory {
public:
    BenchDirectory() : mPath(engine::DataDirectory::MakeFresh()) {}
    ~BenchDirectory() {
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};

// A player record like the one the game stores: characters, upgrades and flags.
std::string PlayerRecord(long coins) {
    std::string json = "{\"Name\":\"Player\",\"LevelNumber\":42,\"CoinCount\":" + std::to_string(coins) +
                       ",\"SelectedPlayerId\":3,\"SelectedLevelNumber\":0,\"PlayerPurchaseData\":[";
    for (int i = 0; i < 20; ++i)
        json += std::string(i ? "," : "") + "{\"Id\":" + std::to_string(i) + ",\"PurchaseState\":" +
                std::to_string(i < 4 ? 1 : 2) + "}";
    json += "],\"IncrementalData\":[";
    for (int i = 0; i < 3; ++i)
        json += std::string(i ? "," : "") + "{\"Type\":" + std::to_string(i) +
                ",\"Name\":\"Upgrade\",\"Level\":17,\"Costs\":[10,20,40,80,160,320,640,1280,2560,5120,10240]}";
    json += "],\"IdleIncrementalData\":[";
    for (int i = 0; json.size() < 3900; ++i)
        json += std::string(i ? "," : "") + "{\"Type\":" + std::to_string(i) +
                ",\"Level\":5,\"Stars\":2,\"Progress\":0.25,\"BaseCost\":1500,\"Multiplier\":1.15}";
    json += "],\"TutorialBooleans\":{\"RunnerDone\":true,\"IdleDone\":false}}";
    return json;
}

// Save() of the changed record, one every `pause` (zero: back to back). Reports the mean
// (benchmark time, saves only) and the distribution of single saves.
void SaveRecord(benchmark::State& state, const SqliteSettings::Options& options, std::chrono::microseconds pause) {
    BenchDirectory dir;
    auto settings = SqliteSettings::Open(dir.Path(), options);
    if (!settings) {
        state.SkipWithError("cannot open the store");
        return;
    }
    std::vector<double> micros;
    micros.reserve(1 << 16);
    long coins = 1000000;
    std::size_t bytes = 0;
    auto next = Clock::now();
    for (auto _ : state) {
        std::string record = PlayerRecord(++coins);
        bytes = record.size();
        next += pause;
        std::this_thread::sleep_until(next);
        auto start = Clock::now();
        settings->SetString("PlayerData", record);
        bool saved = settings->Save();
        std::chrono::duration<double> took = Clock::now() - start;
        state.SetIterationTime(took.count());
        micros.push_back(took.count() * 1e6);
        if (!saved) state.SkipWithError("save failed");
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["p50_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
        state.counters["max_us"] = micros.back();
        state.counters["over_1ms"] = static_cast<double>(
            micros.end() - std::upper_bound(micros.begin(), micros.end(), 1000.0));
    }
    state.counters["value_bytes"] = static_cast<double>(bytes);
}

// Back to back, nothing else touching the file: the cost of the commit itself. (Nothing
// checkpoints here, so the WAL only grows; the run is kept short.)
void BM_SaveRecord(benchmark::State& state) {
    SqliteSettings::Options options;
    options.SyncInterval = std::chrono::hours(1);
    SaveRecord(state, options, std::chrono::microseconds(0));
}

// One save per millisecond, far more often than the game saves, with the background sync
// to disk running once a second beside it as in the game: what a frame that saves pays.
void BM_SaveRecordWithBackgroundSync(benchmark::State& state) {
    SaveRecord(state, SqliteSettings::Options{}, std::chrono::microseconds(1000));
}

// Save() then Flush(): what pausing or quitting costs right after a save (waits for the disk).
void BM_SaveAndFlush(benchmark::State& state) {
    BenchDirectory dir;
    SqliteSettings::Options options;
    options.SyncInterval = std::chrono::hours(1);
    auto settings = SqliteSettings::Open(dir.Path(), options);
    if (!settings) {
        state.SkipWithError("cannot open the store");
        return;
    }
    long coins = 0;
    for (auto _ : state) {
        settings->SetString("PlayerData", PlayerRecord(++coins));
        settings->Save();
        settings->Flush();
    }
}

// Opening a store of 100 keys at launch (10 of them records of about 4 KB); closing is not timed.
void BM_Open100Keys(benchmark::State& state) {
    BenchDirectory dir;
    {
        auto settings = SqliteSettings::Open(dir.Path());
        if (!settings) {
            state.SkipWithError("cannot open the store");
            return;
        }
        for (int i = 0; i < 100; ++i) {
            std::string key = "Key" + std::to_string(i);
            if (i % 10 == 0) settings->SetString(key, PlayerRecord(i));
            else if (i % 2) settings->SetInt(key, i);
            else settings->SetString(key, "value " + std::to_string(i));
        }
        settings->Save();
    }
    for (auto _ : state) {
        auto settings = SqliteSettings::Open(dir.Path());
        benchmark::DoNotOptimize(settings->GetInt("Key1"));
        state.PauseTiming();
        settings.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_SaveRecord)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(5000);
BENCHMARK(BM_SaveRecordWithBackgroundSync)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(4000);
BENCHMARK(BM_SaveAndFlush)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Open100Keys)->Unit(benchmark::kMicrosecond);

} // namespace
