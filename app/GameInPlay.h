#pragma once
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneLoading.h"

namespace engine {
class ImGuiDebugPanel;
class Scene;
} // namespace engine
namespace game {
class GameManager;
}

namespace content {
class Autoplay;
class RunSummary;
} // namespace content

namespace app {

// The game scene of a run with the bot and the summary that watch it (as the command line
// asks). Built at start, and built again, whole, when the game asks to start over
// (engine::SceneLoading): the main loop, after each frame,
//     if (auto reload = engine::SceneLoading::TakeReloadRequest()) game.StartOver(*reload, options, view);
class GameInPlay {
public:
    std::unique_ptr<engine::Scene> Scene;
    std::unique_ptr<content::Autoplay> Bot;
    std::unique_ptr<content::RunSummary> Summary;
    // What game.json says of the live services, from the last build.
    std::string AnalyticsUrl;
    std::string RemoteConfigUrl;

    GameInPlay();
    ~GameInPlay();
    GameInPlay(const GameInPlay&) = delete;
    GameInPlay& operator=(const GameInPlay&) = delete;

    // Builds the game scene and what watches it, and puts the debug panel's view (windowed
    // runs; may be null) over it. An error line when the scene data stopped it, else empty.
    std::string Build(const CommandLine& options, engine::ImGuiDebugPanel* panelView);

    // Starting over in the same process: the game scene goes, then what the game asked to
    // do between the scenes (wiping the save), then the process-wide state a scene leaves
    // behind (clocks, the pointer, the physics layers, the random numbers of a seeded run)
    // is put back as a launch finds it, and the scene is built again. The summary and the
    // bot start over with it: a summary printed later tells of the game since its last
    // start-over.
    std::string StartOver(const engine::SceneLoading::Request& request, const CommandLine& options,
        engine::ImGuiDebugPanel* panelView);

    // What watches the scene goes first; then the scene, with every object, routine, tween
    // and subscription of it.
    void TearDown();

    // The hub of the scene; nullptr before Build and after TearDown.
    game::GameManager* Hub() const;

private:
    engine::Ref<game::GameManager> mHub;
};

} // namespace app
