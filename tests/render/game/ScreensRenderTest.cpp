#include <gtest/gtest.h>

#include "tests/render/game/GameRenderFixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/airport/ActivePassengerCounter.h"
#include "game/core/GameManager.h"
#include "game/save/RewardManager.h"
#include "game/ui/CustomButton.h"
#include "game/ui/HudPanel.h"
#include "game/ui/IdlePassengerInfoPanel.h"
#include "game/ui/LevelFinishedPanel.h"
#include "game/ui/MainMenuPanel.h"
#include "game/ui/UIManager.h"
#include "game/tutorial/TutorialPanel.h"

namespace {

using namespace engine;
using game::Panels;

// The game's screens drawn over the 3D scene with real GL (SDL's offscreen driver), each
// brought up the way the game brings it up, and read back: the panel is drawn, and every
// label of it stands out from what lies behind it.
class ScreensRenderTest : public render::GameRenderFixture {
protected:
    game::GameManager& Build(game::GameMode mode) {
        scene = std::make_unique<Scene>("scnGame");
        content::GameSceneOptions options;
        options.StartGameMode = mode;
        built = content::BuildGameScene(*scene, options);
        EXPECT_TRUE(built.Ok) << built.Error;
        return *built.GameManager;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::BeginFrame();
            scene->RunFrame();
        }
    }
    // A finger's tap on the centre of a button as it is drawn.
    void Tap(const Component& button) {
        const glm::vec2 at = button.GetComponent<RectTransform>()->ScreenRect().Center();
        Input::FeedTouch(1, TouchAction::Down, at);
        Frames(1);
        Input::FeedTouch(1, TouchAction::Up, at);
        Frames(1);
    }
    // Starts play as a player does: the menu's play button (and the tutorial's on the first
    // play of a fresh profile), then the countdown.
    void PressPlay() {
        Tap(*Screen<game::MainMenuPanel>(Panels::MainMenu).ButtonPlay);
        auto& tutorial = Screen<game::TutorialPanel>(Panels::Tutorial);
        if (tutorial.IsShown() && tutorial.GetGameObject().ActiveInHierarchy()) {
            Frames(60); // the cards and the play button slide in
            Tap(*tutorial.ButtonPlay);
            Frames(50); // the slide back, then the game starts
        }
    }
    void Play() {
        PressPlay();
        Frames(4 * 46); // the countdown
    }
    template <class T>
    T& Screen(Panels slot) {
        return *built.GameManager->UIManager->GetPanel<T>(slot);
    }
    Bitmap Capture(const std::string& name) {
        Bitmap frame = scene->GetSystem<Renderer>().CaptureFrame();
        const std::string path = (std::filesystem::temp_directory_path() / ("skyport_screen_" + name + ".png")).string();
        if (frame.SavePng(path)) std::printf("%s: %s\n", name.c_str(), path.c_str());
        return frame;
    }

    static float Luminance(const glm::vec4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

    // The label's letters against what is around them: within its box on the screen, the
    // brightest and the darkest pixels (the top and bottom 2 %, so that a short number in
    // a wide box counts) differ by at least `contrast` in luminance. White letters with a dark rim over a light scene, and white or coloured
    // letters on a dark card, both pass; text lost in the background does not.
    static void ExpectReadable(const Bitmap& frame, const UIText* label, float contrast = 0.45f) {
        ASSERT_NE(label, nullptr);
        SCOPED_TRACE("label " + label->GetGameObject().Name() + " \"" + label->Text + "\"");
        ASSERT_TRUE(label->GetGameObject().ActiveInHierarchy());
        const Rect box = label->GetRectTransform().ScreenRect();
        std::vector<float> lum;
        for (int y = static_cast<int>(box.Min.y); y < static_cast<int>(box.Max.y); ++y)
            for (int x = static_cast<int>(box.Min.x); x < static_cast<int>(box.Max.x); ++x)
                if (x >= 0 && x < frame.Width && y >= 0 && y < frame.Height)
                    lum.push_back(Luminance(frame.PixelAt(x, frame.Height - 1 - y)));
        ASSERT_GT(lum.size(), 50u) << "the label is on the screen";
        std::sort(lum.begin(), lum.end());
        const float dark = lum[lum.size() / 50], bright = lum[lum.size() * 49 / 50];
        EXPECT_GE(bright - dark, contrast) << "bright " << bright << ", dark " << dark;
    }

    // The middle of a card is the panel colour (a dark navy), whatever the scene behind.
    static void ExpectCard(const Bitmap& frame, const Component& card, glm::vec2 at) {
        const Rect box = card.GetComponent<RectTransform>()->ScreenRect();
        const glm::vec2 p = box.Min + (box.Max - box.Min) * at;
        const glm::vec4 c = frame.PixelAt(static_cast<int>(p.x), frame.Height - 1 - static_cast<int>(p.y));
        EXPECT_LT(Luminance(c), 0.2f) << "card colour at " << p.x << ", " << p.y;
        EXPECT_GT(c.b, c.r) << "a navy card";
    }

    content::GameSceneResult built;
};

TEST_F(ScreensRenderTest, TheMainMenuAndTheAirportHud) {
    Build(game::GameMode::Idle);
    Frames(3);
    const Bitmap menuFrame = Capture("menu");
    auto& menu = Screen<game::MainMenuPanel>(Panels::MainMenu);
    ExpectReadable(menuFrame, menu.TextPlayButton.Get());
    ExpectReadable(menuFrame, menu.LevelNumber.Get());
    ExpectReadable(menuFrame, menu.CoinCount.Get());
    // The play button is drawn in the primary colour (#FFB703) below its label.
    const Rect play = menu.ButtonPlay->GetComponent<RectTransform>()->ScreenRect();
    const glm::vec4 button = menuFrame.PixelAt(static_cast<int>(play.Center().x), menuFrame.Height - 1 - static_cast<int>(play.Min.y + 8));
    EXPECT_GT(button.r, 0.9f);
    EXPECT_LT(button.b, 0.2f);

    // A fresh profile's first play: the tutorial's cards over the darkened airport.
    Tap(*menu.ButtonPlay);
    Frames(60);
    auto& tutorial = Screen<game::TutorialPanel>(Panels::Tutorial);
    ASSERT_TRUE(tutorial.IsShown());
    const Bitmap cards = Capture("tutorial");
    for (const char* line : {"Step1Line", "Step2Line", "Step3Line"})
        ExpectReadable(cards, scene->Find(line)->GetComponent<UIText>());
    ExpectReadable(cards, tutorial.ButtonPlay->ChildText(), 0.4f);
    Tap(*tutorial.ButtonPlay);
    Frames(50 + 4 * 46);
    const Bitmap hudFrame = Capture("hud_idle");
    auto& hud = Screen<game::HudPanel>(Panels::Hud);
    ExpectReadable(hudFrame, hud.CoinCount.Get());
    ExpectReadable(hudFrame, hud.ActivePassengerCounter->PassencerCounterText.Get());
    ExpectReadable(hudFrame, hud.ButtonExitIdle->ChildText(), 0.4f);
    EXPECT_FALSE(hud.LevelNumberGroup->ActiveSelf()) << "no level label in the airport";
    EXPECT_FALSE(menu.TextPlayButton->GetGameObject().ActiveInHierarchy() && menu.IsShown()) << "the menu is gone";
}

TEST_F(ScreensRenderTest, TheCountdownAndTheRunnerHud) {
    Build(game::GameMode::Runner);
    Frames(60); // the camera settles on the runner
    PressPlay();
    Frames(8);
    const Bitmap countdown = Capture("countdown");
    const UIText* label = scene->Find("CountdownText")->GetComponent<UIText>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text, "3");
    ExpectReadable(countdown, label);

    Frames(240);
    const Bitmap frame = Capture("hud_runner");
    auto& hud = Screen<game::HudPanel>(Panels::Hud);
    ExpectReadable(frame, hud.LevelNumber.Get());
    ExpectReadable(frame, hud.RunnerPassengerCounterText.Get());
    EXPECT_FALSE(hud.CoinCountGroup->ActiveSelf()) << "no coin pill in the runner";
}

TEST_F(ScreensRenderTest, TheFinishPanelInBothViewsAndThePassengerInfo) {
    game::GameManager& hub = Build(game::GameMode::Runner);
    Frames(60);
    Play();
    auto& finish = Screen<game::LevelFinishedPanel>(Panels::Finish);

    // A failed run: the fail view, then replay to the menu.
    hub.LevelFailed();
    Frames(62); // the panel opens a second later
    ASSERT_TRUE(finish.IsShown());
    const Bitmap fail = Capture("finish_fail");
    const UIText* title = scene->Find("FailTitle")->GetComponent<UIText>();
    ExpectReadable(fail, title, 0.2f);
    const Rect t = title->GetRectTransform().ScreenRect();
    int red = 0; // the title's letters are the fail red, #EB5757
    for (int y = static_cast<int>(t.Min.y); y < static_cast<int>(t.Max.y); ++y)
        for (int x = static_cast<int>(t.Min.x); x < static_cast<int>(t.Max.x); ++x) {
            const glm::vec4 c = fail.PixelAt(x, fail.Height - 1 - y);
            red += c.r > 0.8f && c.g < 0.45f && c.b < 0.45f;
        }
    EXPECT_GT(red, 50);
    ExpectReadable(fail, finish.ButtonReplay->ChildText(), 0.3f);
    Tap(*finish.ButtonReplay);
    EXPECT_FALSE(finish.IsShown());

    // A completed run: the success view.
    Play();
    hub.RewardManager->PassengerCount = 12;
    hub.LevelCompleted();
    Frames(62);
    ASSERT_TRUE(finish.IsShown());
    const Bitmap success = Capture("finish_success");
    ExpectCard(success, *finish.SuccessCanvas, {0.03f, 0.5f});
    for (const UIText* label : {finish.PassengerCountText.Get(), finish.MultiplierCountText.Get(),
             finish.TotalPassengerCountText.Get(), finish.RemainingPassengerCountText.Get()})
        ExpectReadable(success, label, 0.3f);
    ExpectReadable(success, finish.ButtonContinue->ChildText(), 0.4f);

    // Continue: the airport with what it earned meanwhile.
    hub.RewardManager->IdleMoneyCount = 340.0f;
    hub.RewardManager->ServedPassengersCount = 12;
    Tap(*finish.ButtonContinue);
    auto& info = Screen<game::IdlePassengerInfoPanel>(Panels::IdlePassengerInfo);
    ASSERT_TRUE(info.IsShown() && info.GetGameObject().ActiveInHierarchy());
    Frames(60); // the camera moves to the airport
    const Bitmap away = Capture("passenger_info");
    EXPECT_EQ(info.TotalMoneyText->Text, "$340");
    ExpectReadable(away, info.PassengerServedText.Get());
    ExpectReadable(away, info.TotalMoneyText.Get(), 0.3f);
    ExpectReadable(away, info.ButtonContinue->ChildText(), 0.4f);
}

} // namespace
