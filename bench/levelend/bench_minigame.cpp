// One simulated frame of the milestone mini game in the shipped game: the whole scene
// built from the game data, a milestone drawn from the shipped templates with 40 luggage
// standing on its platform (a grid of landed pieces) and 4 luggage in flight towards its
// target spots; a piece that has landed goes back to the pool and is thrown again between
// frames, so 4 are always in the air.
//   bench_minigame --benchmark_counters_tabular=true
// The time per iteration is one headless frame (no drawing): the flights' tweens, the
// landing box casts, the grid snap of the target place and the physics step with the
// platform's pieces.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/common/HeadlessGame.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/levelend/TargetPlace.h"
#include "game/pool/PoolManager.h"
#include "game/runner/LevelManager.h"
#include "game/runner/Milestone.h"
#include "game/runner/Player.h"
#include "game/runner/RunnerLuggage.h"
#include "game/save/PlayerManager.h"

namespace {

struct MiniGameBench : bench::HeadlessGame {
    MiniGameBench() : HeadlessGame(game::GameMode::Runner) {
        if (!built.Ok) return;
        game::GameManager& hub = *built.GameManager;
        const auto& names = hub.LevelManager->MilestonePrefabs;
        engine::GameObject* go = names.empty() ? nullptr : scene.Instantiate(names.front());
        milestone = go ? go->GetComponent<game::Milestone>() : nullptr;
        if (!milestone) return;
        go->GetTransform().SetPosition({0.0f, 0.0f, 200.0f});
        milestone->Initialize(hub);
        milestone->UpgradeValue(100); // four a volley
        if (game::Player* player = hub.PlayerManager->CurrentPlayer.Get()) player->ActiveMilestone = milestone;
        // 40 landed pieces in a 8 x 5 grid on the platform.
        for (int i = 0; i < 40; ++i) {
            const glm::vec3 at{-1.25f + 0.36f * static_cast<float>(i % 8), 0.02f, 198.0f + 0.46f * static_cast<float>(i / 8)};
            game::RunnerLuggage* l = Spawn(at);
            if (l) milestone->AddLuggage(*l);
        }
    }

    game::RunnerLuggage* Spawn(const glm::vec3& at) {
        game::PoolManager& pool = *built.GameManager->PoolManager;
        auto* l = pool.SpawnItem<game::RunnerLuggage>(game::ObjectTypes::RunnerLuggage, at, &milestone->GetTransform(), true);
        if (!l) return nullptr;
        l->Activate(1);
        l->SetLuggageToMiniGame();
        return l;
    }

    // Pieces that landed go back to the pool; new ones fly from the hands to the spots.
    void KeepFlights(int count) {
        std::vector<game::RunnerLuggage*> still;
        for (game::RunnerLuggage* l : flying) {
            if (engine::Tweens::IsTweening(l->GetTransform())) {
                still.push_back(l);
                continue;
            }
            built.GameManager->PoolManager->DeSpawnItem(l);
        }
        flying = still;
        const game::TargetObjects* spots = milestone->TargetPlace->TargetsFor(4);
        while (static_cast<int>(flying.size()) < count && spots) {
            game::RunnerLuggage* l = Spawn(milestone->GetTransform().Position() + glm::vec3(0.0f, 1.5f, -3.0f));
            if (!l) return;
            l->Place(spots->Targets[flying.size() % spots->Targets.size()]->Position() + glm::vec3(0.0f, 0.4f, 0.0f));
            flying.push_back(l);
        }
    }

    std::vector<game::RunnerLuggage*> flying;
    game::Milestone* milestone = nullptr;
};

void BM_MiniGameFrame(benchmark::State& state) {
    MiniGameBench bench;
    if (!bench.built.Ok || !bench.milestone) {
        state.SkipWithError(bench.built.Ok ? "no milestone template" : bench.built.Error.c_str());
        return;
    }
    const int inFlight = static_cast<int>(state.range(0));
    bench.KeepFlights(inFlight);
    bench.scene.RunFrames(10);
    long long flying = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.KeepFlights(inFlight);
        flying += static_cast<long long>(bench.flying.size());
        state.ResumeTiming();
        bench.scene.RunFrame();
    }
    state.counters["in_flight"] = benchmark::Counter(static_cast<double>(flying), benchmark::Counter::kAvgIterations);
    state.counters["on_platform"] = 40.0; // landed pieces that stay; the thrown ones are pooled again
    state.counters["objects"] = static_cast<double>(bench.scene.Objects().size());
}
BENCHMARK(BM_MiniGameFrame)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

} // namespace
