#pragma once
// The shipped game scene drawn into a portrait 540 x 960 offscreen window (SDL's offscreen
// driver; Mesa llvmpipe on a desktop without a GPU), without vsync, on in-memory settings
// and fixed 1/60 s frames: what the benchmarks of drawn frames start from. Ok() is false
// when no OpenGL ES 3.0 context can be made, or the scene's data did not load (Error()).
#include <cstdlib>
#include <memory>
#include <string>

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

namespace bench {

struct OffscreenGame {
    explicit OffscreenGame(game::GameMode mode) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::WindowOptions options;
        options.VSync = false;
        window = engine::Window::Open(options);
        if (!window) return;
        engine::Services::InstallSettings(&settings);
        engine::Services::InstallAnalytics(&analytics);
        engine::Services::InstallHaptics(&haptics);
        engine::Time::Reset();
        engine::Time::SetFixedStep(true);
        engine::Input::Reset();
        scene = std::make_unique<engine::Scene>("scnGame");
        content::GameSceneOptions sceneOptions;
        sceneOptions.StartGameMode = mode;
        built = content::BuildGameScene(*scene, sceneOptions);
    }
    ~OffscreenGame() {
        scene.reset();
        engine::Services::InstallHaptics(nullptr);
        engine::Services::InstallAnalytics(nullptr);
        engine::Services::InstallSettings(nullptr);
    }
    OffscreenGame(const OffscreenGame&) = delete;
    OffscreenGame& operator=(const OffscreenGame&) = delete;

    bool Ok() const { return window && built.Ok; }
    std::string Error() const { return window ? built.Error : "no OpenGL ES 3.0 context"; }
    // Frames with the pointer's events applied first, as the main loop runs them.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            scene->RunFrame();
        }
    }

    std::unique_ptr<engine::Window> window;
    engine::MemorySettings settings;
    engine::MemoryAnalytics analytics;
    engine::MemoryHaptics haptics;
    std::unique_ptr<engine::Scene> scene;
    content::GameSceneResult built;
};

} // namespace bench
