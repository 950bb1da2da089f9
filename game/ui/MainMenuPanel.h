#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "game/ui/UIPanel.h"

namespace engine {
class GameObject;
class RectTransform;
class UIText;
} // namespace engine

namespace game {

class InputManager;
class PassengerSpawnerManager;
class RewardManager;
class SoundManager;

class CustomButton;
class SettingsBar;

// The screen between plays, shown over the airport at start and after every return to
// the menu: the level number (runner) or the airport's passenger and money figures
// (idle), the coin balance, the play control and the settings button with its bar.
// With the Swipe mechanic play starts with a swipe anywhere on the menu (the play
// button cannot be pressed); with the other mechanics the play button starts it, and a
// swipe does too.
//
// Like the HUD it is a touch surface: its object carries a full-screen transparent
// raycast target, and presses and releases on it go to the input manager, so that swipes
// on the menu are seen.
class MainMenuPanel : public UIPanel, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    engine::Ref<game::CustomButton> ButtonPlay;
    engine::Ref<game::CustomButton> ButtonSettings;  // its first Image below it is the gear that turns
    engine::Ref<engine::UIText> TextPlayButton;      // "TAP TO PLAY" / "SWIPE TO PLAY"
    engine::Ref<engine::GameObject> LevelNumberGroup;
    engine::Ref<engine::UIText> LevelNumber;         // "LEVEL 7"
    engine::Ref<engine::RectTransform> CoinCountGroup;
    engine::Ref<engine::UIText> CoinCount;
    engine::Ref<game::SettingsBar> SettingsBar;
    engine::Ref<engine::GameObject> PassengerInfoGroup;
    engine::Ref<engine::UIText> PassengerCountText;  // passengers to come plus in the airport
    engine::Ref<engine::UIText> TotalMoneyText;      // money the airport earned while away

    using UIPanel::Initialize;
    void Initialize(game::UIManager& uiManager) override;
    // Listens to swipes, fills the labels, lays the menu out for the mode, then opens.
    void ShowPanel() override;
    // Stops listening to swipes, hides the runner upgrade panel when it belongs to the
    // menu, then closes.
    void HidePanel() override;

    void InitializeCustomOptions();
    void SetPlayButtonToSwipe();
    void SetPlayButtonToTap();
    void UpdateLabels();
    void UpdateCoinCountLabel();
    void UpdateIdleElements();
    void OnButtonClickedPlay();
    void OnButtonClickedSettings();
    // Escape slides the settings bar out, or back in, as the gear does.
    void EscapeClicked() override;
    void OnSwiped();
    // Shows the tutorial before level 2, otherwise starts the game. Play (button or swipe)
    // comes here while the profile has not seen the tutorial.
    void CheckTutorial();

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // The first change of game mode has happened: the layout follows the mode from now on.
    bool CanShowPassengerInfo() const { return mCanShowPassengerInfo; }

private:
    void PlayClick();

    bool mCanShowPassengerInfo = false;
    engine::Subscription mSwipeSubscription;
    engine::Subscriptions mSubscriptions;
    engine::Ref<game::InputManager> mInputManager;
    engine::Ref<game::PassengerSpawnerManager> mPassengerSpawnerManager;
    engine::Ref<game::RewardManager> mRewardManager;
    engine::Ref<game::SoundManager> mSoundManager;
};

} // namespace game
