/*
 * Checks when the menu's play button leads to the tutorial and when it starts the game directly,
 * counting starts through the hub's start event. The first test taps through the whole path with
 * real waits. The parameterized one calls the menu's handler itself and expects the tutorial to
 * stay unshown.
 */
#include <gtest/gtest.h>

#include "game/save/JsonConverter.h"
#include "tests/game/tutorial/TutorialScene.h"

namespace game::testing {
namespace {

struct StartCounter {
    // The handler captures this, so the counter must stay where it was built. Starts is declared
    // before Subscription so that it is set before the handler exists.
    explicit StartCounter(game::GameManager& hub) : Subscription(hub.OnStartGame.Subscribe([this] { ++Starts; })) {}
    int Starts = 0;
    engine::Subscription Subscription;
};

TEST(TutorialFlowTest, TheFirstPlayOfANewProfileGoesThroughTheTutorialAndLaterOnesDoNot) {
    TutorialScene ui;
    ui.Start();
    ui.SetLevel(1);
    StartCounter counter(ui.Hub);

    ui.Tap(UiScene::CentreOf(*ui.Menu->ButtonPlay));
    EXPECT_EQ(counter.Starts, 0);
    EXPECT_TRUE(UiScene::Shown(*ui.Tutorial));
    EXPECT_FALSE(ui.Menu->IsShown());

    ui.Seconds(1.0f);
    ui.Tap(UiScene::CentreOf(*ui.Tutorial->ButtonPlay));
    ui.Seconds(1.0f);
    EXPECT_EQ(counter.Starts, 1);
    EXPECT_FALSE(UiScene::Shown(*ui.Tutorial));

    // Back at the menu, still on level 1: play starts the game at once.
    ui.Hub.ResetToMainMenu();
    ui.Frames(2);
    ui.Tap(UiScene::CentreOf(*ui.Menu->ButtonPlay));
    EXPECT_EQ(counter.Starts, 2);
    EXPECT_FALSE(UiScene::Shown(*ui.Tutorial));
}

struct ProfileCase {
    const char* Name;
    int Level;
    bool Seen;
};

class TutorialSkipTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(TutorialSkipTest, PlayStartsTheGameAtOnce) {
    TutorialScene ui;
    ui.Start();
    ui.SetLevel(GetParam().Level);
    ui.Record().TutorialBooleans.isTutStarted = GetParam().Seen;
    StartCounter counter(ui.Hub);
    ui.Menu->OnButtonClickedPlay();
    EXPECT_EQ(counter.Starts, 1);
    EXPECT_FALSE(ui.Tutorial->WasShown());
    EXPECT_FALSE(ui.Menu->IsShown());
}

// Either condition alone skips the tutorial: a set flag on level 1, or level 2 with the flag
// unset.
INSTANTIATE_TEST_SUITE_P(Profiles, TutorialSkipTest,
    ::testing::Values(ProfileCase{"SeenOnLevelOne", 1, true}, ProfileCase{"NotSeenButPastLevelOne", 2, false}),
    [](const ::testing::TestParamInfo<ProfileCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace game::testing
