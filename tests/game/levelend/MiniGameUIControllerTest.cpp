/*
 * Checks the panel that shows the progress of a mini-game: the money gained, its share of a total,
 * a counter and two fill bars. Gains move the main bar at once, while a second, gray bar follows
 * as the panel is stepped. The total has to be set before the gains, as both bars are measured
 * against it.
 */
#include <gtest/gtest.h>

#include "tests/game/runner/milestones/MilestoneScene.h"

namespace game {
namespace {

TEST(MiniGameUIControllerTest, LabelsFollowPlacementsAndResets) {
    testing::MilestoneScene game;
    game.Start();
    auto& go = game.Scene.CreateGameObject("Panel");
    auto& panel = go.AddComponent<MiniGameUIController>();
    panel.GainGUI = &game.Scene.CreateGameObject("Gain", &go.GetTransform()).AddComponent<engine::TextLabel>();
    panel.Initialize(game.Hub);
    panel.SetTotalAmount(4.0f);
    // Gain and counter run apart: three gains of 1 make $3, or 3 / 4 = 75% of the total, while the
    // counter sums the levels, 1 + 2 + 2 = 5.
    for (int level : {1, 2, 2}) {
        panel.IncreaseGain(1);
        panel.SetCounter(level);
    }
    EXPECT_EQ(panel.GainString(), "$3");
    EXPECT_EQ(panel.GainGUI->Text, "$3");
    EXPECT_EQ(panel.PercentageString(), "75.0%");
    EXPECT_FLOAT_EQ(panel.FillAmount(), 0.75f);
    EXPECT_EQ(panel.CounterString(), "5");
    EXPECT_EQ(panel.GetTotalCounter(), 5);

    panel.ResetStats();
    EXPECT_EQ(panel.PercentageString(), "0.0%");
    EXPECT_EQ(panel.GainString(), "$0");
    EXPECT_EQ(panel.GetTotalCounter(), 0);
    EXPECT_FLOAT_EQ(panel.FillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(panel.FillAmountGray(), 0.0f);
}

TEST(MiniGameUIControllerTest, TheTrailingBarCatchesUpSlowlyAfterEachGain) {
    testing::MilestoneScene game;
    game.Start();
    auto& panel = game.Scene.CreateGameObject("Panel").AddComponent<MiniGameUIController>();
    panel.Initialize(game.Hub);
    panel.SetTotalAmount(2.0f);
    panel.IncreaseGain(1);
    // Step is called directly with its own time, so the result does not depend on scene frames.
    panel.Step(1.0f);                       // factor 0 on the first step: nothing yet
    EXPECT_FLOAT_EQ(panel.CurrentAmountGray(), 0.0f);
    panel.Step(1.0f);                       // factor 0.06
    EXPECT_NEAR(panel.CurrentAmountGray(), 0.06f, 1e-6f);
    // The fill is the gray amount over the total: 0.06 / 2 = 0.03.
    EXPECT_NEAR(panel.FillAmountGray(), 0.03f, 1e-6f);
    for (int i = 0; i < 40; ++i) panel.Step(1.0f);
    EXPECT_NEAR(panel.CurrentAmountGray(), 1.0f, 1e-6f);
    panel.IncreaseGain(1);
    EXPECT_FLOAT_EQ(panel.timer, 0.0f);     // a gain starts the catch-up slowly again
    EXPECT_FLOAT_EQ(panel.FillAmount(), 1.0f);
}

} // namespace
} // namespace game
