/*
 * Checks the idle upgrade panel by editing the upgrade records directly and then changing the coin
 * balance, which makes the buttons redraw from those records. Labels and stars are read at once,
 * while the progress bar and its marker are read after a short wait because they animate. Other
 * tests buy through real presses, tap the background of the panel and reset the airport. In the
 * scene's button list, index 0 is the x-ray upgrade and index 1 is ticketing, unless a test swaps
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "game/ui/PriceLabel.h"
#include "tests/game/ui/UpgradeScene.h"

namespace game::testing {
namespace {

// Counts the active star objects only and does not check which ones they are.
int ShownStars(const game::IdleIncrementalButton& button) {
    int shown = 0;
    for (const engine::Ref<engine::Image>& star : button.StarList) shown += star->GetGameObject().ActiveSelf() ? 1 : 0;
    return shown;
}

// The marker sits at the level count of the current star step, measured along the bar from its
// left end, so its x is compared with fractions of the bar width.
float MarkerX(const game::IdleIncrementalButton& button) { return button.NextUpgradePoint->AnchoredPosition.x; }
float MarkerScale(const game::IdleIncrementalButton& button) {
    return button.NextUpgradePoint->GetTransform().LocalScale().x;
}

// The x-ray upgrade of the fixture costs 40, then 20 more per level.
TEST(IdleIncrementalPanelTest, TheButtonShowsLevelPriceAndIncomeAndNothingToBuyAtTheLastLevel) {
    struct Case {
        int level;
        float coins;
        const char* price;
        const char* income;
        bool barShown;
        bool pressable;
        glm::vec4 priceColor;
    };
    // At level 9 the price is 40 + 8 * 20 = 200 and the income is 1 + 8 * 0.2 = 2.6. Level 9 of 10
    // can still be bought but has MAX as its next income. At level 10 the price is MAX too, the
    // bar is hidden and a million coins do not make the button pressable. With 39 coins the price
    // of 40 is one short.
    const Case cases[] = {
        {1, 1e6f, "40", "Income: $1 --> <color=green>$1.2</color>", true, true, game::PriceLabel::AffordableColor},
        {1, 39.0f, "40", "Income: $1 --> <color=green>$1.2</color>", true, false, game::PriceLabel::UnaffordableColor},
        {9, 1e6f, "200", "Income: $2.6 --> MAX", true, true, game::PriceLabel::AffordableColor},
        {10, 1e6f, "MAX", "MAX", false, false, game::PriceLabel::MaxColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " with " + std::to_string(c.coins));
        UpgradeScene ui;
        ui.Start();
        game::IdleIncrementalData& record = ui.Idle(IdleIncrementalTypes::Xray);
        record.Level = c.level;
        record.MaxLevel = 10;
        // The record was changed behind the panel's back, and this balance change is what makes
        // the button show it.
        ui.Player().CoinCountUpdated(c.coins);

        const game::IdleIncrementalButton& button = *ui.IdleButtons[0];
        EXPECT_EQ(button.NameText->Text, "X-Ray");
        EXPECT_EQ(button.LevelText->Text, "LEVEL " + std::to_string(c.level));
        EXPECT_EQ(button.CostText->Text, c.price);
        EXPECT_EQ(button.CostText->Color, c.priceColor);
        EXPECT_EQ(button.UpgradeEffectText->Text, c.income);
        EXPECT_EQ(UiScene::Active(button.BarGroup), c.barShown);
        EXPECT_EQ(button.IsInteractable(), c.pressable);
    }
}

TEST(IdleIncrementalPanelTest, StarsAndTheBarShowTheProgressTowardsTheNextStar) {
    struct Case {
        const char* name;
        int stars;
        std::vector<int> steps;
        int stepLevel;
        int level;
        int maxLevel;
        const char* nextStar;
        float fill;
        float markerX; // in bar widths; ignored when the marker shrinks away
        float markerScale;
    };
    // With one star earned, the second step of five levels is current: 2 of 5 done fills 0.4, and
    // the marker stands at the remaining 3 / 5 = 0.6. The label reads the star count plus two, so
    // 1 gives 3. At the last level, or once every star is earned, the bar is full and the marker
    // shrinks to nothing, whatever the step level says.
    const Case cases[] = {
        {"on the way to the second star", 1, {5, 5, 5}, 2, 8, 20, "3", 0.4f, 0.6f, 1.0f},
        {"the first step just begun", 0, {3, 5}, 0, 1, 20, "2", 0.0f, 1.0f / 3.0f, 1.0f},
        {"at the last level", 2, {3, 5}, 0, 10, 10, "4", 1.0f, 0.0f, 0.0f},
        {"every star earned below the last level", 2, {3, 5}, 1, 10, 20, "4", 1.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpgradeScene ui;
        ui.Start();
        game::IdleIncrementalData& record = ui.Idle(IdleIncrementalTypes::Ticketing);
        record.StarCount = c.stars;
        record.StarLevelSteps = c.steps;
        record.MaxStarCount = static_cast<int>(c.steps.size());
        record.CurrentStarStepLevel = c.stepLevel;
        record.Level = c.level;
        record.MaxLevel = c.maxLevel;
        // A single coin is enough to trigger the redraw.
        ui.Player().CoinCountUpdated(1.0f);
        // Gives the bar fill and the marker time to reach their final values.
        ui.Seconds(0.3f);

        const game::IdleIncrementalButton& button = *ui.IdleButtons[1];
        EXPECT_EQ(ShownStars(button), c.stars);
        EXPECT_EQ(button.NextStarLevelText->Text, c.nextStar);
        EXPECT_NEAR(button.LevelProgressBar->FillAmount, c.fill, 1e-4f);
        EXPECT_NEAR(MarkerScale(button), c.markerScale, 1e-4f);
        // A marker shrunk to zero is invisible, so its position is left unchecked.
        if (c.markerScale > 0.0f) {
            EXPECT_NEAR(MarkerX(button), c.markerX * UpgradeScene::BarWidth, 0.01f);
        }
    }
}

TEST(IdleIncrementalPanelTest, APressOnAButtonBuysTheUpgradeWithoutPressFeedbackAndTheThirdEarnsAStar) {
    UpgradeScene ui;
    ui.Start();
    ui.Input().Interactable = true;
    ui.Player().CoinCountUpdated(1000.0f);
    game::IdleIncrementalButton& xray = *ui.IdleButtons[0];
    // Taken once before the first press, so that all presses land on the same point.
    const glm::vec2 at = UiScene::CentreOf(xray);

    ui.Press(at);
    EXPECT_EQ(xray.GetTransform().LocalScale(), glm::vec3(1.0f)) << "no press feedback";
    ui.Release(at);
    EXPECT_EQ(ui.Player().GetTotalCoinCount(), 960.0f);
    EXPECT_EQ(ui.Idle(IdleIncrementalTypes::Xray).Level, 2);
    EXPECT_EQ(xray.LevelText->Text, "LEVEL 2");
    EXPECT_EQ(xray.CostText->Text, "60");
    EXPECT_EQ(xray.UpgradeEffectText->Text, "Income: $1.2 --> <color=green>$1.4</color>");
    ui.Seconds(0.3f);
    // The first star takes three levels, and one of them is bought, so the bar is a third full.
    EXPECT_NEAR(xray.LevelProgressBar->FillAmount, 1.0f / 3.0f, 1e-4f);
    EXPECT_FALSE(ui.Clicker().isClicked) << "the button took the press, not the tap surface";

    ui.Tap(at);
    // This third purchase earns the star. The step progress returns to 0, and the next step is
    // five levels long, which puts the marker at a fifth of the bar.
    ui.Tap(at);
    EXPECT_EQ(ui.Player().GetTotalCoinCount(), 820.0f); // 40 + 60 + 80
    EXPECT_EQ(ShownStars(xray), 1);
    EXPECT_EQ(xray.NextStarLevelText->Text, "3");
    ui.Seconds(0.3f);
    EXPECT_NEAR(xray.LevelProgressBar->FillAmount, 0.0f, 1e-4f);
    EXPECT_NEAR(MarkerX(xray), UpgradeScene::BarWidth / 5.0f, 0.01f);
}

TEST(IdleIncrementalPanelTest, APressOnTheBackgroundIsAClickerTapOnlyInIdleModeWhileInputIsAccepted) {
    struct Case {
        GameMode mode;
        bool inputAccepted;
        bool tapped;
    };
    // Both conditions are needed: idle mode with input refused gives no tap, and neither does
    // runner mode with input accepted.
    const Case cases[] = {
        {GameMode::Idle, true, true},
        {GameMode::Idle, false, false},
        {GameMode::Runner, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + (c.inputAccepted ? " accepted" : " refused"));
        UpgradeScene ui;
        ui.Start();
        ui.Input().Interactable = c.inputAccepted;
        // Sets the field directly instead of raising the mode event, which would switch the
        // panels. The assertion below makes sure the tap still has an idle panel to land on.
        ui.Player().CurrentGameMode = c.mode; // the panel stays on screen
        ASSERT_TRUE(UiScene::Shown(*ui.IdlePanel));
        ui.Tap(ui.CardBackground());
        EXPECT_EQ(ui.Clicker().isClicked, c.tapped);
    }
}

TEST(IdleIncrementalPanelTest, ANewAirportBringsEveryButtonBackToTheFirstLevel) {
    // The buttons are listed in the records' order; one listed otherwise shows its own
    // upgrade all the same.
    for (const bool recordOrder : {true, false}) {
        SCOPED_TRACE(recordOrder ? "record order" : "another order");
        UpgradeScene ui;
        // Must happen before Start, so that start-up finds the buttons already in the swapped
        // order.
        if (!recordOrder) std::swap(ui.IdleButtons[0]->Type, ui.IdleButtons[1]->Type);
        game::IdleIncrementalButton& xray = *ui.IdleButtons[recordOrder ? 0 : 1];
        game::IdleIncrementalButton& ticketing = *ui.IdleButtons[recordOrder ? 1 : 0];
        ui.Start();
        EXPECT_EQ(ui.Upgrades().GetIdleIncrementalButton(IdleIncrementalTypes::Xray), &xray);
        ui.Idle(IdleIncrementalTypes::Xray).Level = 20; // the last
        game::IdleIncrementalData& tickets = ui.Idle(IdleIncrementalTypes::Ticketing);
        tickets.Level = 6;
        tickets.StarCount = 1;
        tickets.CurrentStarStepLevel = 2;
        ui.Player().CoinCountUpdated(1000.0f);
        ui.Seconds(0.3f);
        // These assertions confirm that x-ray really shows its last-level look, so the checks
        // after the reset prove a change.
        ASSERT_FALSE(UiScene::Active(xray.BarGroup));
        ASSERT_EQ(MarkerScale(xray), 0.0f);

        ui.Upgrades().ResetIdleIncrementals();
        // The saved records keep their own order, so index 0 is x-ray however the buttons are
        // listed. The reset must also have reached the save data.
        EXPECT_EQ(ui.Saved()["IdleIncrementalData"][0]["Level"], 1);
        EXPECT_EQ(xray.LevelText->Text, "LEVEL 1");
        EXPECT_EQ(xray.CostText->Text, "40");
        EXPECT_EQ(xray.UpgradeEffectText->Text, "Income: $1 --> <color=green>$1.2</color>");
        EXPECT_TRUE(UiScene::Active(xray.BarGroup));
        // The reset leaves enough of the 1000 coins to afford the first price of 40.
        EXPECT_TRUE(xray.IsInteractable());
        EXPECT_EQ(ticketing.LevelText->Text, "LEVEL 1");
        EXPECT_EQ(ticketing.CostText->Text, "50");
        EXPECT_EQ(ShownStars(ticketing), 0);
        EXPECT_EQ(ticketing.NextStarLevelText->Text, "2");
        // The marker has to grow back from zero scale, and it then stands at a third of the bar
        // because the first star step is three levels long.
        ui.Seconds(0.3f);
        EXPECT_NEAR(MarkerScale(xray), 1.0f, 1e-4f) << "the marker is back";
        EXPECT_NEAR(MarkerX(xray), UpgradeScene::BarWidth / 3.0f, 0.01f);
        EXPECT_NEAR(ticketing.LevelProgressBar->FillAmount, 0.0f, 1e-4f);
    }
}

} // namespace
} // namespace game::testing
