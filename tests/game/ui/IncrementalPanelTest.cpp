/*
 * Tests the runner upgrade buttons and the merge button: prices under each cost rule, buying, and
 * the two options that turn upgrades or merging off. A price test writes the record, then changes
 * the balance so that the buttons redraw from it. Options and preset button states are set before
 * Start, because start-up acts on them. The merge button also appears or hides at random on each
 * refresh, so its test fixes the outcome in advance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "game/ui/PriceLabel.h"
#include "tests/game/ui/UpgradeScene.h"

namespace game::testing {
namespace {

// The three looks of a price: affordable, too expensive, and no further level to buy.
enum class Price { White, Red, Grey };

// Turns a label's colour into a look. A colour that matches none of the three is reported as a
// failure here, although White is still returned.
Price PriceLook(const engine::UIText& label) {
    if (label.Color == game::PriceLabel::UnaffordableColor) return Price::Red;
    if (label.Color == game::PriceLabel::MaxColor) return Price::Grey;
    EXPECT_EQ(label.Color, game::PriceLabel::AffordableColor);
    return Price::White;
}

TEST(IncrementalPanelTest, EachButtonShowsItsRecordsPriceAndCanBePressedExactlyWhileItIsAffordable) {
    struct Case {
        const char* name;
        IncrementalUpdateType rule;
        int initialCost;
        float multiplier;
        float increase;
        std::vector<int> costList;
        int level;
        int maxLevel;
        float coins;
        const char* price;
        bool pressable;
        Price look;
    };
    const auto M = IncrementalUpdateType::Multiplier;
    const auto I = IncrementalUpdateType::Increase;
    const auto C = IncrementalUpdateType::CostList;
    // Costs grow from level 1: the multiplier gives 100 * 1.5 * 1.5 = 225 at level 3, the increase
    // gives 50 + 2 * 12.5 = 75, and the list uses entry level - 1, so level 2 costs 20. A maximum
    // of -1 means there is no last level. At level 50 the increase gives 50 + 49 * 12.5 = 662.5,
    // shown as 662. A balance equal to the price is enough.
    const Case cases[] = {
        {"multiplier, level 1", M, 100, 1.5f, 0.0f, {}, 1, -1, 1000.0f, "100", true, Price::White},
        {"multiplier, level 2", M, 100, 1.5f, 0.0f, {}, 2, -1, 1000.0f, "150", true, Price::White},
        {"multiplier, level 3", M, 100, 1.5f, 0.0f, {}, 3, -1, 1000.0f, "225", true, Price::White},
        {"increase of 12.5, level 3", I, 50, 0.0f, 12.5f, {}, 3, -1, 1000.0f, "75", true, Price::White},
        {"cost list, level 2", C, 0, 0.0f, 0.0f, {10, 20, 30}, 2, 3, 1000.0f, "20", true, Price::White},
        {"shortened", M, 1500, 1.0f, 0.0f, {}, 1, -1, 1000.0f, "1.5K", false, Price::Red},
        {"exactly the price", M, 100, 1.5f, 0.0f, {}, 3, -1, 225.0f, "225", true, Price::White},
        {"one coin short", M, 100, 1.5f, 0.0f, {}, 3, -1, 224.0f, "225", false, Price::Red},
        {"one level below the last", I, 50, 0.0f, 12.5f, {}, 9, 10, 1e6f, "150", true, Price::White},
        {"at the last level, whatever the balance", M, 100, 1.5f, 0.0f, {}, 10, 10, 1e6f, "MAX", false, Price::Grey},
        {"no last level", I, 50, 0.0f, 12.5f, {}, 50, -1, 1e6f, "662", true, Price::White},
        // One cost per purchasable level: there is no cost for the last level itself.
        {"cost list at its last level", C, 0, 0.0f, 0.0f, {10, 20}, 3, 3, 1e6f, "MAX", false, Price::Grey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpgradeScene ui;
        ui.Start();
        game::IncrementalData& record = ui.Runner(IncrementalTypes::LuggagePower);
        record.Name = "Luggage Power";
        record.IncrementalUpdateType = c.rule;
        record.InitialCost = c.initialCost;
        record.Multiplier = c.multiplier;
        record.Increase = c.increase;
        record.CostList = c.costList;
        record.Level = c.level;
        record.MaxLevel = c.maxLevel;
        // Capture begins just before the refresh, so an error logged while the price is worked out
        // fails the case. This matters most for the cost list at its last level, which has no
        // entry to read.
        engine::LogCapture log;
        ui.Player().CoinCountUpdated(c.coins);

        // Button 1 is the luggage power upgrade, the record edited above.
        const game::IncrementalButton& button = *ui.RunnerButtons[1];
        EXPECT_EQ(button.NameText->Text, "Luggage Power");
        EXPECT_EQ(button.LevelText->Text, "Lv." + std::to_string(c.level));
        EXPECT_EQ(button.CostText->Text, c.price);
        EXPECT_EQ(button.IsInteractable(), c.pressable);
        EXPECT_EQ(PriceLook(*button.CostText), c.look);
        for (const std::string& e : log.Errors()) ADD_FAILURE() << e;
    }
}

TEST(IncrementalPanelTest, APressBuysTheUpgradeAtTheShownPriceAndEveryButtonFollows) {
    UpgradeScene ui;
    ui.Start();
    ui.ToRunnerMenu();
    ASSERT_TRUE(UiScene::Shown(*ui.RunnerPanel)) << "the main menu opens the panel in runner mode";
    ASSERT_FALSE(UiScene::Shown(*ui.IdlePanel));
    // Ticket power: 100, growing by 1.5; luggage rate: the cost list 10, 20, 30.
    game::IncrementalButton& ticket = *ui.RunnerButtons[0];
    game::IncrementalButton& rate = *ui.RunnerButtons[2];
    // The balance is still empty, so the first price of 100 is out of reach.
    EXPECT_FALSE(ticket.IsInteractable());

    // 110 coins pay the first price of 100 and leave 10. That is below the next ticket price of
    // 150 but exactly the first luggage rate price.
    ui.Player().CoinCountUpdated(110.0f);
    EXPECT_TRUE(ticket.IsInteractable());
    ui.Tap(UiScene::CentreOf(ticket));
    EXPECT_EQ(ui.Player().GetTotalCoinCount(), 10.0f);
    EXPECT_EQ(ui.Runner(IncrementalTypes::TicketPower).Level, 2);
    // The level must be in the save data right after the purchase, not only in the live record.
    EXPECT_EQ(ui.Saved()["IncrementalData"][0]["Level"], 2);
    EXPECT_EQ(ticket.LevelText->Text, "Lv.2");
    EXPECT_EQ(ticket.CostText->Text, "150");
    EXPECT_FALSE(ticket.IsInteractable());
    EXPECT_TRUE(rate.IsInteractable()) << "the other buttons follow the balance too";

    ui.Tap(UiScene::CentreOf(ticket));
    EXPECT_EQ(ui.Player().GetTotalCoinCount(), 10.0f) << "an unaffordable button takes no press";
    EXPECT_EQ(ui.Runner(IncrementalTypes::TicketPower).Level, 2);

    // Spends the last 10 coins, and the label moves on to the second entry of the cost list.
    ui.Tap(UiScene::CentreOf(rate));
    EXPECT_EQ(ui.Player().GetTotalCoinCount(), 0.0f);
    EXPECT_EQ(rate.CostText->Text, "20");
    EXPECT_EQ(rate.LevelText->Text, "Lv.2");
}

TEST(IncrementalPanelTest, WithUpgradesOffNeitherPanelEverOpensAndTheButtonsKeepTheirSceneState) {
    // The run with upgrades on is the control: it proves that the same steps do open the panels
    // and rewrite the labels.
    for (const bool useIncremental : {true, false}) {
        SCOPED_TRACE(useIncremental ? "upgrades on" : "upgrades off");
        UpgradeScene ui;
        ui.Options().UseIncremental = useIncremental;
        ui.Options().UseMerge = true;
        // Both buttons are put into states that a refresh would overwrite. If they survive with
        // upgrades off, the buttons were left alone.
        ui.RunnerButtons[0]->GetGameObject().SetActive(false);
        ui.RunnerButtons[1]->SetInteractionWithoutColor(false);
        ui.Start();
        EXPECT_EQ(UiScene::Shown(*ui.IdlePanel), useIncremental) << "at start";

        ui.ToRunnerMenu();
        EXPECT_EQ(UiScene::Shown(*ui.RunnerPanel), useIncremental);
        EXPECT_FALSE(UiScene::Shown(*ui.IdlePanel));
        // A million coins would make the upgrades affordable, so a button that still refreshed
        // would change its label and become pressable.
        ui.Player().CoinCountUpdated(1e6f);
        ui.Hub.GameModeChanged(GameMode::Idle);
        EXPECT_EQ(UiScene::Shown(*ui.IdlePanel), useIncremental) << "back in idle mode";

        EXPECT_EQ(UiScene::Active(ui.RunnerButtons[0]->GetGameObject()), useIncremental);
        EXPECT_EQ(ui.RunnerButtons[1]->IsInteractable(), useIncremental);
        EXPECT_EQ(ui.RunnerButtons[1]->CostText->Text, useIncremental ? "100" : "scene");
        EXPECT_EQ(ui.Merge->CostText->Text, useIncremental ? "150" : "scene");
        EXPECT_EQ(ui.IdleButtons[0]->LevelText->Text, useIncremental ? "LEVEL 1" : "scene");
    }
}

TEST(IncrementalPanelTest, WithMergingOffTheMergeButtonIsHiddenAndLeftAlone) {
    UpgradeScene ui;
    ui.Options().UseMerge = false;
    ui.Start();
    ui.ToRunnerMenu();
    // Triggers a refresh that would write a price and might slide the button away. The label must
    // keep its scene text and the position must stay at ShownY.
    ui.Player().CoinCountUpdated(1000.0f);
    EXPECT_FALSE(UiScene::Active(ui.Merge->GetGameObject()));
    EXPECT_EQ(ui.Merge->CostText->Text, "scene");
    EXPECT_EQ(ui.Merge->GetComponent<engine::RectTransform>()->AnchoredPosition.y, game::MergeButton::ShownY);
}

TEST(IncrementalPanelTest, EveryRefreshShowsOrHidesTheMergeButtonByACoinFlipAndAShownOneBuysTheMerge) {
    UpgradeScene ui;
    ui.Options().UseMerge = true;
    // Set before Start: level 1, first cost 100 and growth of 1.5, so the second merge costs 150.
    ui.Upgrades().IncrementalMergeData = {"Merge", 1, 100, true, 1.5f, {}};
    ui.Start();
    ui.ToRunnerMenu();
    game::MergeButton& merge = *ui.Merge;
    EXPECT_TRUE(UiScene::Active(merge.GetGameObject()));
    EXPECT_EQ(merge.NameText->Text, "Merge");
    const engine::RectTransform& rect = *merge.GetComponent<engine::RectTransform>();

    // The sequence covers hiding a shown button and showing a hidden one, and it ends on 1 so that
    // the button can be tapped afterwards.
    for (const int coin : {0, 1, 0, 1}) {
        SCOPED_TRACE(coin);
        // Must come directly before the refresh, since it decides the coin flip drawn there.
        UpgradeScene::SeedNextCoin(coin);
        ui.Player().CoinCountUpdated(50.0f); // a refresh
        // Lets the slide and the scale animation finish before position and size are compared.
        ui.Seconds(0.4f);
        EXPECT_NEAR(rect.AnchoredPosition.y, coin ? game::MergeButton::ShownY : game::MergeButton::HiddenY, 0.01f);
        EXPECT_NEAR(merge.GetTransform().LocalScale().x, coin ? 1.0f : 0.0f, 1e-4f);
    }
    // 200 coins now; the button stands shown and affordable.
    EXPECT_EQ(merge.CostText->Text, "100");
    EXPECT_TRUE(merge.IsInteractable());
    // The four refreshes added 50 coins each, so the merge takes 100 of 200. The remaining 100 do
    // not cover the next price of 150, which turns the label red and blocks the button.
    ui.Tap(UiScene::CentreOf(merge));
    EXPECT_EQ(ui.Player().GetTotalCoinCount(), 100.0f);
    EXPECT_EQ(ui.MergeRecord().Level, 2);
    EXPECT_EQ(merge.CostText->Text, "150");
    EXPECT_FALSE(merge.IsInteractable());
    EXPECT_EQ(PriceLook(*merge.CostText), Price::Red);
}

} // namespace
} // namespace game::testing
