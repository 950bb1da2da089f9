// Frame cost of the whole game in runner mode in a portrait 540 x 960 offscreen window
// (SDL offscreen driver, Mesa llvmpipe here), as the executable builds it: every
// manager, the level, the airport beside it, the autoplay bot steering and throwing.
// One iteration is one frame of the main loop (pointer, simulation, render, GPU work
// finished with glFinish, swap); 600 frames are ten seconds of play. "fps" is how many
// such frames a second this machine can draw; "worst_ms" the slowest single frame (every
// view of the scene is drawn once behind the loading screen before the first, as the game
// does, so what is left is what shows for the first time later) and
// "late_frames" how many took longer than a 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "engine/render/SceneWarmUp.h"
#include "engine/ui/UIRenderer.h"
#include "content/play/Autoplay.h"
#include "content/GameScene.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/MemoryAnalytics.h"
#include "engine/platform/MemoryHaptics.h"
#include "engine/platform/MemorySettings.h"
#include "engine/platform/Services.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/core/Enums.h"

namespace {

using namespace engine;

void BM_GameRunnerFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions options;
    options.VSync = false; // measure what the machine can do, not the display's pace
    std::unique_ptr<Window> window = Window::Open(options);
    if (!window) {
        state.SkipWithError("no OpenGL ES 3.0 context");
        return;
    }
    Log::SetLevel(LogLevel::Warning);
    Time::Reset();
    Time::SetFixedStep(true);
    Input::Reset();
    MemorySettings settings;
    MemoryAnalytics analytics;
    MemoryHaptics haptics;
    Services::InstallSettings(&settings);
    Services::InstallAnalytics(&analytics);
    Services::InstallHaptics(&haptics);
    {
        // As in the game, a loading screen comes first, and stays until the game scene is
        // built: its renderer makes the programs the game scene's renderer shares.
        auto loading = std::make_unique<Scene>("scnLoading");
        GameObject& view = loading->CreateGameObject("Main Camera");
        view.Tag = Camera::MainCameraTag;
        view.AddComponent<Camera>().ClearFlags = CameraClearFlags::SolidColor;
        loading->RunFrame();
        window->SwapBuffers();
        Scene scene("scnGame");
        content::GameSceneOptions sceneOptions;
        sceneOptions.StartGameMode = game::GameMode::Runner;
        const content::GameSceneResult built = content::BuildGameScene(scene, sceneOptions);
        // As in the game, each view of the new scene is drawn once behind the loading
        // screen before its first frame (engine::SceneWarmUp).
        if (built.Ok) engine::UIRenderer::PrepareLetters(scene);
        for (std::size_t view = 0; built.Ok && view < engine::SceneWarmUp::Views(scene); ++view) {
            engine::SceneWarmUp::Draw(scene, view);
            loading->RunFrame();
            window->SwapBuffers();
        }
        loading.reset();
        if (!built.Ok) {
            state.SkipWithError(built.Error.c_str());
        } else {
            content::Autoplay bot(*built.GameManager);
            Renderer& renderer = scene.GetSystem<Renderer>();
            double worst = 0.0;
            int late = 0; // frames over a 60 Hz frame's 16.7 ms
            for (auto _ : state) {
                const auto start = std::chrono::steady_clock::now();
                bot.BeforeFrame();
                window->PollEvents();
                scene.RunFrame();
                glFinish();
                window->SwapBuffers();
                const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                worst = std::max(worst, ms);
                late += ms > 1000.0 / 60.0;
            }
            const RenderStats& s = renderer.Stats();
            state.counters["draws"] = s.DrawCalls;
            state.counters["drawn"] = s.MeshesDrawn;
            state.counters["culled"] = s.MeshesCulled;
            state.counters["triangles"] = s.Triangles;
            state.counters["worst_ms"] = worst;
            state.counters["late_frames"] = late;
            state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        }
    }
    Services::InstallHaptics(nullptr);
    Services::InstallAnalytics(nullptr);
    Services::InstallSettings(nullptr);
    Input::Reset();
}
BENCHMARK(BM_GameRunnerFrame)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
