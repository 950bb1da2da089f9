/*
 * Checks the rules the UI manager and the base panel keep for every screen: what start-up does to
 * panels, how empty or invalid slots are answered, and how hiding differs from deactivating. A
 * hidden panel stays active and goes on receiving game events, whereas start-up leaves panels
 * other than the menu inactive.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "tests/game/ui/UiScene.h"

namespace game::testing {
namespace {

TEST(UiPanelTest, StartUpInitialisesEveryPanelHidesItAndShowsOnlyTheMainMenu) {
    UiScene ui;
    ui.Start();

    EXPECT_TRUE(UiScene::Shown(*ui.Menu));
    EXPECT_EQ(ui.Ui().CurrentUIPanel.Get(), ui.Menu);
    // The element type is spelled out because the pointers have different derived types, from
    // which no common type would be deduced.
    for (game::UIPanel* panel : std::initializer_list<game::UIPanel*>{ui.Loading, ui.Hud, ui.SettingsScreen, ui.Finish,
             ui.Message, ui.Info}) {
        SCOPED_TRACE(panel->GetGameObject().Name());
        EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
        EXPECT_EQ(panel->UIManager(), &ui.Ui());
        EXPECT_EQ(panel->GameManager(), &ui.Hub);
    }
    const engine::EventSystem* events = ui.Scene.FindSystem<engine::EventSystem>();
    ASSERT_NE(events, nullptr);
    // The scene had no event system of its own setting, so start-up's value of 10 applies. The
    // next test covers the other case.
    EXPECT_EQ(events->DragThreshold, 10.0f);
}

TEST(UiPanelTest, EmptySlotsAreQuietAndOnlyAValueOutsideThePanelsIsAnError) {
    UiScene ui;
    ui.Scene.GetSystem<engine::EventSystem>().DragThreshold = 25.0f; // the scene's own
    // Capturing begins before Start so that start-up has to be quiet about the empty slots as
    // well.
    engine::LogCapture log;
    ui.Start();
    EXPECT_EQ(ui.Scene.FindSystem<engine::EventSystem>()->DragThreshold, 25.0f) << "an existing event system is kept";

    EXPECT_EQ(ui.Ui().GetPanel(Panels::Tutorial), nullptr);
    EXPECT_EQ(ui.Ui().GetPanel(Panels::IdleIncremental), nullptr);
    ui.Ui().SetCurrentUIPanel(Panels::Ranking);
    // Choosing an empty slot clears the current panel instead of keeping the menu.
    EXPECT_EQ(ui.Ui().CurrentUIPanel.Get(), nullptr);
    ui.Hub.GameModeChanged(GameMode::Runner); // the menu and the HUD ask for the upgrade panels
    ui.Hub.ResetToMainMenu();
    ui.Menu->HidePanel();
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_EQ(ui.Ui().GetPanel(Panels::MAX), nullptr);
    EXPECT_EQ(ui.Ui().GetPanel(static_cast<Panels>(-1)), nullptr);
    // One error for each of the two values outside the enum's range, MAX and -1. The log was still
    // empty just before, so both come from these calls.
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST(UiPanelTest, AHiddenPanelStaysActiveAndKeepsFollowingTheGameAndShowActivatesItAgain) {
    UiScene ui;
    ui.Start();
    ui.Play();
    ASSERT_TRUE(UiScene::Shown(*ui.Hud));
    EXPECT_EQ(ui.Ui().CurrentUIPanel.Get(), ui.Hud);

    ui.Hud->HidePanel();
    EXPECT_TRUE(ui.Hud->GetGameObject().ActiveSelf());
    EXPECT_FALSE(UiScene::Shown(*ui.Hud));
    // The label follows the balance even while hidden: 1500 reads 1.5K.
    ui.Player().CoinCountUpdated(1500.0f);
    EXPECT_EQ(ui.Hud->CoinCount->Text, "1.5K");
    // A hidden panel takes no presses: this one is not a clicker tap.
    ui.Tap(UiScene::FreeSpot());
    EXPECT_FALSE(ui.Clicker().isClicked);

    // Deactivation goes further than HidePanel, and ShowPanel has to undo both to make the HUD
    // visible.
    ui.Hud->GetGameObject().SetActive(false);
    ui.Hud->ShowPanel();
    EXPECT_TRUE(UiScene::Shown(*ui.Hud));
}

} // namespace
} // namespace game::testing
