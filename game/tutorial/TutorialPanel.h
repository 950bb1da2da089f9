#pragma once
#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Image;
class RectTransform;
} // namespace engine

namespace game {

class SoundManager;
class JsonConverter;

class CustomButton;

// The first-time guidance screen: three illustrated step cards and a play button slide
// up over a darkening background; play slides them away again, hides the screen and
// starts the game.
//
// The show animation is one sequence, built once and kept: played forwards to show,
// backwards on play. Card and button positions are vertical anchored positions in the
// canvas's units.
class TutorialPanel : public UIPanel {
public:
    // Seconds the reverse runs before the screen closes and the game starts.
    static constexpr float FadeOutDelay = 0.8f;
    static constexpr float MoveDuration = 0.4f;
    static constexpr float BackgroundAlpha = 0.6f;
    static constexpr float BackgroundFadeStart = 0.1f;
    static constexpr float BackgroundFadeDuration = 0.3f;
    static constexpr std::array<float, 3> StepStartTimes{0.0f, 0.15f, 0.3f};
    static constexpr float ButtonStartTime = 0.45f;

    engine::Ref<game::CustomButton> ButtonPlay;
    // The three step cards, top to bottom.
    std::vector<engine::Ref<engine::RectTransform>> Steps;
    // The darkening full-screen image; the image on the panel's own object when unset.
    engine::Ref<engine::Image> Background;

    using UIPanel::Initialize;
    // Base initialisation, the play button's click, the cards, button and background at
    // their starting values, and the show sequence (paused).
    void Initialize(game::UIManager& uiManager) override;
    // Base show, then the sequence forwards from wherever it stands.
    void ShowPanel() override;
    void HidePanel() override;

    // Plays the sequence backwards; FadeOutDelay later the screen closes and the game
    // starts. Further presses before then do nothing.
    void OnButtonClickedPlay();
    void FadeOutAnimation();
    void InvokeFadeOut();
    void FadeInAnimation();

    // The screen has been shown at least once since start-up.
    bool WasShown() const { return mWasShown; }
    // The show sequence (empty before Initialize).
    const engine::SequenceHandle& FadeSequence() const { return mFadeSequence; }

    const std::vector<float>& StepsInitialPositions() const { return mStepsInitialPosList; }
    const std::vector<float>& StepsTargetPositions() const { return mStepsTargetPosList; }
    float ButtonPlayInitialPosition() const { return mButtonPlayInitialPos; }
    float ButtonPlayTargetPosition() const { return mButtonPlayTargetPos; }

private:
    engine::Image* BackgroundImage();
    engine::RectTransform* ButtonRect() const;
    void ApplyStart();
    void BuildSequence();

    engine::SequenceHandle mFadeSequence;
    engine::TweenHandle mFadeOutCall;
    std::vector<float> mStepsInitialPosList{-1700.0f, -2355.0f, -3000.0f};
    std::vector<float> mStepsTargetPosList{750.0f, 100.0f, -550.0f};
    float mButtonPlayInitialPos = -3500.0f;
    float mButtonPlayTargetPos = -1040.0f;
    // Progress (0 start, 1 end) of each card's move, the button's and the fade.
    std::array<float, 3> mStepProgress{};
    float mButtonProgress = 0.0f;
    float mFadeProgress = 0.0f;
    bool mWasShown = false;
    bool mFadingOut = false;
    engine::Ref<game::SoundManager> mSoundManager;
    engine::Ref<game::JsonConverter> mJsonConverter;
};

} // namespace game
