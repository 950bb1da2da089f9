/*
 * Checks the card that closes a runner level, and the summary that greets the player in idle mode
 * afterwards. The tests write figures straight into the reward and spawner objects, raise a hub
 * event such as LevelCompleted, step simulated time and then read labels, visibility and game
 * mode. Order matters: figures go in before the event that reads them, and the card must have
 * opened before its buttons are tapped. Both test suites share one fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/game/ui/UiScene.h"

namespace game::testing {
namespace {

// A runner level in play: the scene starts in runner mode and play has been pressed.
class LevelFinishedPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The mode is set before Start so that start-up already sees a runner level. It also makes
        // the later switch to Idle in the continue test a real change.
        mUi.Player().CurrentGameMode = GameMode::Runner;
        mUi.Start();
        mUi.Play();
    }
    static std::string Text(const engine::Ref<engine::UIText>& label) { return label->Text; }
    UiScene mUi;
    // Bound while the fixture is constructed, so it has to stay declared after mUi: members are
    // initialised in declaration order.
    game::LevelFinishedPanel& mFinish = *mUi.Finish;
};

TEST_F(LevelFinishedPanelTest, TheSuccessLabelsAreFilledAtOnceAndThePanelOpensASecondLater) {
    struct Case {
        int collected;
        float multiplier;
        const char* passengers;
        const char* multiplierText;
        const char* bonus;
        const char* total;
        const char* airport;
    };
    // The airport already holds 30 passengers (to come and inside).
    const Case cases[] = {
        {12, 1.5f, "12", "x1.5", "6", "18", "48"},
        {1234, 1.0f, "1.2K", "x1", "0", "1234", "1.3K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collected);
        mUi.Rewards().PassengerCount = c.collected;
        mUi.Rewards().Multiplier = c.multiplier;
        // Put back on each pass so that both rows start from the same 25 + 5 = 30 passengers,
        // whatever the previous completion did to the counters.
        mUi.Spawner().RemainingPassenger = 25;
        mUi.Spawner().PassengerInAirport = 5;
        mUi.Hub.LevelCompleted();

        EXPECT_EQ(Text(mFinish.PassengerCountText), c.passengers);
        EXPECT_EQ(Text(mFinish.MultiplierCountText), c.multiplierText);
        EXPECT_EQ(Text(mFinish.MultipliedPassengerCountText), c.bonus);
        EXPECT_EQ(Text(mFinish.TotalPassengerCountText), c.total);
        EXPECT_EQ(Text(mFinish.RemainingPassengerCountText), c.airport);
        EXPECT_EQ(mFinish.SuccessCanvas->Alpha, 1.0f);
        EXPECT_EQ(mFinish.FailCanvas->Alpha, 0.0f);
        EXPECT_FALSE(mFinish.FailCanvas->BlocksRaycasts);

        // The two steps bracket the delay: still closed at 0.9 seconds, open at 1.1.
        mUi.Seconds(0.9f);
        EXPECT_FALSE(UiScene::Shown(mFinish));
        mUi.Seconds(0.2f);
        EXPECT_TRUE(UiScene::Shown(mFinish));
        EXPECT_EQ(Text(mFinish.TextDiamondReward), c.passengers);
        EXPECT_TRUE(UiScene::Shown(*mUi.Hud)) << "the HUD stays under the finish panel";
        // Closes the card so that the next row's check at 0.9 seconds starts from a hidden panel.
        mFinish.HidePanel();
    }
}

TEST_F(LevelFinishedPanelTest, AfterAFailureTheRewardReadsZeroAndTheTotalTheWholeBalance) {
    mUi.Player().CoinCountUpdated(2500.0f);
    mUi.Rewards().PassengerCount = 12;
    // A completed level first leaves a reward of 12 on the panel, so the zero expected below shows
    // that failing resets it rather than that it was never set.
    mUi.Hub.LevelCompleted();
    mUi.Seconds(1.1f);
    mFinish.HidePanel();

    mUi.Hub.LevelFailed();
    EXPECT_EQ(mFinish.SuccessCanvas->Alpha, 0.0f);
    EXPECT_EQ(mFinish.FailCanvas->Alpha, 1.0f);
    mUi.Seconds(1.1f);
    EXPECT_TRUE(UiScene::Shown(mFinish));
    EXPECT_EQ(mFinish.DiamondReward(), 0);
    EXPECT_EQ(Text(mFinish.TextDiamondReward), "0");
    EXPECT_EQ(Text(mFinish.TextDiamondTotal), "2.5K");
}

TEST_F(LevelFinishedPanelTest, ContinueGoesToTheAirportWithItsSummary) {
    mUi.Rewards().PassengerCount = 4;
    mUi.Hub.LevelCompleted();
    // The tap goes to a screen position, so the one-second opening delay has to pass first.
    mUi.Seconds(1.1f);
    mUi.Tap(UiScene::CentreOf(*mFinish.ButtonContinue));
    EXPECT_FALSE(UiScene::Shown(mFinish));
    EXPECT_EQ(mUi.Player().CurrentGameMode, GameMode::Idle);
    EXPECT_TRUE(UiScene::Shown(*mUi.Info));
    EXPECT_TRUE(UiScene::Shown(*mUi.Hud));
    EXPECT_FALSE(UiScene::Active(mUi.Hud->ButtonExitIdle)) << "until the summary is closed";
}

TEST_F(LevelFinishedPanelTest, ReplayReturnsToTheMenu) {
    mUi.Hub.LevelFailed();
    mUi.Seconds(1.1f);
    mUi.Tap(UiScene::CentreOf(*mFinish.ButtonReplay));
    EXPECT_FALSE(UiScene::Shown(mFinish));
    EXPECT_FALSE(UiScene::Shown(*mUi.Hud));
    EXPECT_TRUE(UiScene::Shown(*mUi.Menu));
    EXPECT_EQ(mUi.Player().CurrentGameMode, GameMode::Runner);
}

// The idle summary, reached the way the game reaches it: a runner level, then idle mode.
using IdlePassengerInfoPanelTest = LevelFinishedPanelTest;

TEST_F(IdlePassengerInfoPanelTest, TheSummaryPaysOutAndBringsBackTheExitButtonEvenWithNothingEarned) {
    struct Case {
        int served;
        float money;
        const char* servedText;
        const char* moneyText;
    };
    const Case cases[] = {{0, 0.0f, "x0", "$0"}, {7, 1340.0f, "x7", "$1.3K"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.served);
        // Returning to runner mode makes the next switch to idle a real change. On the second pass
        // it also has to take away the exit button that the first pass brought back.
        mUi.Hub.GameModeChanged(GameMode::Runner);
        ASSERT_FALSE(UiScene::Active(mUi.Hud->ButtonExitIdle));
        mUi.Rewards().ServedPassengersCount = c.served;
        mUi.Rewards().IdleMoneyCount = c.money;
        // Read again on each pass because the payout is added to the running balance: the second
        // row expects 1340 on top of whatever is there.
        const float before = mUi.Player().GetTotalCoinCount();

        mUi.Hub.GameModeChanged(GameMode::Idle);
        ASSERT_TRUE(UiScene::Shown(*mUi.Info));
        EXPECT_EQ(Text(mUi.Info->PassengerServedText), c.servedText);
        EXPECT_EQ(Text(mUi.Info->TotalMoneyText), c.moneyText);

        mUi.Tap(UiScene::CentreOf(*mUi.Info->ButtonContinue));
        EXPECT_FALSE(UiScene::Shown(*mUi.Info));
        EXPECT_EQ(mUi.Player().GetTotalCoinCount(), before + c.money);
        // The earned money is cleared once paid, so the same sum can't be collected twice.
        EXPECT_EQ(mUi.Rewards().IdleMoneyCount, 0.0f);
        EXPECT_TRUE(UiScene::Active(mUi.Hud->ButtonExitIdle));
    }
}

} // namespace
} // namespace game::testing
