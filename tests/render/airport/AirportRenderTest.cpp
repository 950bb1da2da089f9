#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>

#include <glm/glm.hpp>

#include "content/play/Autoplay.h"
#include "content/GameScene.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/platform/MemoryAnalytics.h"
#include "engine/platform/MemoryHaptics.h"
#include "engine/platform/MemorySettings.h"
#include "engine/platform/Services.h"
#include "engine/platform/Window.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Color.h"
#include "engine/render/Renderer.h"
#include "game/airport/Passenger.h"
#include "game/core/GameManager.h"

namespace {

// Whether `pixel` is `albedo` under some light: the same hue and saturation (the angle
// between the two colours seen as vectors), a brightness between `low` and `high` times it.
bool IsShadeOf(const glm::vec3& pixel, const glm::vec3& albedo, float maxDegrees, float low, float high) {
    const float p = glm::length(pixel), a = glm::length(albedo);
    if (p <= 0.0f || a <= 0.0f) return false;
    const float ratio = p / a;
    if (ratio < low || ratio > high) return false;
    const float cosine = glm::clamp(glm::dot(pixel, albedo) / (p * a), -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine)) <= maxDegrees;
}

// The game as the executable builds it in idle mode, on a fresh in-memory profile, drawn
// into the offscreen driver's window for 1200 fixed 1/60 s frames while the idle bot taps
// for boosts and buys upgrades. The last frame is captured once for the whole suite.
class AirportRenderTest : public ::testing::Test {
protected:
    static constexpr int FrameCount = 1200;

    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::Time::Reset();
        engine::Time::SetFixedStep(true);
        engine::Input::Reset();
        engine::Services::InstallSettings(&sSettings);
        engine::Services::InstallAnalytics(&sAnalytics);
        engine::Services::InstallHaptics(&sHaptics);
        std::unique_ptr<engine::Window> window = engine::Window::Open({});
        if (!window) return;
        {
            engine::Scene scene("scnGame");
            content::GameSceneOptions options;
            options.StartGameMode = game::GameMode::Idle;
            const content::GameSceneResult built = content::BuildGameScene(scene, options);
            if (!built.Ok) {
                sError = built.Error;
                return;
            }
            content::Autoplay bot(*built.GameManager);
            for (int frame = 0; frame < FrameCount; ++frame) {
                bot.BeforeFrame();
                window->PollEvents();
                scene.RunFrame();
                if (frame + 1 == FrameCount) sFrame = scene.GetSystem<engine::Renderer>().CaptureFrame();
                window->SwapBuffers();
            }
            sPassengers = static_cast<int>(scene.FindObjectsOfType<game::Passenger>().size());
        }
        window.reset();
        engine::Services::InstallHaptics(nullptr);
        engine::Services::InstallAnalytics(nullptr);
        engine::Services::InstallSettings(nullptr);
        engine::Input::Reset();
        sOpened = true;
    }

    void SetUp() override {
        if (!sOpened && sError.empty()) GTEST_SKIP() << "no OpenGL ES 3.0 context can be created on this machine";
        ASSERT_TRUE(sError.empty()) << sError;
        ASSERT_FALSE(sFrame.Empty());
    }

    // The share of the frame's pixels that pass `test`.
    template <class Test>
    static double Share(Test test) {
        long long hits = 0;
        for (int y = 0; y < sFrame.Height; ++y)
            for (int x = 0; x < sFrame.Width; ++x)
                if (test(glm::vec3(sFrame.PixelAt(x, y)))) ++hits;
        return static_cast<double>(hits) / (static_cast<double>(sFrame.Width) * sFrame.Height);
    }

    static glm::vec3 Palette(const char* hex) { return glm::vec3(engine::Color::Hex(hex)); }

    static inline engine::MemorySettings sSettings;
    static inline engine::MemoryAnalytics sAnalytics;
    static inline engine::MemoryHaptics sHaptics;
    static inline engine::Bitmap sFrame;
    static inline std::string sError;
    static inline bool sOpened = false;
    static inline int sPassengers = 0;
};

TEST_F(AirportRenderTest, FrameIsDrawnWithManyColours) {
    std::set<int> colours; // quantised to 4 bits a channel
    for (int y = 0; y < sFrame.Height; y += 2)
        for (int x = 0; x < sFrame.Width; x += 2) {
            const glm::ivec3 c = glm::ivec3(glm::vec3(sFrame.PixelAt(x, y)) * 15.0f + 0.5f);
            colours.insert(c.r << 8 | c.g << 4 | c.b);
        }
    EXPECT_GE(colours.size(), 40u);
    // Not the clear colour alone, not black: the sky's blue at most covers a corner.
    const glm::vec3 sky = Palette("#6EC6FF");
    EXPECT_LT(Share([&](const glm::vec3& p) { return IsShadeOf(p, sky, 4.0f, 0.8f, 1.2f); }), 0.3);
    EXPECT_LT(Share([](const glm::vec3& p) { return glm::length(p) < 0.05f; }), 0.05);
}

TEST_F(AirportRenderTest, TiledFloorCoversMuchOfTheFrame) {
    const glm::vec3 tile = Palette("#F3F4F6"), joint = Palette("#E4E8EE");
    const double floor = Share([&](const glm::vec3& p) {
        return IsShadeOf(p, tile, 2.0f, 0.85f, 1.1f) || IsShadeOf(p, joint, 2.0f, 0.85f, 1.1f);
    });
    EXPECT_GT(floor, 0.25) << "the floor's tiles are missing from the idle view";
}

TEST_F(AirportRenderTest, PassengersOfBothLooksAreInView) {
    ASSERT_GT(sPassengers, 0) << "no passenger walks the airport after " << FrameCount << " frames";
    // A passenger stands about 40 pixels tall from the idle camera: each look covers some
    // hundreds of pixels when several walk, more than the stray pixels of other colours.
    const int pixels = sFrame.Width * sFrame.Height;
    const double shirt = Share([&](const glm::vec3& p) { return IsShadeOf(p, Palette("#F4A261"), 2.5f, 0.6f, 1.25f); });
    const double dress = Share([&](const glm::vec3& p) { return IsShadeOf(p, Palette("#E76F51"), 2.5f, 0.6f, 1.25f); });
    EXPECT_GT(shirt * pixels, 60.0) << "shirt-coloured pixels: " << shirt * pixels;
    EXPECT_GT(dress * pixels, 60.0) << "dress-coloured pixels: " << dress * pixels;
}

} // namespace
