#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/debug/ImGuiDebugPanel.h"
#include "engine/input/Screen.h"
#include "engine/platform/DebugPanel.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "tests/render/OffscreenSuite.h"

namespace {

using namespace engine;

// The debug options panel's Dear ImGui view on a real window (SDL's offscreen driver):
// a plain-coloured scene, the view attached to it, events handed to the window's raw hook
// as the window's event pump hands them.
class DebugPanelRenderTest : public rendertest::OffscreenSuite<DebugPanelRenderTest> {
protected:
    static constexpr glm::vec4 Background{0.2f, 0.6f, 0.3f, 1.0f};

    void SetUp() override {
        if (!sWindow) GTEST_SKIP() << NoContext;
        Camera& camera = StartScene("Debug");
        camera.ClearFlags = CameraClearFlags::SolidColor;
        camera.BackgroundColor = Background;
        view = std::make_unique<ImGuiDebugPanel>(*sWindow);
        view->Attach(*scene);
        Panel().AddAction("Game Settings", "Add10000Coin", [this] { ++presses; });
    }
    void TearDown() override {
        view.reset();
        scene.reset();
        Panel().Stop();
    }

    static DebugPanel& Panel() { return DebugPanel::Get(); }

    // True when the hook keeps the event from the game.
    bool Send(SDL_Event e) { return sWindow->RawEventHook && sWindow->RawEventHook(&e); }
    bool Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        return Send(e);
    }
    bool Press(int x, int y, Uint32 type = SDL_MOUSEBUTTONDOWN) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return Send(e);
    }
    // Share of the panel's corner of the picture (top-left quarter) not in the scene's colour.
    float CoveredShare() {
        const Bitmap frame = scene->GetSystem<Renderer>().CaptureFrame();
        int covered = 0, all = 0;
        for (int y = 0; y < frame.Height / 4; y += 4)
            for (int x = 0; x < frame.Width / 2; x += 4) {
                ++all;
                if (glm::length(frame.PixelAt(x, y) - Background) > 0.1f) ++covered;
            }
        return all ? static_cast<float>(covered) / static_cast<float>(all) : 0.0f;
    }

    std::unique_ptr<ImGuiDebugPanel> view;
    int presses = 0;
};

TEST_F(DebugPanelRenderTest, AnUnavailablePanelNeverShowsAndLeavesEveryEventToTheGame) {
    EXPECT_FALSE(Key(SDLK_F1));
    EXPECT_FALSE(Press(100, 100));
    scene->RunFrames(3);
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_FALSE(view->Initialised()) << "Dear ImGui is never set up for a panel that never starts";
    EXPECT_EQ(CoveredShare(), 0.0f);
}

TEST_F(DebugPanelRenderTest, F1OpensThePanelOverTheGameAndItsPressesStayWithIt) {
    Panel().Start();
    scene->RunFrame();
    EXPECT_EQ(CoveredShare(), 0.0f) << "closed until asked";

    EXPECT_TRUE(Key(SDLK_F1)) << "F1 is the panel's, not the game's";
    EXPECT_TRUE(Panel().IsOpen());
    scene->RunFrame();
    EXPECT_TRUE(view->Initialised());
    EXPECT_GT(CoveredShare(), 0.3f) << "the panel is drawn in the top-left of the picture";

    // A click on the panel's only entry, found from below (above it is its group's heading).
    const int x = Screen::Width() / 2;
    bool kept = false;
    for (int y = Screen::Height() / 2; y > 0 && presses == 0; y -= 6) {
        kept = Press(x, y);
        scene->RunFrame(); // the press seen by the panel
        Press(x, y, SDL_MOUSEBUTTONUP);
        scene->RunFrames(2); // released: the entry runs at the start of the next frame
    }
    EXPECT_EQ(presses, 1) << "the entry's action ran once";
    EXPECT_TRUE(kept) << "a press on the panel is kept from the game";
    EXPECT_FALSE(Press(x, Screen::Height() - 20)) << "a press beside the panel is the game's";
    EXPECT_FALSE(Press(x, Screen::Height() - 20, SDL_MOUSEBUTTONUP));

    EXPECT_TRUE(Key(SDLK_F1));
    EXPECT_FALSE(Panel().IsOpen());
    scene->RunFrame();
    EXPECT_EQ(CoveredShare(), 0.0f) << "closed again";
}

} // namespace
