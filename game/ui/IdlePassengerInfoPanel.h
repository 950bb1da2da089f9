#pragma once
#include "engine/core/Ref.h"
#include "game/ui/UIPanel.h"

namespace engine {
class UIText;
}

namespace game {

class RewardManager;
class SoundManager;

class CustomButton;

// What the airport did while the player was in the runner: passengers served and money
// earned. Shown on every switch to idle mode; its continue button pays the money out and
// brings the HUD's exit-idle button back (until then the HUD has none).
class IdlePassengerInfoPanel : public UIPanel {
public:
    engine::Ref<engine::UIText> PassengerServedText;  // "x12"
    engine::Ref<engine::UIText> TotalMoneyText;       // "$340"
    engine::Ref<game::CustomButton> ButtonContinue;

    using UIPanel::Initialize;
    void Initialize(game::UIManager& uiManager) override;
    // Fills the labels, then opens.
    void ShowPanel() override;
    void UpdateLabels();
    void OnClickedButtonContinue();
    // Escape collects and closes, as the continue button does.
    void EscapeClicked() override;

private:
    engine::Ref<game::RewardManager> mRewardManager;
    engine::Ref<game::SoundManager> mSoundManager;
};

} // namespace game
