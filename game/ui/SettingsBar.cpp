/*
 * Runs a bar of sound, vibration and music toggles that slides open and closes itself after a
 * while. Show refreshes the toggles, opens the bar and starts a countdown; each toggle click
 * starts that countdown again, and Hide cancels it. isOn changes as soon as a slide begins, so
 * callers can use it to choose between Show and Hide.
 */
#include "game/ui/SettingsBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/core/Enums.h"
#include "game/core/GameManager.h"
#include "game/feedback/SoundManager.h"
#include "game/feedback/VibrationsManager.h"
#include "game/ui/CustomToggle.h"
#include "game/ui/UIManager.h"

namespace game {

void SettingsBar::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mSoundManager = gameManager.SoundManager;
    mVibrationsManager = gameManager.VibrationsManager;
    game::UIManager* ui = gameManager.UIManager.Get();
    if (ToggleSound) ToggleSound->Initialize(ui, [this] { OnToggleClickedSound(); }, true);
    if (ToggleVibration) ToggleVibration->Initialize(ui, [this] { OnToggleClickedVibration(); }, true);
    if (ToggleMusic) ToggleMusic->Initialize(ui, [this] { OnToggleClickedMusic(); }, true);
    // The off backgrounds are fetched once here, and a missing toggle leaves its reference null.
    // InitializeToggles and the click handlers pass them back to ShowWhileOff.
    mToggleSound.Reset(ToggleSound ? ToggleSound->OffBackground() : nullptr);
    mToggleVibration.Reset(ToggleVibration ? ToggleVibration->OffBackground() : nullptr);
    mToggleMusic.Reset(ToggleMusic ? ToggleMusic->OffBackground() : nullptr);
}

// Sound and vibration take their state from the managers at every Show, so a change made elsewhere
// is picked up. The backgrounds come last because they depend on the states just set.
void SettingsBar::InitializeToggles() {
    const game::SoundManager* sound = mSoundManager.Get();
    const game::VibrationsManager* vibration = mVibrationsManager.Get();
    if (ToggleSound && sound) ToggleSound->SetIsOn(sound->IsSoundOn, false);
    if (ToggleVibration && vibration) ToggleVibration->SetIsOn(vibration->IsVibrationOn, false);
    if (ToggleMusic) ToggleMusic->SetIsOn(true, false);
    if (ToggleSound) ToggleSound->ShowWhileOff(mToggleSound.Get());
    if (ToggleVibration) ToggleVibration->ShowWhileOff(mToggleVibration.Get());
    if (ToggleMusic) ToggleMusic->ShowWhileOff(mToggleMusic.Get());
}

// Only the x scale is animated; y and z are read back and kept at each step. The current x is the
// starting point, so a bar caught halfway turns round from there.
void SettingsBar::SlideTo(float scaleX) {
    engine::Transform& transform = Transform();
    engine::Tweens::To(
        transform, [&transform] { return transform.LocalScale().x; },
        [&transform](float x) {
            glm::vec3 scale = transform.LocalScale();
            scale.x = x;
            transform.SetLocalScale(scale);
        },
        scaleX, SlideSeconds);
}

void SettingsBar::Show() {
    InitializeToggles();
    isOn = true;
    SlideTo(1.0f);
    RestartAutoHide();
}

void SettingsBar::Hide() {
    // A countdown left running would call Hide again later, perhaps after the bar had been
    // reopened.
    if (mHideRoutine.Valid()) StopRoutine(mHideRoutine);
    isOn = false;
    SlideTo(0.0f);
}

engine::Routine SettingsBar::HideRoutine() {
    co_await engine::WaitSeconds{AutoHideSeconds};
    // The handle is cleared before Hide because Hide stops any valid routine, which here would be
    // the very one that is running.
    mHideRoutine = {};
    Hide();
}

void SettingsBar::RestartAutoHide() {
    // Stopping the old routine leaves one countdown at a time. With a delay of 3 s, a click 2 s
    // after opening would move the closing to 5 s.
    if (mHideRoutine.Valid()) StopRoutine(mHideRoutine);
    mHideRoutine = StartRoutine(HideRoutine());
}

void SettingsBar::PlayClick() {
    if (game::SoundManager* sound = mSoundManager.Get()) sound->PlayClickSound(ClickSounds::Click);
}

void SettingsBar::OnToggleClickedSound() {
    PlayClick();
    if (game::SoundManager* sound = mSoundManager.Get()) {
        // The flag is flipped before it is saved, so the stored state is the new one.
        sound->IsSoundOn = !sound->IsSoundOn;
        sound->SaveSoundChangeState();
    }
    if (ToggleSound) ToggleSound->ShowWhileOff(mToggleSound.Get());
    RestartAutoHide();
}

void SettingsBar::OnToggleClickedVibration() {
    PlayClick();
    // The vibration manager does the switching itself, whereas the sound flag is flipped in this
    // class.
    if (game::VibrationsManager* vibration = mVibrationsManager.Get()) vibration->ToggleVibration();
    if (ToggleVibration) ToggleVibration->ShowWhileOff(mToggleVibration.Get());
    RestartAutoHide();
}

void SettingsBar::OnToggleClickedMusic() {
    PlayClick();
    if (ToggleMusic) ToggleMusic->ShowWhileOff(mToggleMusic.Get());
    RestartAutoHide();
}

void SettingsBar::OnButtonClickedClose() { PlayClick(); }

} // namespace game
