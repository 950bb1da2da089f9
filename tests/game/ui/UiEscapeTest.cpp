#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "tests/game/ui/UiScene.h"

namespace game::testing {
namespace {

// Escape (a phone's back key) as the player presses it: a key fed to the engine's input
// and seen by the UI manager in the next frame.
class UiEscapeTest : public ::testing::Test {
protected:
    UiEscapeTest() { mUi.Start(); }

    void PressEscape() {
        engine::Input::FeedKey(engine::Key::Escape, true);
        engine::Input::BeginFrame();
        mUi.Scene.RunFrame();
        engine::Input::FeedKey(engine::Key::Escape, false);
        engine::Input::BeginFrame();
        mUi.Scene.RunFrame();
    }
    // The game's play has begun: the menu is gone and the HUD is up.
    void Playing() {
        mUi.Menu->HidePanel();
        mUi.Hud->ShowPanel();
    }

    UiScene mUi;
};

TEST_F(UiEscapeTest, OnTheMenuEscapeSlidesTheSettingsBarOutAndBackIn) {
    ASSERT_TRUE(UiScene::Shown(*mUi.Menu));
    ASSERT_FALSE(mUi.Bar->isOn);
    PressEscape();
    EXPECT_TRUE(mUi.Bar->isOn);
    EXPECT_FALSE(UiScene::Shown(*mUi.SettingsScreen)) << "the menu has its own settings";
    PressEscape();
    EXPECT_FALSE(mUi.Bar->isOn);
    EXPECT_TRUE(UiScene::Shown(*mUi.Menu)) << "Escape never leaves the menu";
}

TEST_F(UiEscapeTest, WhilePlayingEscapeOpensTheSettingsScreenAndClosesItAgain) {
    Playing();
    PressEscape();
    EXPECT_TRUE(UiScene::Shown(*mUi.SettingsScreen));
    EXPECT_TRUE(UiScene::Shown(*mUi.Hud));
    PressEscape();
    EXPECT_FALSE(UiScene::Shown(*mUi.SettingsScreen));
    EXPECT_FALSE(mUi.Bar->isOn);
}

TEST_F(UiEscapeTest, ThePassengerSummaryIsCollectedAndClosedFirst) {
    mUi.Info->ShowPanel();
    mUi.Hud->ButtonExitIdle->GetGameObject().SetActive(false); // away until the summary is collected
    PressEscape();
    EXPECT_FALSE(UiScene::Shown(*mUi.Info));
    EXPECT_TRUE(UiScene::Active(mUi.Hud->ButtonExitIdle)) << "closed the way its continue button closes it";
    EXPECT_FALSE(mUi.Bar->isOn) << "one press closes one thing";
    PressEscape();
    EXPECT_TRUE(mUi.Bar->isOn);
}

TEST_F(UiEscapeTest, ACardWaitingForItsOwnButtonsIsLeftAlone) {
    Playing();
    mUi.Finish->UIPanel::ShowPanel();
    PressEscape();
    EXPECT_FALSE(UiScene::Shown(*mUi.SettingsScreen)) << "no settings hidden under the finish card";
    EXPECT_TRUE(UiScene::Shown(*mUi.Finish));
}

} // namespace
} // namespace game::testing
