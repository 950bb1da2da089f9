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

namespace {

engine::Image* BackgroundOf(const engine::Ref<game::CustomToggle>& toggle) {
    return toggle ? toggle->GetComponentInChildren<engine::Image>(true) : nullptr;
}

void ShowBackground(const engine::Ref<engine::Image>& background, const engine::Ref<game::CustomToggle>& toggle) {
    if (background && toggle) background->SetEnabled(!toggle->IsOn());
}

} // namespace

void SettingsPanel::Initialize(game::UIManager& uiManager) {
    UIPanel::Initialize(uiManager);
    if (ButtonClose) ButtonClose->Initialize(&uiManager, [this] { OnButtonClickedClose(); }, true);
    if (ToggleSound) ToggleSound->Initialize(&uiManager, [this] { OnToggleClickedSound(); }, true);
    if (ToggleVibration) ToggleVibration->Initialize(&uiManager, [this] { OnToggleClickedVibration(); }, true);
    mToggleSoundBg.Reset(BackgroundOf(ToggleSound));
    mToggleVibrationBg.Reset(BackgroundOf(ToggleVibration));
}

void SettingsPanel::ShowPanel() {
    InitializeToggles();
    UIPanel::ShowPanel();
}

void SettingsPanel::HidePanel() { UIPanel::HidePanel(); }

void SettingsPanel::InitializeToggles() {
    const game::GameManager* hub = GameManager();
    const game::SoundManager* sound = hub ? hub->SoundManager.Get() : nullptr;
    const game::VibrationsManager* vibration = hub ? hub->VibrationsManager.Get() : nullptr;
    if (ToggleSound && sound) ToggleSound->SetIsOn(sound->IsSoundOn, false);
    if (ToggleVibration && vibration) ToggleVibration->SetIsOn(vibration->IsVibrationOn, false);
    ShowBackground(mToggleSoundBg, ToggleSound);
    ShowBackground(mToggleVibrationBg, ToggleVibration);
}

void SettingsPanel::PlayClick() {
    const game::GameManager* hub = GameManager();
    if (game::SoundManager* sound = hub ? hub->SoundManager.Get() : nullptr) sound->PlayClickSound(ClickSounds::Click);
}

void SettingsPanel::OnButtonClickedClose() {
    PlayClick();
    HidePanel();
}

void SettingsPanel::OnToggleClickedSound() {
    PlayClick();
    const game::GameManager* hub = GameManager();
    if (game::SoundManager* sound = hub ? hub->SoundManager.Get() : nullptr) {
        sound->IsSoundOn = !sound->IsSoundOn;
        sound->SaveSoundChangeState();
    }
    ShowBackground(mToggleSoundBg, ToggleSound);
}

void SettingsPanel::OnToggleClickedVibration() {
    PlayClick();
    const game::GameManager* hub = GameManager();
    if (game::VibrationsManager* vibration = hub ? hub->VibrationsManager.Get() : nullptr) vibration->ToggleVibration();
    ShowBackground(mToggleVibrationBg, ToggleVibration);
}

} // namespace game
