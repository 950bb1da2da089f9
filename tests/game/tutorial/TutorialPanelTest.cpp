/*
 * Follows the tutorial panel's slide animation over simulated time: showing it, pressing play, and
 * showing it again in the middle of the way out. The scene is started before each test, and
 * positions are read from the cards, the button and the dark image after each wait. Waits add up
 * within a test, so changing one of them moves every later check on the timeline.
 */
#include <gtest/gtest.h>

#include "game/save/JsonConverter.h"
#include "tests/game/tutorial/TutorialScene.h"

namespace game::testing {
namespace {

// Counts start events for as long as it lives. The handler holds its address, so keep it a local
// that is not copied or moved.
struct StartCounter {
    explicit StartCounter(game::GameManager& hub) : Subscription(hub.OnStartGame.Subscribe([this] { ++Starts; })) {}
    int Starts = 0;
    engine::Subscription Subscription;
};

// Anchored y values before and after the slide. The first card, for example, travels from -1700 to
// 750, which is 2450 units.
constexpr float Start1 = -1700.0f, Start2 = -2355.0f, Start3 = -3000.0f, ButtonStart = -3500.0f;
constexpr float End1 = 750.0f, End2 = 100.0f, End3 = -550.0f, ButtonEnd = -1040.0f;

class TutorialPanelTest : public ::testing::Test {
protected:
    void SetUp() override { ui.Start(); }
    TutorialScene ui;
};

TEST_F(TutorialPanelTest, StartsHiddenWithEveryPieceAtItsStartingValue) {
    EXPECT_FALSE(UiScene::Shown(*ui.Tutorial));
    EXPECT_FALSE(ui.Tutorial->WasShown());
    EXPECT_FLOAT_EQ(ui.StepY(0), Start1);
    EXPECT_FLOAT_EQ(ui.StepY(1), Start2);
    EXPECT_FLOAT_EQ(ui.StepY(2), Start3);
    EXPECT_FLOAT_EQ(ui.ButtonY(), ButtonStart);
    EXPECT_FLOAT_EQ(ui.DarkAlpha(), 0.0f);
    EXPECT_NEAR(ui.Tutorial->FadeSequence().Duration(), 0.85f, 1e-4f);
}

TEST_F(TutorialPanelTest, ShowingSlidesTheCardsInOneAfterAnotherThenTheButton) {
    ui.Tutorial->ShowPanel();
    EXPECT_TRUE(UiScene::Shown(*ui.Tutorial));
    EXPECT_TRUE(ui.Tutorial->WasShown());

    // 0.05 s: only the first card has left.
    ui.Seconds(0.05f);
    EXPECT_GT(ui.StepY(0), Start1);
    EXPECT_FLOAT_EQ(ui.StepY(1), Start2);
    EXPECT_FLOAT_EQ(ui.DarkAlpha(), 0.0f);

    // 0.25 s: the second card and the background are on their way, the third waits.
    ui.Seconds(0.2f);
    EXPECT_GT(ui.StepY(1), Start2);
    EXPECT_GT(ui.DarkAlpha(), 0.0f);
    EXPECT_LT(ui.DarkAlpha(), 0.6f);
    EXPECT_FLOAT_EQ(ui.StepY(2), Start3);
    EXPECT_FLOAT_EQ(ui.ButtonY(), ButtonStart);

    // 0.5 s: the first card has arrived, the button has left.
    ui.Seconds(0.25f);
    EXPECT_FLOAT_EQ(ui.StepY(0), End1);
    EXPECT_GT(ui.ButtonY(), ButtonStart);
    EXPECT_LT(ui.ButtonY(), ButtonEnd);

    // The waits now total 0.9 s, just past the 0.85 s sequence, so every piece must stand at its
    // end value.
    ui.Seconds(0.4f);
    EXPECT_FLOAT_EQ(ui.StepY(1), End2);
    EXPECT_FLOAT_EQ(ui.StepY(2), End3);
    EXPECT_FLOAT_EQ(ui.ButtonY(), ButtonEnd);
    EXPECT_NEAR(ui.DarkAlpha(), 0.6f, 1e-5f);

    // A second showing leaves everything in place.
    ui.Tutorial->ShowPanel();
    ui.Frames(3);
    EXPECT_FLOAT_EQ(ui.StepY(0), End1);
    EXPECT_FLOAT_EQ(ui.StepY(2), End3);
    EXPECT_FLOAT_EQ(ui.ButtonY(), ButtonEnd);
}

TEST_F(TutorialPanelTest, PlayReversesTheSlideAndStartsTheGameOnceAfterItsDelay) {
    StartCounter counter(ui.Hub);
    ui.Tutorial->ShowPanel();
    ui.Seconds(1.0f);

    ui.Tap(UiScene::CentreOf(*ui.Tutorial->ButtonPlay));
    ui.Tutorial->OnButtonClickedPlay(); // a second press while it slides away
    // Still short of the 0.85 s sequence: the cards are moving back, the panel is visible and the
    // start is pending. The next 0.15 s completes it.
    ui.Seconds(0.7f);
    EXPECT_EQ(counter.Starts, 0);
    EXPECT_TRUE(UiScene::Shown(*ui.Tutorial));
    EXPECT_LT(ui.StepY(0), End1);

    ui.Seconds(0.15f);
    EXPECT_EQ(counter.Starts, 1);
    EXPECT_FALSE(UiScene::Shown(*ui.Tutorial));
    EXPECT_TRUE(UiScene::Shown(*ui.Hud));

    // The extra second gives the second press time to cause another start, which must not happen.
    ui.Seconds(1.0f);
    EXPECT_EQ(counter.Starts, 1);
    EXPECT_FLOAT_EQ(ui.StepY(0), Start1);
    EXPECT_FLOAT_EQ(ui.StepY(2), Start3);
    EXPECT_FLOAT_EQ(ui.ButtonY(), ButtonStart);
    EXPECT_FLOAT_EQ(ui.DarkAlpha(), 0.0f);
    // Seen, and saved: a reload of the record keeps it.
    ui.Store().LoadPlayerData();
    EXPECT_TRUE(ui.Record().TutorialBooleans.isTutStarted);
}

} // namespace
} // namespace game::testing

namespace game::testing {
namespace {

TEST_F(TutorialPanelTest, ShowingAgainWhileItSlidesAwayKeepsItAndStartsNothing) {
    StartCounter counter(ui.Hub);
    ui.Tutorial->ShowPanel();
    ui.Seconds(1.0f);
    ui.Tutorial->OnButtonClickedPlay();
    ui.Seconds(0.3f);
    ui.Tutorial->ShowPanel();
    // Far longer than the slide out takes, so a start left pending by the earlier press would have
    // been counted by now.
    ui.Seconds(1.5f);
    EXPECT_EQ(counter.Starts, 0);
    EXPECT_TRUE(UiScene::Shown(*ui.Tutorial));
    EXPECT_FLOAT_EQ(ui.StepY(0), End1);
    EXPECT_FLOAT_EQ(ui.ButtonY(), ButtonEnd);
}

} // namespace
} // namespace game::testing
