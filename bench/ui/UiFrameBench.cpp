// What the screens cost: the whole game scene in idle mode, drawn into a portrait
// 540 x 960 offscreen window (SDL offscreen driver, Mesa llvmpipe here). Two states of the
// game, each drawn with its UI and with the UI hidden: the main menu over the airport at
// start, and the airport's HUD once play has started (passengers walking in). A frame is
// the game's update and the draw, GPU work included (glFinish). Compare each state with
// and without its UI in one run: "ui quads" and "ui draws" are what the UI renderer
// submitted in the last frame.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <memory>

#include "content/GameScene.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/MemoryAnalytics.h"
#include "engine/platform/MemoryHaptics.h"
#include "engine/platform/MemorySettings.h"
#include "engine/platform/Services.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderer.h"
#include "game/core/GameManager.h"
#include "game/ui/CustomButton.h"
#include "game/ui/MainMenuPanel.h"
#include "game/ui/UIManager.h"

namespace {

enum Screens { MainMenuHidden = 0, MainMenu = 1, HudHidden = 2, Hud = 3 };

void BM_AirportFrameWithScreens(benchmark::State& state) {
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
        const auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                engine::Input::BeginFrame();
                scene.RunFrame();
            }
        };
        frames(2);
        const Screens shown = static_cast<Screens>(state.range(0));
        if (shown == Hud || shown == HudHidden) {
            // Play, as the finger does, and wait out the countdown.
            auto* menu = built.GameManager->UIManager->GetPanel<game::MainMenuPanel>(game::Panels::MainMenu);
            const glm::vec2 at = menu->ButtonPlay->GetComponent<engine::RectTransform>()->ScreenRect().Center();
            engine::Input::FeedTouch(1, engine::TouchAction::Down, at);
            frames(1);
            engine::Input::FeedTouch(1, engine::TouchAction::Up, at);
            frames(240);
        }
        const bool hidden = shown == MainMenuHidden || shown == HudHidden;
        if (hidden) scene.Find("Canvas")->SetActive(false);
        frames(5); // atlases filled, uploads done
        glFinish();
        for (auto _ : state) {
            window->PollEvents();
            engine::Input::BeginFrame();
            scene.RunFrame();
            glFinish();
            window->SwapBuffers();
        }
        const engine::UIRenderer::FrameStats& ui = scene.GetSystem<engine::UIRenderer>().Stats();
        state.counters["ui quads"] = hidden ? 0 : ui.Quads;
        state.counters["ui draws"] = hidden ? 0 : ui.DrawCalls;
        state.counters["draws"] = scene.GetSystem<engine::Renderer>().Stats().DrawCalls;
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
    engine::Services::InstallHaptics(nullptr);
    engine::Services::InstallAnalytics(nullptr);
    engine::Services::InstallSettings(nullptr);
}
BENCHMARK(BM_AirportFrameWithScreens)
    ->ArgName("screens")
    ->Arg(MainMenuHidden)
    ->Arg(MainMenu)
    ->Arg(HudHidden)
    ->Arg(Hud)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
