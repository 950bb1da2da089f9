// Render rate of the idle airport: the whole game scene built as the executable builds it
// in idle mode, drawn into a portrait 540 x 960 offscreen window (SDL offscreen driver,
// Mesa llvmpipe here), with N extra passengers walking to random points in the idle
// camera's view (0, 100, 300), at render scale 1 and 0.5 (the 3D scene drawn at half
// the resolution, the UI at full). A frame is the game's update and the draw, GPU work
// included (glFinish); "fps" is frames per second of that, "cpu_ms" the processor time a
// frame took on all threads (the rasteriser's too: steadier than the wall clock on a
// busy machine), "draws" and "triangles" what the renderer submitted in the last frame,
// "still" the pieces shown from the kept picture of the still airport.
// Run it with LP_NUM_THREADS=2 for a two-core machine.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdlib>

#include <sys/resource.h>
#include <memory>
#include <random>
#include <vector>

#include "bench/common/OffscreenGame.h"
#include "content/GameScene.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/platform/MemoryAnalytics.h"
#include "engine/platform/MemoryHaptics.h"
#include "engine/platform/MemorySettings.h"
#include "engine/platform/Services.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/StillLayer.h"
#include "game/airport/Passenger.h"
#include "game/core/GameManager.h"
#include "game/pool/PoolManager.h"

namespace {

// Random points of the floor the idle camera shows at its start: from the entrance to
// past the check-in desks.
glm::vec3 PointInView(std::mt19937& random) {
    std::uniform_real_distribution<float> x(-668.0f, -652.0f);
    std::uniform_real_distribution<float> z(-3.0f, 28.0f);
    return {x(random), 0.0f, z(random)};
}

void BM_AirportRenderFrame(benchmark::State& state) {
    bench::OffscreenGame game(game::GameMode::Idle);
    if (!game.Ok()) {
        state.SkipWithError(game.Error().c_str());
        return;
    }
    engine::Scene& scene = *game.scene;
    const content::GameSceneResult& built = game.built;
    std::unique_ptr<engine::Window>& window = game.window;
    {
        scene.RunFrames(2);

        std::mt19937 random(11);
        game::PoolManager& pool = *built.GameManager->PoolManager;
        std::vector<engine::Ref<engine::NavMeshAgent>> walkers;
        for (int i = 0; i < state.range(0); ++i) {
            auto* p = pool.SpawnItem<game::Passenger>(
                game::ObjectTypes::Passenger, PointInView(random), &pool.GetTransform(), true);
            p->Spawned(false);
            p->NavMeshAgent->SetEnabled(true);
            p->NavMeshAgent->SetDestination(PointInView(random));
            walkers.emplace_back(p->NavMeshAgent.Get());
        }
        engine::Renderer& renderer = scene.GetSystem<engine::Renderer>();
        renderer.RenderScale = static_cast<float>(state.range(1)) / 100.0f;
        // Paths found, atlas and uploads done, and the still part of the airport settled
        // into its kept picture (StillLayer), as it is while a player watches.
        scene.RunFrames(static_cast<int>(engine::StillLayer::SettleFrames) + 5);
        glFinish();
        const auto processorMs = [] {
            rusage use{};
            getrusage(RUSAGE_SELF, &use);
            const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
            return ms(use.ru_utime) + ms(use.ru_stime);
        };
        const double processorStart = processorMs();
        for (auto _ : state) {
            window->PollEvents();
            scene.RunFrame();
            glFinish();
            window->SwapBuffers();
            state.PauseTiming();
            for (const auto& ref : walkers)
                if (engine::NavMeshAgent* agent = ref.Get())
                    if (agent->Enabled() && !agent->PathPending() && agent->RemainingDistance() < 0.5f)
                        agent->SetDestination(PointInView(random));
            state.ResumeTiming();
        }
        state.counters["cpu_ms"] = (processorMs() - processorStart) / static_cast<double>(state.iterations());
        const engine::RenderStats& s = renderer.Stats();
        state.counters["draws"] = s.DrawCalls;
        state.counters["drawn"] = s.MeshesDrawn;
        state.counters["still"] = s.StillPieces;
        state.counters["triangles"] = s.Triangles;
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
}
BENCHMARK(BM_AirportRenderFrame)
    ->ArgNames({"passengers", "scale_percent"})
    ->ArgsProduct({{0, 100, 300}, {100, 50}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
