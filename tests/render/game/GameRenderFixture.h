#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/MemoryAnalytics.h"
#include "engine/platform/MemoryHaptics.h"
#include "engine/platform/MemorySettings.h"
#include "engine/platform/Services.h"
#include "engine/platform/Window.h"

namespace render {

// The whole game drawn with real GL through SDL's offscreen driver, on in-memory
// settings and fixed 1/60 s frames: one window for the suite, a fresh scene per test.
class GameRenderFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        sWindow = engine::Window::Open({});
    }
    static void TearDownTestSuite() { sWindow.reset(); }

    void SetUp() override {
        if (!sWindow) GTEST_SKIP() << "no OpenGL ES 3.0 context can be created on this machine";
        engine::Time::Reset();
        engine::Time::SetFixedStep(true);
        engine::Input::Reset();
        engine::Services::InstallSettings(&settings);
        engine::Services::InstallAnalytics(&analytics);
        engine::Services::InstallHaptics(&haptics);
    }
    void TearDown() override {
        scene.reset();
        engine::Services::InstallHaptics(nullptr);
        engine::Services::InstallAnalytics(nullptr);
        engine::Services::InstallSettings(nullptr);
        engine::Input::Reset();
    }

    engine::MemorySettings settings;
    engine::MemoryAnalytics analytics;
    engine::MemoryHaptics haptics;
    std::unique_ptr<engine::Scene> scene;
    static inline std::unique_ptr<engine::Window> sWindow;
};

} // namespace render
