/*
 * Checks the settings screen in one pass: its toggles take their state from the stored switches
 * when it is shown, a tap changes both the switch and the committed setting, and the close button
 * hides it.
 */
#include <gtest/gtest.h>

#include "tests/game/ui/UiScene.h"

namespace game::testing {
namespace {

TEST(SettingsPanelTest, TheTogglesFollowTheStoredSwitchesAndTheCloseButtonHidesThePanel) {
    UiScene ui;
    ui.Start();
    game::SettingsPanel& panel = *ui.SettingsScreen;
    // Set before ShowPanel, and different from the sound switch, so that a toggle wired to the
    // wrong manager would show up.
    ui.Hub.VibrationsManager->IsVibrationOn = false;
    ui.Menu->HidePanel();
    panel.ShowPanel();
    ASSERT_TRUE(UiScene::Shown(panel));
    EXPECT_TRUE(panel.ToggleSound->IsOn());
    EXPECT_FALSE(panel.ToggleVibration->IsOn());
    EXPECT_TRUE(panel.ToggleVibration->GetComponentInChildren<engine::Image>()->Enabled()) << "crossed out while off";

    ui.Tap(UiScene::CentreOf(*panel.ToggleVibration));
    EXPECT_TRUE(ui.Hub.VibrationsManager->IsVibrationOn);
    EXPECT_TRUE(panel.ToggleVibration->IsOn());
    EXPECT_FALSE(panel.ToggleVibration->GetComponentInChildren<engine::Image>()->Enabled());
    EXPECT_EQ(std::get<int>(ui.Settings.Committed().at("VibrationState")), 1);

    ui.Tap(UiScene::CentreOf(*panel.ButtonClose));
    EXPECT_FALSE(UiScene::Shown(panel));
    // Closing hides the panel but leaves its game object active.
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
}

} // namespace
} // namespace game::testing
