#pragma once
#include "engine/core/Ref.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Image;
}

namespace game {

class SoundManager;
class VibrationsManager;

class CustomButton;
class CustomToggle;

// A full settings screen with the sound and vibration toggles and a close button. The
// main menu uses its own settings bar instead; no flow of the game opens this panel.
// Each toggle's background image (the first Image on the toggle's object or below it) is
// shown only while the toggle is off.
class SettingsPanel : public UIPanel {
public:
    engine::Ref<game::CustomButton> ButtonClose;
    engine::Ref<game::CustomToggle> ToggleSound;
    engine::Ref<game::CustomToggle> ToggleVibration;

    using UIPanel::Initialize;
    void Initialize(game::UIManager& uiManager) override;
    // The toggles follow the sound and vibration managers, then the panel opens.
    void ShowPanel() override;
    void HidePanel() override;

    void InitializeToggles();
    void OnButtonClickedClose();
    // Escape closes the screen, as its close button does.
    void EscapeClicked() override;
    void OnToggleClickedSound();
    void OnToggleClickedVibration();

private:
    void PlayClick();

    engine::Ref<engine::Image> mToggleSoundBg;
    engine::Ref<engine::Image> mToggleVibrationBg;
    engine::Ref<game::SoundManager> mSoundManager;
    engine::Ref<game::VibrationsManager> mVibrationsManager;
};

} // namespace game
