/*
 * Builds a scene, hangs the optional bot, summary and debug view on it, and takes it all down
 * again. Build fills the members from the options and the scene builder's result; StartOver runs
 * TearDown, puts shared state back and ends in Build. The bot and the summary are handed the
 * scene's hub, so they are made after the scene and destroyed before it.
 */
#include "app/GameInPlay.h"

#include "content/GameScene.h"
#include "content/play/Autoplay.h"
#include "content/play/RunSummary.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/debug/ImGuiDebugPanel.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "game/airport/PassengerSpawnerManager.h"
#include "game/core/GameManager.h"

namespace app {

GameInPlay::GameInPlay() = default;

GameInPlay::~GameInPlay() { TearDown(); }

// The summary was also given the bot's pointer, hence it goes first. A second call finds every
// member empty and does nothing.
void GameInPlay::TearDown() {
    Summary.reset();
    Bot.reset();
    Scene.reset();
    mHub = {};
}

game::GameManager* GameInPlay::Hub() const { return mHub.Get(); }

std::string GameInPlay::Build(const CommandLine& options, engine::ImGuiDebugPanel* panelView) {
    Scene = std::make_unique<engine::Scene>("scnGame");
    content::GameSceneOptions sceneOptions;
    sceneOptions.StartGameMode = options.StartMode;
    content::GameSceneResult built = content::BuildGameScene(*Scene, sceneOptions);
    // On an error Scene stays set, while the hub, bot and summary keep what they had: nothing,
    // after a TearDown.
    if (!built.Ok) return built.Error;
    mHub = built.GameManager;
    AnalyticsUrl = built.AnalyticsUrl;
    RemoteConfigUrl = built.RemoteConfigUrl;
    Scene->GetSystem<engine::Renderer>().RenderScale = options.RenderScale;
    if (panelView) panelView->Attach(*Scene); // after the UI, so drawn over it
    if (options.Autoplay) Bot = std::make_unique<content::Autoplay>(*built.GameManager);
    if (options.Summary) Summary = std::make_unique<content::RunSummary>(*built.GameManager, Bot.get());
    if (options.Passengers > 0 && built.GameManager->PassengerSpawnerManager)
        built.GameManager->PassengerSpawnerManager->AddExtraPassengers(options.Passengers);
    return {};
}

std::string GameInPlay::StartOver(const engine::SceneLoading::Request& request, const CommandLine& options,
    engine::ImGuiDebugPanel* panelView) {
    engine::Log::Info("Starting the game over");
    TearDown();
    if (request.BetweenScenes) request.BetweenScenes();
    engine::Time::Reset();
    engine::Input::FeedCancelAll();
    // Without a seed option the random sequence is not rewound here.
    if (options.Seed) engine::Random::Seed(*options.Seed);
    return Build(options, panelView);
}

} // namespace app
