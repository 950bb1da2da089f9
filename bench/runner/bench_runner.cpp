// One simulated runner frame of the shipped game: the whole scene built from the game
// data, the runner running through its first level and throwing at its own rate, plus a
// given number of extra tickets in flight, spaced along the track ahead of it as a
// fast-throwing runner leaves them (0.6 units apart, so they do not touch each other);
// tickets that the level's gates and stands take are thrown again between frames.
//   bench_runner --benchmark_counters_tabular=true
// The time per iteration is the cost of one headless frame (no drawing): the character,
// its animators, the tickets' flight and trails, and the trigger tests of the physics step.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/common/HeadlessGame.h"
#include "engine/core/Scene.h"
#include "game/core/GameManager.h"
#include "game/pool/PoolManager.h"
#include "game/runner/Player.h"
#include "game/runner/RightHand.h"
#include "game/runner/Ticket.h"
#include "game/save/PlayerManager.h"

namespace {

struct RunnerBench : bench::HeadlessGame {
    RunnerBench() : HeadlessGame(game::GameMode::Runner) {
        if (built.Ok) built.GameManager->StartGame();
    }

    game::Player* Runner() { return built.GameManager->PlayerManager->CurrentPlayer.Get(); }

    int InFlight() {
        int n = 0;
        for (game::Ticket* t : scene.FindObjectsOfType<game::Ticket>()) n += t->CanFly ? 1 : 0;
        return n;
    }

    // Throws one ticket whose flight ends far down the track, `ahead` units in front of
    // the runner's ticket spawn point.
    void ThrowFar(float ahead) {
        game::Player* player = Runner();
        engine::Transform& spawn = *player->TicketSpawnPos;
        const glm::vec3 local = spawn.LocalPosition();
        spawn.SetLocalPosition(local + glm::vec3(0.0f, 0.0f, 1.0e6f)); // the end of this flight
        player->RightHand->SpawnTicket();
        game::Ticket* ticket = player->RightHand->CurrentTicket();
        player->RightHand->Fire();
        spawn.SetLocalPosition(local);
        if (!ticket) return;
        ticket->GetTransform().SetPosition(spawn.Position() + glm::vec3(0.0f, 0.0f, ahead));
        stream.push_back(ticket);
    }

    // Tickets of the stream that a gate or a stand took, or that flew off the track, are
    // thrown again into the free places of the line: 0.6 apart over 18 units ahead.
    void KeepStream(int count) {
        const float front = Runner()->TicketSpawnPos->Position().z;
        std::vector<bool> taken(static_cast<std::size_t>(count), false);
        std::vector<game::Ticket*> alive;
        for (game::Ticket* t : stream) {
            const float ahead = t->GetTransform().Position().z - front;
            if (!t->CanFly || ahead > 0.6f * static_cast<float>(count)) {
                if (t->CanFly) built.GameManager->PoolManager->DeSpawnItem(t);
                continue;
            }
            const int slot = static_cast<int>(ahead / 0.6f);
            if (slot >= 0 && slot < count) taken[static_cast<std::size_t>(slot)] = true;
            alive.push_back(t);
        }
        stream = alive;
        for (int slot = 0; slot < count && static_cast<int>(stream.size()) < count; ++slot)
            if (!taken[static_cast<std::size_t>(slot)]) ThrowFar(0.6f * static_cast<float>(slot));
    }

    // The runner back to the start before the finish line, so the run never ends.
    void KeepRunning() {
        engine::Transform& t = Runner()->GetTransform();
        if (t.Position().z > 30.0f) t.SetPosition({t.Position().x, t.Position().y, 2.0f});
    }

    std::vector<game::Ticket*> stream;
};

void BM_RunnerFrame(benchmark::State& state) {
    RunnerBench bench;
    if (!bench.built.Ok) {
        state.SkipWithError(bench.built.Error.c_str());
        return;
    }
    const int tickets = static_cast<int>(state.range(0));
    bench.KeepStream(tickets);
    bench.scene.RunFrames(10);
    long long flying = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.KeepRunning();
        bench.KeepStream(tickets);
        flying += bench.InFlight();
        state.ResumeTiming();
        bench.scene.RunFrame();
    }
    state.counters["tickets_in_flight"] = benchmark::Counter(static_cast<double>(flying), benchmark::Counter::kAvgIterations);
    state.counters["objects"] = static_cast<double>(bench.scene.Objects().size());
}
BENCHMARK(BM_RunnerFrame)->Arg(0)->Arg(30)->Unit(benchmark::kMicrosecond);

} // namespace
