// What the screens cost: the whole game scene in idle mode, drawn into a portrait
// 540 x 960 offscreen window (SDL offscreen driver, Mesa llvmpipe here). Two states of the
// game, each drawn with its UI and with the UI hidden: the main menu over the airport at
// start, and the airport's HUD once play has started (passengers walking in). A frame is
// the game's update and the draw, GPU work included (glFinish). Compare each state with
// and without its UI in one run: "ui quads" and "ui draws" are what the UI renderer
// submitted in the last frame.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include "bench/common/OffscreenGame.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderer.h"
#include "game/core/GameManager.h"
#include "game/ui/CustomButton.h"
#include "game/ui/MainMenuPanel.h"
#include "game/ui/UIManager.h"
#include "game/tutorial/TutorialPanel.h"

namespace {

enum Screens { MainMenuHidden = 0, MainMenu = 1, HudHidden = 2, Hud = 3 };

void BM_AirportFrameWithScreens(benchmark::State& state) {
    bench::OffscreenGame game(game::GameMode::Idle);
    if (!game.Ok()) {
        state.SkipWithError(game.Error().c_str());
        return;
    }
    engine::Scene& scene = *game.scene;
    game.Frames(2);
    const Screens shown = static_cast<Screens>(state.range(0));
    if (shown == Hud || shown == HudHidden) {
        // Play, as the finger does, and wait out the countdown.
        auto* menu = game.built.GameManager->UIManager->GetPanel<game::MainMenuPanel>(game::Panels::MainMenu);
        const glm::vec2 at = menu->ButtonPlay->GetComponent<engine::RectTransform>()->ScreenRect().Center();
        engine::Input::FeedTouch(1, engine::TouchAction::Down, at);
        game.Frames(1);
        engine::Input::FeedTouch(1, engine::TouchAction::Up, at);
        game.Frames(60);
        // A fresh profile's first play goes through the tutorial's play button.
        if (auto* tutorial = game.built.GameManager->UIManager->GetPanel<game::TutorialPanel>(game::Panels::Tutorial);
            tutorial && tutorial->IsShown()) {
            const glm::vec2 play = tutorial->ButtonPlay->GetComponent<engine::RectTransform>()->ScreenRect().Center();
            engine::Input::FeedTouch(2, engine::TouchAction::Down, play);
            game.Frames(1);
            engine::Input::FeedTouch(2, engine::TouchAction::Up, play);
        }
        game.Frames(240);
    }
    const bool hidden = shown == MainMenuHidden || shown == HudHidden;
    if (hidden) scene.Find("Canvas")->SetActive(false);
    game.Frames(5); // atlases filled, uploads done
    glFinish();
    for (auto _ : state) {
        game.window->PollEvents();
        scene.RunFrame();
        glFinish();
        game.window->SwapBuffers();
    }
    const engine::UIRenderer::FrameStats& ui = scene.GetSystem<engine::UIRenderer>().Stats();
    state.counters["ui quads"] = hidden ? 0 : ui.Quads;
    state.counters["ui draws"] = hidden ? 0 : ui.DrawCalls;
    state.counters["draws"] = scene.GetSystem<engine::Renderer>().Stats().DrawCalls;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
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
