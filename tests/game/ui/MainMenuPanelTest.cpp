/*
 * Checks the main menu: how play is started under the two mechanics, which figures it shows in
 * each game mode, and how its settings bar behaves. Input goes through simulated taps and swipes
 * at screen positions, and time moves only when a test steps it. The start tests count OnStartGame
 * events as well as looking at the panels, so a double start would show. The settings tests
 * compare the bar's toggles with the sound and vibration managers and with the committed settings.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "tests/game/ui/UiScene.h"

namespace game::testing {
namespace {

const glm::vec2 SwipeEnd = UiScene::FreeSpot() + glm::vec2(0.0f, 400.0f); // 0.42 of the screen up

// Counts the starts of play.
struct StartCounter {
    // The callback holds this, so a counter must stay where it was built and not be copied or
    // moved. Starts is declared before Subscription and is therefore zero before the first event
    // can arrive.
    explicit StartCounter(game::GameManager& hub) : Subscription(hub.OnStartGame.Subscribe([this] { ++Starts; })) {}
    int Starts = 0;
    engine::Subscription Subscription;
};

TEST(MainMenuPanelTest, WithTheSwipeMechanicThePlayButtonIsDeadAndASwipeAnywhereStartsPlay) {
    UiScene ui(GameMechanics::Swipe);
    ui.Start();
    StartCounter counter(ui.Hub);
    EXPECT_EQ(ui.Menu->TextPlayButton->Text, "SWIPE TO PLAY");
    EXPECT_FALSE(ui.Menu->ButtonPlay->IsInteractable());

    ui.Tap(UiScene::CentreOf(*ui.Menu->ButtonPlay));
    // The dead button swallows the start but the menu stays usable, which the swipe that follows
    // relies on.
    EXPECT_EQ(counter.Starts, 0);
    EXPECT_TRUE(UiScene::Shown(*ui.Menu));

    ui.Swipe(UiScene::FreeSpot(), SwipeEnd);
    EXPECT_EQ(counter.Starts, 1);
    EXPECT_FALSE(UiScene::Shown(*ui.Menu));
    EXPECT_TRUE(UiScene::Shown(*ui.Hud));

    // Hidden, the menu no longer listens to swipes.
    ui.Input().OnSwiped.Raise();
    EXPECT_EQ(counter.Starts, 1);
}

TEST(MainMenuPanelTest, WithTheTapMechanicThePlayButtonStartsPlayAndASwipeDoesToo) {
    for (const bool bySwipe : {false, true}) {
        SCOPED_TRACE(bySwipe ? "swipe" : "button");
        // Each pass builds its own scene, because a successful start hides the menu the next pass
        // needs.
        UiScene ui(GameMechanics::Tap);
        ui.Start();
        StartCounter counter(ui.Hub);
        EXPECT_EQ(ui.Menu->TextPlayButton->Text, "TAP TO PLAY");
        // A tap on the free menu is no swipe.
        ui.Tap(UiScene::FreeSpot());
        EXPECT_EQ(counter.Starts, 0);

        if (bySwipe) ui.Swipe(UiScene::FreeSpot(), SwipeEnd);
        else ui.Tap(UiScene::CentreOf(*ui.Menu->ButtonPlay));
        EXPECT_EQ(counter.Starts, 1);
        EXPECT_FALSE(UiScene::Shown(*ui.Menu));
        EXPECT_TRUE(UiScene::Shown(*ui.Hud));
    }
}

TEST(MainMenuPanelTest, TheIdleFiguresFollowTheModeOnlyAfterTheFirstModeChange) {
    UiScene ui;
    ui.Start();
    // Before any change of mode the menu keeps the scene's layout.
    ui.Menu->PassengerInfoGroup->SetActive(false);
    // The group was switched off by hand, so its staying off shows that ShowPanel leaves the
    // layout alone until a mode change has been seen.
    ui.Menu->ShowPanel();
    EXPECT_FALSE(UiScene::Active(ui.Menu->PassengerInfoGroup));
    EXPECT_TRUE(ui.Menu->PassengerCountText->Text.empty());

    ui.Hub.GameModeChanged(GameMode::Runner);
    ui.Hub.ResetToMainMenu();
    EXPECT_FALSE(UiScene::Active(ui.Menu->PassengerInfoGroup));
    EXPECT_TRUE(UiScene::Active(ui.Menu->LevelNumberGroup));

    ui.Hub.GameModeChanged(GameMode::Idle);
    // The passenger label adds both counters: 40 to come and 12 inside read as 52.
    ui.Spawner().RemainingPassenger = 40;
    ui.Spawner().PassengerInAirport = 12;
    ui.Rewards().IdleMoneyCount = 1234.5f;
    // The figures above are plain fields, so the labels pick them up when the panel is shown, not
    // when the values change. The money is written unshortened here, 1234.5 and not 1.2K.
    ui.Menu->ShowPanel();
    EXPECT_TRUE(UiScene::Active(ui.Menu->PassengerInfoGroup));
    EXPECT_FALSE(UiScene::Active(ui.Menu->LevelNumberGroup));
    EXPECT_EQ(ui.Menu->PassengerCountText->Text, "52");
    EXPECT_EQ(ui.Menu->TotalMoneyText->Text, "1234.5");
    // In idle mode the coin group is pinned by anchor and pivot to the corner where both
    // coordinates are 1.
    EXPECT_EQ(ui.Menu->CoinCountGroup->AnchorMin, glm::vec2(1.0f));
    EXPECT_EQ(ui.Menu->CoinCountGroup->Pivot, glm::vec2(1.0f));
}

class MainMenuSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { mUi.Start(); }
    void ClickSettings() { mUi.Tap(UiScene::CentreOf(*mUi.Menu->ButtonSettings)); }
    void Click(game::CustomToggle& toggle) { mUi.Tap(UiScene::CentreOf(toggle)); }
    // The cross-out image of a toggle shows (it shows while the toggle is off).
    static bool CrossedOut(game::CustomToggle& toggle) {
        return toggle.GetComponentInChildren<engine::Image>()->Enabled();
    }
    UiScene mUi;
    game::SettingsBar& mBar = *mUi.Bar;
};

// Timed from the opening: full width at 0.5 seconds, still open at 4.8, closing by 5.2. In the
// second half the music click comes at 3.0 seconds, so at 7.8 the bar is still open, 4.8 seconds
// after the click, and it closes by 5.2 seconds after it.
TEST_F(MainMenuSettingsTest, TheBarSlidesBackFiveSecondsAfterOpeningOrAfterTheLastToggleClick) {
    ClickSettings();
    EXPECT_TRUE(mBar.isOn);
    mUi.Seconds(0.5f);
    EXPECT_FLOAT_EQ(mBar.GetTransform().LocalScale().x, 1.0f);
    const engine::Transform& gearTransform = mUi.Menu->ButtonSettings->ChildImage()->GetTransform();
    // The rotation is a quaternion in radians, so it is turned into Euler degrees and compared
    // with a small tolerance.
    const glm::vec3 gear = glm::degrees(glm::eulerAngles(gearTransform.LocalRotation()));
    EXPECT_NEAR(gear.z, -90.0f, 0.01f);
    mUi.Seconds(4.3f);
    EXPECT_TRUE(mBar.isOn);
    mUi.Seconds(0.4f);
    EXPECT_FALSE(mBar.isOn);
    // isOn is already false here, while the scale gets another half second to reach zero: the flag
    // gives the bar's target state, not the end of its slide.
    mUi.Seconds(0.5f);
    EXPECT_FLOAT_EQ(mBar.GetTransform().LocalScale().x, 0.0f);

    ClickSettings();
    mUi.Seconds(3.0f);
    Click(*mBar.ToggleMusic);
    mUi.Seconds(4.8f);
    EXPECT_TRUE(mBar.isOn) << "the toggle click restarted the five seconds";
    mUi.Seconds(0.4f);
    EXPECT_FALSE(mBar.isOn);
}

TEST_F(MainMenuSettingsTest, ASecondSettingsClickSlidesTheBarInAndStopsTheAutoHide) {
    ClickSettings();
    mUi.Seconds(1.0f);
    ClickSettings();
    EXPECT_FALSE(mBar.isOn);
    // A timer left running from the first opening could close a bar that had since been opened
    // again.
    EXPECT_FALSE(mBar.IsAutoHideRunning());
}

TEST_F(MainMenuSettingsTest, MusicTurnedOffIsOnAgainWhenTheBarReopens) {
    ClickSettings();
    // Lets the bar reach full width, so that the toggle is where the tap will land.
    mUi.Seconds(0.5f);
    Click(*mBar.ToggleMusic);
    EXPECT_FALSE(mBar.ToggleMusic->IsOn());
    EXPECT_TRUE(CrossedOut(*mBar.ToggleMusic));
    ClickSettings();
    mUi.Seconds(0.5f);
    ClickSettings();
    // Unlike sound and vibration, music isn't remembered as off: opening the bar sets its toggle
    // back on.
    EXPECT_TRUE(mBar.ToggleMusic->IsOn());
    EXPECT_FALSE(CrossedOut(*mBar.ToggleMusic));
}

TEST_F(MainMenuSettingsTest, TheSoundToggleSwitchesTheSoundAndStoresTheSwitch) {
    ClickSettings();
    mUi.Seconds(0.5f);
    // Sound starts on, so the first click must give false and the second true. Looking at the
    // committed store shows that each click is saved at once, as the integer 0 or 1.
    for (const bool expected : {false, true}) {
        Click(*mBar.ToggleSound);
        EXPECT_EQ(mUi.Sound().IsSoundOn, expected);
        EXPECT_EQ(mBar.ToggleSound->IsOn(), expected);
        EXPECT_EQ(CrossedOut(*mBar.ToggleSound), !expected);
        EXPECT_EQ(std::get<int>(mUi.Settings.Committed().at("SoundState")), expected ? 1 : 0);
    }
}

TEST_F(MainMenuSettingsTest, OpeningTheBarShowsTheStoredSwitches) {
    // Changed before the click because the toggles take their state from the managers as the bar
    // opens.
    mUi.Sound().IsSoundOn = false;
    mUi.Hub.VibrationsManager->IsVibrationOn = false;
    ClickSettings();
    EXPECT_FALSE(mBar.ToggleSound->IsOn());
    EXPECT_TRUE(CrossedOut(*mBar.ToggleSound));
    EXPECT_FALSE(mBar.ToggleVibration->IsOn());
    EXPECT_TRUE(mBar.ToggleMusic->IsOn());
}

} // namespace
} // namespace game::testing
