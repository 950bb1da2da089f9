#include <gtest/gtest.h>

#include "tests/render/game/GameRenderFixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include "content/play/Autoplay.h"
#include "content/GameScene.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/platform/MemoryAnalytics.h"
#include "engine/platform/MemoryHaptics.h"
#include "engine/platform/MemorySettings.h"
#include "engine/platform/Services.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/core/Enums.h"
#include "game/core/GameManager.h"
#include "game/runner/Player.h"
#include "game/save/PlayerManager.h"

namespace {

using namespace engine;

// The whole game as the executable builds it, in runner mode on in-memory settings,
// drawn with real GL through SDL's offscreen driver, played by the autoplay bot.
class GameFrameTest : public render::GameRenderFixture {
protected:
    // Sky: bluer than it is red, bright.
    static bool IsSky(const glm::vec4& c) { return c.b > 0.85f && c.b > c.r + 0.08f && c.g > 0.65f; }
    // Track floor, lane stripes and edges: greys with a touch of blue, never saturated.
    static bool IsTrack(const glm::vec4& c) {
        const float lo = std::min({c.r, c.g, c.b}), hi = std::max({c.r, c.g, c.b});
        return lo > 0.35f && hi - lo < 0.2f && c.b >= c.r - 0.02f;
    }
    // The character's uniform, #2F80ED, under any light the scene gives it.
    static bool IsUniform(const glm::vec4& c) {
        return c.b > 0.55f && c.r < 0.35f && c.b > c.g + 0.2f && c.g > c.r + 0.15f;
    }
};

TEST_F(GameFrameTest, TheRunnerAfterFiveSecondsOfPlayShowsSkyTrackAndCharacter) {
    scene = std::make_unique<Scene>("scnGame");
    content::GameSceneOptions options;
    options.StartGameMode = game::GameMode::Runner;
    const content::GameSceneResult built = content::BuildGameScene(*scene, options);
    ASSERT_TRUE(built.Ok) << built.Error;
    content::Autoplay bot(*built.GameManager);
    for (int frame = 0; frame < 300; ++frame) {
        bot.BeforeFrame();
        Input::BeginFrame();
        scene->RunFrame();
    }
    game::Player* runner = built.GameManager->PlayerManager->CurrentPlayer.Get();
    ASSERT_NE(runner, nullptr);
    ASSERT_GT(runner->GetTransform().Position().z, 5.0f) << "the bot has been running";

    const Bitmap frame = scene->GetSystem<Renderer>().CaptureFrame();
    ASSERT_EQ(frame.Width, 540);
    ASSERT_EQ(frame.Height, 960);
    const std::string path = (std::filesystem::temp_directory_path() / "skyport_game_frame.png").string();
    if (frame.SavePng(path)) std::printf("frame: %s\n", path.c_str());

    std::set<std::uint32_t> colours;
    for (int y = 0; y < frame.Height; y += 8)
        for (int x = 0; x < frame.Width; x += 8) {
            const std::size_t i = (static_cast<std::size_t>(y) * frame.Width + x) * 4;
            colours.insert(frame.Pixels[i] | frame.Pixels[i + 1] << 8 | frame.Pixels[i + 2] << 16);
        }
    EXPECT_GT(colours.size(), 50u) << "a drawn scene, not one flat colour";

    // The top of the screen is sky from edge to edge.
    for (int x = 4; x < frame.Width; x += 16)
        EXPECT_TRUE(IsSky(frame.PixelAt(x, 4))) << "top row at x " << x;

    // The middle of the lower half is mostly track, running towards the horizon.
    int track = 0, sampled = 0;
    for (int y = 720; y < 940; y += 6)
        for (int x = 150; x < 390; x += 6) {
            ++sampled;
            track += IsTrack(frame.PixelAt(x, y));
        }
    EXPECT_GT(track, sampled / 2) << track << " of " << sampled << " samples are track";

    // The character's blue uniform stands where the camera sees the character's chest,
    // in the lower middle of the screen.
    Camera* camera = Camera::Main(*scene);
    ASSERT_NE(camera, nullptr);
    const glm::vec3 chest = camera->WorldToScreenPoint(runner->GetTransform().Position() + glm::vec3(0.0f, 1.2f, 0.0f));
    EXPECT_GT(chest.y, 0.0f);
    EXPECT_LT(chest.y, frame.Height * 0.5f) << "the character is in the lower half";
    EXPECT_GT(chest.x, frame.Width * 0.25f);
    EXPECT_LT(chest.x, frame.Width * 0.75f);
    int uniform = 0;
    for (int dy = -20; dy <= 20; dy += 2)
        for (int dx = -20; dx <= 20; dx += 2) {
            const int x = static_cast<int>(chest.x) + dx, y = frame.Height - 1 - static_cast<int>(chest.y) + dy;
            if (x >= 0 && x < frame.Width && y >= 0 && y < frame.Height) uniform += IsUniform(frame.PixelAt(x, y));
        }
    EXPECT_GT(uniform, 20) << "blue uniform pixels around the chest at " << chest.x << ", " << chest.y;
}

} // namespace
