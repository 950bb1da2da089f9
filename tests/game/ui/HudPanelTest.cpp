/*
 * Exercises the in-game HUD inside a full UI scene: which groups each game mode shows, the
 * purchase of a new airport, the swipe and tapping guides, and the exit button. Actions go in
 * through taps or through the hub's mode event, and results are read from the HUD, the player and
 * the clicker. The scene is started and then put into play before the HUD is checked. Several
 * checks also tell whether a press was taken by a button or reached the touch surface behind it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/game/ui/UiScene.h"

namespace game::testing {
namespace {

// Which guides of the HUD are showing, by GuideTypes index.
std::vector<int> ShownGuides(const game::HudPanel& hud) {
    std::vector<int> shown;
    // Returns the indices in ascending order, so a test can compare the whole list and also catch
    // a guide that should be hidden.
    for (std::size_t i = 0; i < hud.SwipeGuides.size(); ++i)
        if (hud.SwipeGuides[i]->ActiveSelf()) shown.push_back(static_cast<int>(i));
    return shown;
}

TEST(HudPanelTest, TheLayoutFollowsTheGameModeAndTheExitButtonComesBackOnlyByItsOwnWays) {
    UiScene ui;
    ui.Start();
    ui.Play(); // the scene starts in idle mode
    struct Step {
        const char* name;
        std::function<void()> action;
        bool exitIdle, counter, runnerCounter, levelNumber, coins, newAirport;
    };
    // The rows run in order on one scene, each starting from the state the previous one left.
    // Returning to idle mode brings back the coins and the new airport button but not the exit
    // button, which reappears only after the summary's continue.
    const Step steps[] = {
        {"idle at start", [] {}, true, true, false, false, true, true},
        {"to runner", [&] { ui.Hub.GameModeChanged(GameMode::Runner); }, false, false, true, true, false, false},
        {"back to idle", [&] { ui.Hub.GameModeChanged(GameMode::Idle); }, false, true, false, false, true, true},
        {"summary closed", [&] { ui.Info->OnClickedButtonContinue(); }, true, true, false, false, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.action();
        game::HudPanel& hud = *ui.Hud;
        EXPECT_EQ(UiScene::Active(hud.ButtonExitIdle), step.exitIdle);
        EXPECT_EQ(UiScene::Active(hud.ActivePassengerCounter), step.counter);
        EXPECT_EQ(UiScene::Active(hud.RunnerPassengerCounterGroup), step.runnerCounter);
        EXPECT_EQ(UiScene::Active(hud.LevelNumberGroup), step.levelNumber);
        EXPECT_EQ(UiScene::Active(hud.CoinCountGroup), step.coins);
        EXPECT_EQ(UiScene::Active(hud.ButtonNewAirport), step.newAirport);
    }
}

TEST(HudPanelTest, TheNewAirportCostsHalfAMillionAndResetsTheAirportAndTheIdleUpgrades) {
    struct Case {
        float coins;
        bool pressable;
        float coinsAfter;
        UnitState lane1After;
        int xrayLevelAfter;
    };
    // One coin below the price and exactly the price. The first leaves everything as it was, while
    // the second spends 500000 down to 0, locks lane 1 and returns the x-ray level from 4 to 1.
    const Case cases[] = {
        {499999.0f, false, 499999.0f, UnitState::Unlocked, 4},
        {500000.0f, true, 0.0f, UnitState::Locked, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        UiScene ui;
        ui.Start();
        ui.Idle(IdleIncrementalTypes::Xray).Level = 4;
        ui.Play();
        game::CustomButton& button = *ui.Hud->ButtonNewAirport;
        // With an empty purse the button is dead from the start, before any coin change.
        EXPECT_FALSE(button.IsInteractable());
        // A tap on the dead button must change nothing, so the balance stays at 0.
        ui.Tap(UiScene::CentreOf(button));
        EXPECT_EQ(ui.Player().GetTotalCoinCount(), 0.0f);

        ui.Player().CoinCountUpdated(c.coins);
        EXPECT_EQ(button.IsInteractable(), c.pressable);

        ui.Tap(UiScene::CentreOf(button));
        EXPECT_EQ(ui.Player().GetTotalCoinCount(), c.coinsAfter);
        EXPECT_EQ(ui.Lane1->GetUnitState(), c.lane1After);
        // Lane 0 is unlocked in both cases, so the reset does not lock it.
        EXPECT_EQ(ui.Lane0->GetUnitState(), UnitState::Unlocked);
        EXPECT_EQ(ui.Idle(IdleIncrementalTypes::Xray).Level, c.xrayLevelAfter);
        // Holds in both cases: either the balance was one coin short all along, or the purchase
        // has just emptied it.
        EXPECT_FALSE(button.IsInteractable());
        EXPECT_FALSE(ui.Clicker().isClicked) << "the button took the press, not the touch surface";
    }
}

TEST(HudPanelTest, TheTappingGuideShowsOnceARunAndAPressOnTheSurfaceClosesItAndBoosts) {
    UiScene ui;
    ui.Start();
    ui.Play();
    // Index 4 is the tapping guide, and index 0 further down is the one shown on entering runner
    // mode.
    EXPECT_EQ(ShownGuides(*ui.Hud), (std::vector<int>{4}));
    EXPECT_TRUE(ui.Hud->ClickGuidePlayed());

    ui.Tap(UiScene::FreeSpot());
    EXPECT_TRUE(ShownGuides(*ui.Hud).empty());
    EXPECT_TRUE(ui.Clicker().isClicked);

    ui.Hub.GameModeChanged(GameMode::Runner);
    EXPECT_EQ(ShownGuides(*ui.Hud), (std::vector<int>{0}));
    ui.Hub.GameModeChanged(GameMode::Idle);
    EXPECT_TRUE(ShownGuides(*ui.Hud).empty());
    ui.Hub.ResetToMainMenu();
    // A second play in the same run must not bring the tapping guide back.
    ui.Play();
    EXPECT_TRUE(ShownGuides(*ui.Hud).empty());
}

TEST(HudPanelTest, APressWhileInputIsNotAcceptedIsIgnoredWhileItsReleaseStillReachesTheInput) {
    UiScene ui;
    ui.Start();
    ui.Play();
    ui.Input().Interactable = false;
    int ends = 0;
    auto onEnd = ui.Input().OnTouchEnd.Subscribe([&](const glm::vec3&) { ++ends; });

    // The refused press leaves the guide open, gives no boost and registers no touch. The release
    // must still raise the end event once, even though no touch was begun.
    ui.Press(UiScene::FreeSpot());
    EXPECT_EQ(ShownGuides(*ui.Hud), (std::vector<int>{4}));
    EXPECT_FALSE(ui.Clicker().isClicked);
    EXPECT_FALSE(ui.Input().HasAnyTouch());
    ui.Release(UiScene::FreeSpot());
    EXPECT_EQ(ends, 1);
}

TEST(HudPanelTest, ExitIdleSwitchesToTheRunnerAndReturnsToTheMenu) {
    UiScene ui;
    ui.Start();
    ui.Play();
    std::vector<GameMode> modes;
    auto onMode = ui.Hub.OnGameModeChanged.Subscribe([&](GameMode m) { modes.push_back(m); });

    ui.Tap(UiScene::CentreOf(*ui.Hud->ButtonExitIdle));
    // The list comparison also proves that the mode changed exactly once.
    EXPECT_EQ(modes, (std::vector<GameMode>{GameMode::Runner}));
    EXPECT_EQ(ui.Player().CurrentGameMode, GameMode::Runner);
    EXPECT_FALSE(UiScene::Active(ui.Hud->ButtonExitIdle));
    EXPECT_FALSE(UiScene::Shown(*ui.Hud));
    EXPECT_TRUE(UiScene::Shown(*ui.Menu));
}

TEST(HudPanelTest, TheLabelsShowTheShortenedBalanceAndTheRunnersCollectedPassengers) {
    UiScene ui;
    ui.Player().CurrentGameMode = GameMode::Runner;
    ui.Start();
    ui.Play();
    // Shortened labels drop an empty decimal but keep a needed one: 2000000 reads 2M, and 1500
    // reads 1.5K.
    ui.Player().CoinCountUpdated(2000000.0f);
    EXPECT_EQ(ui.Hud->CoinCount->Text, "2M");
    ui.Player().PassengerCountChanged(1500);
    EXPECT_EQ(ui.Hud->RunnerPassengerCounterText->Text, "1.5K");
}

} // namespace
} // namespace game::testing
