/*
 * Shows the sound and vibration settings on a panel and passes each click on to the manager that
 * owns the setting. The managers hold the true values: InitializeToggles copies them into the
 * toggles just before the panel opens, and the click handlers flip the manager's value, then
 * redraw the toggle's background. Escape and the close button share one path, so both play the
 * click and hide the panel.
 */
#include "game/ui/SettingsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/Enums.h"
#include "game/core/GameManager.h"
#include "game/feedback/SoundManager.h"
#include "game/feedback/VibrationsManager.h"
#include "game/ui/CustomButton.h"
#include "game/ui/CustomToggle.h"

namespace game {

void SettingsPanel::Initialize(game::UIManager& uiManager) {
    UIPanel::Initialize(uiManager);
    // The base call above has to come first, since it stores the hub that GameManager() returns.
    // Without a hub both references stay empty, and a toggle click then only refreshes the look.
    if (const game::GameManager* hub = GameManager()) {
        mSoundManager = hub->SoundManager;
        mVibrationsManager = hub->VibrationsManager;
    }
    if (ButtonClose) ButtonClose->Initialize(&uiManager, [this] { OnButtonClickedClose(); }, true);
    if (ToggleSound) ToggleSound->Initialize(&uiManager, [this] { OnToggleClickedSound(); }, true);
    if (ToggleVibration) ToggleVibration->Initialize(&uiManager, [this] { OnToggleClickedVibration(); }, true);
    mToggleSoundBg.Reset(ToggleSound ? ToggleSound->OffBackground() : nullptr);
    mToggleVibrationBg.Reset(ToggleVibration ? ToggleVibration->OffBackground() : nullptr);
}

void SettingsPanel::ShowPanel() {
    InitializeToggles();
    UIPanel::ShowPanel();
}

void SettingsPanel::HidePanel() { UIPanel::HidePanel(); }

void SettingsPanel::InitializeToggles() {
    const game::SoundManager* sound = mSoundManager.Get();
    const game::VibrationsManager* vibration = mVibrationsManager.Get();
    // A toggle without its manager keeps the state it had, but its background is still matched to
    // that state below.
    if (ToggleSound && sound) ToggleSound->SetIsOn(sound->IsSoundOn, false);
    if (ToggleVibration && vibration) ToggleVibration->SetIsOn(vibration->IsVibrationOn, false);
    if (ToggleSound) ToggleSound->ShowWhileOff(mToggleSoundBg.Get());
    if (ToggleVibration) ToggleVibration->ShowWhileOff(mToggleVibrationBg.Get());
}

void SettingsPanel::PlayClick() {
    if (game::SoundManager* sound = mSoundManager.Get()) sound->PlayClickSound(ClickSounds::Click);
}

void SettingsPanel::OnButtonClickedClose() {
    PlayClick();
    HidePanel();
}

void SettingsPanel::OnToggleClickedSound() {
    PlayClick();
    if (game::SoundManager* sound = mSoundManager.Get()) {
        // Flips the manager's value instead of copying the toggle's, so the two agree after a
        // click only if they agreed before it.
        sound->IsSoundOn = !sound->IsSoundOn;
        sound->SaveSoundChangeState();
    }
    if (ToggleSound) ToggleSound->ShowWhileOff(mToggleSoundBg.Get());
}

void SettingsPanel::OnToggleClickedVibration() {
    PlayClick();
    if (game::VibrationsManager* vibration = mVibrationsManager.Get()) vibration->ToggleVibration();
    if (ToggleVibration) ToggleVibration->ShowWhileOff(mToggleVibrationBg.Get());
}

void SettingsPanel::EscapeClicked() { OnButtonClickedClose(); }

} // namespace game
