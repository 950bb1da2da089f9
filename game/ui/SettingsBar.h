#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/CustomBehaviour.h"

namespace engine {
class Image;
}

namespace game {

class SoundManager;
class VibrationsManager;

class CustomToggle;

// The main menu's slide-out settings bar: sound, vibration and music toggles. Out, it
// slides back in by itself 5 s after opening or after the last toggle click. Each
// toggle's background image (the first Image on the toggle's object or below it) is
// shown only while the toggle is off: the crossed-out look.
//
// Music has no state anywhere: its toggle only changes its look and is on again at every
// Show.
class SettingsBar : public CustomBehaviour {
public:
    static constexpr float AutoHideSeconds = 5.0f;  // game time
    static constexpr float SlideSeconds = 0.25f;

    engine::Ref<game::CustomToggle> ToggleSound;
    engine::Ref<game::CustomToggle> ToggleVibration;
    engine::Ref<game::CustomToggle> ToggleMusic;
    bool isOn = false;  // the bar is out

    // Base initialisation; the toggles with the hub's UI manager and their click
    // handlers; the background images looked up.
    void Initialize(game::GameManager& gameManager) override;
    // The toggles show the sound and vibration managers' states and music on.
    void InitializeToggles();

    // Slides out (X scale to 1) and starts the auto-hide.
    void Show();
    // Stops the auto-hide and slides in (X scale to 0).
    void Hide();

    void OnToggleClickedSound();
    void OnToggleClickedVibration();
    void OnToggleClickedMusic();
    // The click sound only; no control is wired to it.
    void OnButtonClickedClose();

    bool IsAutoHideRunning() const { return mHideRoutine.Valid() && IsRoutineRunning(mHideRoutine); }

private:
    engine::Routine HideRoutine();
    void RestartAutoHide();
    void SlideTo(float scaleX);
    void PlayClick();

    engine::Ref<engine::Image> mToggleSound;
    engine::Ref<engine::Image> mToggleVibration;
    engine::Ref<engine::Image> mToggleMusic;
    engine::RoutineHandle mHideRoutine;
    engine::Ref<game::SoundManager> mSoundManager;
    engine::Ref<game::VibrationsManager> mVibrationsManager;
};

} // namespace game
