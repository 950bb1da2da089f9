#pragma once
#include <functional>
#include <optional>

namespace engine {

// Scene changes the game asks for and whoever runs the scenes (the app's main loop)
// carries out between two frames: the game never tears down the scene it runs in.
//
// Starting over:
//     engine::SceneLoading::RequestReload([] { engine::Services::GetSettings().DeleteAll(); });
// and, in the main loop after each frame:
//     if (auto request = engine::SceneLoading::TakeReloadRequest()) {
//         scene.reset();                             // every object, routine and tween goes
//         if (request->BetweenScenes) request->BetweenScenes();
//         scene = BuildTheSceneAgain();
//     }
class SceneLoading {
public:
    struct Request {
        // Runs once the old scene is gone and before the new one is built; may be empty.
        // It must not reach into the old scene.
        std::function<void()> BetweenScenes;
    };

    // Asks for the active scene to be loaded again once the current frame is over. A
    // second request before it is carried out adds its between-scenes work after the first.
    static void RequestReload(std::function<void()> betweenScenes = {});
    static bool ReloadRequested();
    // For the scene runner: the pending request, if any, which no longer pends.
    static std::optional<Request> TakeReloadRequest();
    // Forgets a pending request (a new run or test).
    static void Reset();
};

} // namespace engine
