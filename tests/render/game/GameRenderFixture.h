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
#include "tests/render/OffscreenSuite.h"

namespace render {

// The whole game drawn with real GL through SDL's offscreen driver, on in-memory
// settings and fixed 1/60 s frames: one window for the suite, a fresh scene per test.
class GameRenderFixture : public rendertest::OffscreenSuite<GameRenderFixture> {
protected:
    void SetUp() override {
        if (!sWindow) GTEST_SKIP() << NoContext;
        StartClocks();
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
};

} // namespace render
