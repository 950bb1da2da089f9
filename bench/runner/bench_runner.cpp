// One simulated runner frame of the shipped game: the whole scene built from the game
// data, the runner running and throwing at its own rate, plus a given number of extra
// tickets in flight, spaced along the track as a fast-throwing runner leaves them
// (0.6 units apart, so they do not touch each other).
//   bench_runner --benchmark_counters_tabular=true
// The time per iteration is the cost of one headless frame (no drawing): the character,
// its animators, the tickets' flight and trails, and the trigger tests of the physics step.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "content/GameScene.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/MemorySettings.h"
#include "engine/platform/Services.h"
#include "game/core/GameManager.h"
#include "game/runner/Player.h"
#include "game/runner/RightHand.h"
#include "game/runner/Ticket.h"
#include "game/save/PlayerManager.h"

namespace {

struct RunnerBench {
    RunnerBench() {
        engine::Time::Reset();
        engine::Time::SetFixedStep(true);
        engine::Services::InstallSettings(&settings);
        content::GameSceneOptions options;
        options.StartGameMode = game::GameMode::Runner;
        built = content::BuildGameScene(scene, options);
        if (built.Ok) built.GameManager->StartGame();
    }
    ~RunnerBench() { engine::Services::InstallSettings(nullptr); }

    game::Player* Runner() { return built.GameManager->PlayerManager->CurrentPlayer.Get(); }

    int InFlight() {
        int n = 0;
        for (game::Ticket* t : scene.FindObjectsOfType<game::Ticket>()) n += t->CanFly ? 1 : 0;
        return n;
    }

    // Throws `count` tickets whose flights end far down the track, and lines them up.
    void ThrowStream(int count) {
        game::Player* player = Runner();
        engine::Transform& spawn = *player->TicketSpawnPos;
        const glm::vec3 local = spawn.LocalPosition();
        spawn.SetLocalPosition(local + glm::vec3(0.0f, 0.0f, 1.0e6f)); // the end of these flights
        for (int i = 0; i < count; ++i) {
            player->RightHand->SpawnTicket();
            game::Ticket* ticket = player->RightHand->CurrentTicket();
            player->RightHand->Fire();
            stream.push_back(ticket);
        }
        spawn.SetLocalPosition(local);
        LineUp();
    }

    // The stream back behind the runner's hand, 0.6 apart.
    void LineUp() {
        const glm::vec3 hand = Runner()->TicketSpawnPos->Position();
        for (std::size_t i = 0; i < stream.size(); ++i)
            stream[i]->GetTransform().SetPosition(hand + glm::vec3(0.0f, 0.0f, 0.6f * static_cast<float>(i)));
    }

    // Keeps the run going: the runner back to the start before the finish line, the
    // stream back behind it once it has flown off the track.
    void KeepGoing() {
        engine::Transform& t = Runner()->GetTransform();
        if (t.Position().z > 30.0f) t.SetPosition({t.Position().x, t.Position().y, 2.0f});
        if (!stream.empty() && stream.front()->GetTransform().Position().z > t.Position().z + 60.0f) LineUp();
    }

    std::vector<game::Ticket*> stream;
    engine::MemorySettings settings;
    engine::Scene scene{"scnGame"};
    content::GameSceneResult built;
};

void BM_RunnerFrame(benchmark::State& state) {
    RunnerBench bench;
    if (!bench.built.Ok) {
        state.SkipWithError(bench.built.Error.c_str());
        return;
    }
    const int tickets = static_cast<int>(state.range(0));
    bench.ThrowStream(tickets);
    bench.scene.RunFrames(10);
    long long flying = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.KeepGoing();
        flying += bench.InFlight();
        state.ResumeTiming();
        bench.scene.RunFrame();
    }
    state.counters["tickets_in_flight"] = benchmark::Counter(static_cast<double>(flying), benchmark::Counter::kAvgIterations);
    state.counters["objects"] = static_cast<double>(bench.scene.Objects().size());
}
BENCHMARK(BM_RunnerFrame)->Arg(0)->Arg(30)->Unit(benchmark::kMicrosecond);

} // namespace
