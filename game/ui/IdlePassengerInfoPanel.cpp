/*
 * Reports the idle earnings and has them settled when the player closes the panel. ShowPanel
 * copies the reward manager's counts into the labels, and both the continue button and Escape end
 * in OnClickedButtonContinue, which notifies the reward manager, hides the panel and reactivates
 * the HUD's exit button.
 */
#include "game/ui/IdlePassengerInfoPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UIText.h"
#include "game/core/GameManager.h"
#include "game/core/Utilities.h"
#include "game/feedback/SoundManager.h"
#include "game/save/RewardManager.h"
#include "game/ui/CustomButton.h"
#include "game/ui/HudPanel.h"
#include "game/ui/UIManager.h"

namespace game {

void IdlePassengerInfoPanel::Initialize(game::UIManager& uiManager) {
    UIPanel::Initialize(uiManager);
    if (const game::GameManager* hub = GameManager()) {
        mRewardManager = hub->RewardManager;
        mSoundManager = hub->SoundManager;
    }
    if (ButtonContinue) ButtonContinue->Initialize(&uiManager, [this] { OnClickedButtonContinue(); }, true);
}

void IdlePassengerInfoPanel::ShowPanel() {
    // Filled before opening, so the panel does not appear with the figures of an earlier visit.
    UpdateLabels();
    UIPanel::ShowPanel();
}

void IdlePassengerInfoPanel::UpdateLabels() {
    const game::RewardManager* rewards = mRewardManager.Get();
    const int served = rewards ? rewards->ServedPassengersCount : 0;
    const float money = rewards ? rewards->IdleMoneyCount : 0.0f;
    if (PassengerServedText) PassengerServedText->Text = "x" + std::to_string(served);
    if (TotalMoneyText) TotalMoneyText->Text = "$" + Utilities::ShortenNumber(money);
}

void IdlePassengerInfoPanel::OnClickedButtonContinue() {
    if (game::RewardManager* rewards = mRewardManager.Get()) rewards->IdleInfoPanelClosed();
    if (game::SoundManager* sound = mSoundManager.Get()) sound->PlayClickSound(ClickSounds::Click);
    HidePanel();
    if (game::UIManager* ui = UIManager())
        if (auto* hud = ui->GetPanel<game::HudPanel>(Panels::Hud))
            if (hud->ButtonExitIdle) hud->ButtonExitIdle->GetGameObject().SetActive(true);
}

// Sharing the button's handler keeps Escape from closing the panel without notifying the reward
// manager or bringing the HUD button back.
void IdlePassengerInfoPanel::EscapeClicked() { OnClickedButtonContinue(); }

} // namespace game
