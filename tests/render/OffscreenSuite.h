#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"

namespace rendertest {

// Real GL through SDL's offscreen driver (EGL + Mesa): one window for a whole suite (a
// suite's own: `Suite` is its test class), fixed 1/60 s frames, and a fresh scene per test.
// A suite whose window needs options opens it in its own SetUpTestSuite; its SetUp skips
// where no window came (`if (!sWindow) GTEST_SKIP() << NoContext;`).
template <class Suite>
class OffscreenSuite : public ::testing::Test {
protected:
    static constexpr const char* NoContext = "no OpenGL ES 3.0 context can be created on this machine";

    static void OpenWindow(const engine::WindowOptions& options = {}) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        sWindow = engine::Window::Open(options);
    }
    static void SetUpTestSuite() { OpenWindow(); }
    static void TearDownTestSuite() { sWindow.reset(); }

    // The clocks started afresh, at fixed steps.
    static void StartClocks() {
        engine::Time::Reset();
        engine::Time::SetFixedStep(true);
    }
    // A new scene named `name`, with its main camera.
    engine::Camera& StartScene(const char* name) {
        StartClocks();
        scene = std::make_unique<engine::Scene>(name);
        engine::GameObject& cam = scene->CreateGameObject("Main Camera");
        cam.Tag = engine::Camera::MainCameraTag;
        return cam.AddComponent<engine::Camera>();
    }

    static inline std::unique_ptr<engine::Window> sWindow;
    std::unique_ptr<engine::Scene> scene;
};

} // namespace rendertest
