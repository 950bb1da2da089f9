// What one save of the player record costs the frame: the game saves on every coin change.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Services.h"
#include "engine/platform/SqliteSettings.h"
#include "game/save/JsonConverter.h"

namespace {

// A record the size of a player's a few hours in: every upgrade list filled.
void FillRecord(game::PlayerData& data) {
    for (int i = 0; i < 3; ++i) {
        game::IncrementalData runner;
        runner.Name = "Runner upgrade " + std::to_string(i);
        runner.Type = static_cast<game::IncrementalTypes>(i);
        runner.Level = 12;
        runner.MaxLevel = 50;
        runner.InitialCost = 100;
        // One cost per level up to MaxLevel, rising from 100, the initial cost, to 100 + 49 * 75 =
        // 3775.
        for (int c = 0; c < 50; ++c) runner.CostList.push_back(100 + c * 75);
        data.IncrementalData.push_back(runner);

        game::IdleIncrementalData idle;
        idle.Name = "Idle upgrade " + std::to_string(i);
        idle.Type = static_cast<game::IdleIncrementalTypes>(i);
        idle.Level = 30;
        idle.MaxLevel = 100;
        idle.InitialCost = 50;
        idle.MaxStarCount = 5;
        idle.StarLevelSteps = {5, 10, 15, 20, 25};
        data.IdleIncrementalData.push_back(idle);
    }
}

void BM_PlayerDataSave(benchmark::State& state) {
    // The library may call this function several times while it settles the iteration count; each
    // call gets its own directory.
    const std::string dir = engine::DataDirectory::MakeFresh();
    auto settings = engine::SqliteSettings::Open(dir);
    // Only a raw pointer is handed over, so `settings` must outlive its use; it is installed
    // before the converter loads.
    engine::Services::InstallSettings(settings.get());
    {
        engine::Scene scene;
        auto& converter = scene.CreateGameObject("JsonConverter").AddComponent<game::JsonConverter>();
        converter.LoadPlayerData();
        FillRecord(converter.PlayerData);
        // An untimed first save, so the loop measures saving over an existing record.
        converter.SavePlayerData();
        for (auto _ : state) {
            converter.PlayerData.CoinCount += 1.0f; // a coin earned: serialise and commit
            converter.SavePlayerData();
        }
        state.counters["record_bytes"] = static_cast<double>(converter.PlayerData.ToJsonText().size());
    }
    // The order matters: the service lets go of the store, then the store closes, and only then is
    // its directory deleted.
    engine::Services::InstallSettings(nullptr);
    settings.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PlayerDataSave)->Unit(benchmark::kMicrosecond);

// The same filled lists turned to text with no scene or store; set against BM_PlayerDataSave, it
// shows how much of a save is serialising.
void BM_PlayerDataSerialiseOnly(benchmark::State& state) {
    game::PlayerData data;
    data.PlayerPurchaseData = game::PlayerData::FreshPlayerPurchaseData();
    FillRecord(data);
    for (auto _ : state) {
        // Changes the record before each pass, as the save loop does.
        data.CoinCount += 1.0f;
        benchmark::DoNotOptimize(data.ToJsonText());
    }
}
BENCHMARK(BM_PlayerDataSerialiseOnly)->Unit(benchmark::kMicrosecond);

} // namespace
