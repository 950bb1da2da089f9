#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/Enums.h"
#include "game/ui/UIPanel.h"

namespace engine {
class GameObject;
class UIText;
} // namespace engine

namespace game {

class PlayerManager;
class InputManager;

class ActivePassengerCounter;
class CustomButton;
class LevelProgressionBar;

// The panel shown during play in both modes: the coin balance and, by mode, the runner's
// level number and collected passengers or the airport's passenger counter, the
// exit-idle button and the new-airport button. It is also the game's touch surface: its
// object carries a full-screen transparent raycast target, presses and releases on it go
// to the input manager (steering), and in idle mode a press is a clicker tap. Buttons
// above it take their own presses.
//
// Shown when play starts; it stays through the level end, the finish panel and the
// switch to idle, and hides on the return to the main menu (or when the game finishes).
class HudPanel : public UIPanel, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    GuideTypes GuideType = GuideTypes::None;   // unused
    // Guide overlays indexed by GuideTypes: 0 (Swipe) the runner's steering guide, 4
    // (Click) the airport's tapping guide. At least five entries.
    std::vector<engine::Ref<engine::GameObject>> SwipeGuides;
    engine::Ref<engine::GameObject> LevelNumberGroup;
    engine::Ref<engine::UIText> LevelNumber;            // "LEVEL 7"
    engine::Ref<engine::GameObject> CoinCountGroup;
    engine::Ref<engine::UIText> CoinCount;
    engine::Ref<game::LevelProgressionBar> LevelProgressionBar;
    engine::Ref<game::CustomButton> ButtonExitIdle;
    engine::Ref<game::ActivePassengerCounter> ActivePassengerCounter;
    engine::Ref<engine::GameObject> RunnerPassengerCounterGroup;
    engine::Ref<engine::UIText> RunnerPassengerCounterText;
    engine::Ref<game::CustomButton> ButtonNewAirport;

    using UIPanel::Initialize;
    void Initialize(game::UIManager& uiManager) override;
    // Lays the HUD out for the current mode, fills the labels, shows the mode's guide,
    // resets the progress bar, then opens the panel.
    void ShowPanel() override;
    void HidePanel() override;

    void UpdateLabels();
    void UpdateCoinCountLabel();
    void UpdateIdleElements();
    void ActivateGuide();
    void CloseGuide();
    void InitializeLevelProgressBar();
    void ResetLevelProgressBar();

    void OnButtonClickedExitIdle();
    void OnButtonClickedNewAirport();
    // The new-airport button can be pressed exactly while the balance holds its price.
    void CheckNewAirportButtonState();

    // The touch surface.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // The tapping guide has been shown in this run of the game.
    bool ClickGuidePlayed() const { return mClickPlayed; }

private:
    void OnPassengerCountChanged();
    GameMode CurrentMode() const;
    void SetGuideActive(GuideTypes guide, bool active);

    bool mClickPlayed = false;
    engine::Subscriptions mSubscriptions;
    engine::Ref<game::PlayerManager> mPlayerManager;
    engine::Ref<game::InputManager> mInputManager;
};

} // namespace game
