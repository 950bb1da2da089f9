// Render rate of the idle airport: the whole game scene built as the executable builds it
// in idle mode, drawn into a portrait 540 x 960 offscreen window (SDL offscreen driver,
// Mesa llvmpipe here), with N extra passengers walking to random points in the idle
// camera's view (0, 100, 300). A frame is the game's update and the draw, GPU work
// included (glFinish); "fps" is frames per second of that, "draws" and "triangles" what
// the renderer submitted in the last frame.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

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
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowOptions options;
    options.VSync = false;
    std::unique_ptr<engine::Window> window = engine::Window::Open(options);
    if (!window) {
        state.SkipWithError("no OpenGL ES 3.0 context");
        return;
    }
    engine::MemorySettings settings;
    engine::MemoryAnalytics analytics;
    engine::MemoryHaptics haptics;
    engine::Services::InstallSettings(&settings);
    engine::Services::InstallAnalytics(&analytics);
    engine::Services::InstallHaptics(&haptics);
    engine::Time::Reset();
    engine::Time::SetFixedStep(true);
    engine::Input::Reset();
    engine::Physics::ResetLayerCollisions();
    {
        engine::Scene scene("scnGame");
        content::GameSceneOptions sceneOptions;
        sceneOptions.StartGameMode = game::GameMode::Idle;
        const content::GameSceneResult built = content::BuildGameScene(scene, sceneOptions);
        if (!built.Ok) {
            state.SkipWithError(built.Error.c_str());
            return;
        }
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
        scene.RunFrames(5); // paths found, atlas and uploads done
        glFinish();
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
        const engine::RenderStats& s = renderer.Stats();
        state.counters["draws"] = s.DrawCalls;
        state.counters["drawn"] = s.MeshesDrawn;
        state.counters["triangles"] = s.Triangles;
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
    engine::Services::InstallHaptics(nullptr);
    engine::Services::InstallAnalytics(nullptr);
    engine::Services::InstallSettings(nullptr);
}
BENCHMARK(BM_AirportRenderFrame)->ArgName("passengers")->Arg(0)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
