/*
 * Slides the guidance cards and the play button in over a darkening background, and starts the
 * game after the player presses play. Initialize puts everything at its start position and builds
 * one paused sequence, which ShowPanel runs forwards and the button runs backwards. A delayed call
 * then hides the panel and starts the game, unless ShowPanel cancels it first. The flag mFadingOut
 * lets one press count per showing. Missing images, cards, sounds or stores are skipped.
 */
#include "game/tutorial/TutorialPanel.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/feedback/SoundManager.h"
#include "game/save/JsonConverter.h"
#include "game/ui/CustomButton.h"

namespace game {

namespace {

// Accepts null, so callers can pass a card or button that is not set in the scene.
void SetY(engine::RectTransform* rect, float y) {
    if (rect) rect->AnchoredPosition.y = y;
}

} // namespace

void TutorialPanel::Initialize(game::UIManager& uiManager) {
    UIPanel::Initialize(uiManager);
    if (const game::GameManager* hub = GameManager()) {
        mSoundManager = hub->SoundManager;
        mJsonConverter = hub->JsonConverter;
    }
    if (ButtonPlay) ButtonPlay->Initialize(&uiManager, [this] { OnButtonClickedPlay(); }, true);
    mFadingOut = false;
    // Positions and progress values are reset before the sequence is built, so it begins from
    // progress 0 even when Initialize runs again.
    ApplyStart();
    BuildSequence();
}

engine::Image* TutorialPanel::BackgroundImage() {
    if (engine::Image* image = Background.Get()) return image;
    return GetComponent<engine::Image>();
}

engine::RectTransform* TutorialPanel::ButtonRect() const {
    game::CustomButton* button = ButtonPlay.Get();
    return button ? button->GetComponent<engine::RectTransform>() : nullptr;
}

void TutorialPanel::ApplyStart() {
    // Bounded by both lists, since Steps is filled from outside and may hold more or fewer cards
    // than there are positions.
    for (std::size_t i = 0; i < Steps.size() && i < mStepsInitialPosList.size(); ++i)
        SetY(Steps[i].Get(), mStepsInitialPosList[i]);
    SetY(ButtonRect(), mButtonPlayInitialPos);
    if (engine::Image* image = BackgroundImage()) image->Color.a = 0.0f;
    mStepProgress.fill(0.0f);
    mButtonProgress = 0.0f;
    mFadeProgress = 0.0f;
}

void TutorialPanel::BuildSequence() {
    mFadeSequence.Kill();
    engine::SequenceHandle sequence = engine::Tweens::Sequence();
    // Every piece is driven by a progress value from 0 to 1, so that each move starts
    // from its starting value whatever the layout held when the sequence first ran.
    for (std::size_t i = 0; i < StepStartTimes.size(); ++i) {
        // With fewer than three cards the missing ones get an empty reference: their move still
        // runs but shifts nothing, and the timing of the others is unchanged.
        engine::Ref<engine::RectTransform> card = i < Steps.size() ? Steps[i] : engine::Ref<engine::RectTransform>();
        // Both position lists need at least as many entries as StepStartTimes, because they are
        // indexed here without a check.
        const float from = mStepsInitialPosList[i];
        const float to = mStepsTargetPosList[i];
        // The tween callbacks keep a reference to this array element, so the panel must stay at
        // the same address while the sequence exists.
        float& progress = mStepProgress[i];
        sequence.Insert(StepStartTimes[i],
            engine::Tweens::To(
                *this, [&progress] { return progress; },
                [&progress, card, from, to](float p) {
                    progress = p;
                    // For the first card, p = 0.5 gives a y of -475, halfway between -1700 and
                    // 750.
                    SetY(card.Get(), glm::mix(from, to, p));
                },
                1.0f, MoveDuration)
                .SetEase(engine::Ease::OutExpo));
    }
    sequence.Insert(BackgroundFadeStart,
        engine::Tweens::To(
            *this, [this] { return mFadeProgress; },
            [this](float p) {
                mFadeProgress = p;
                // Scaled so that the background stops at BackgroundAlpha: p = 0.5 gives 0.3 and p
                // = 1 gives 0.6.
                if (engine::Image* image = BackgroundImage()) image->Color.a = BackgroundAlpha * p;
            },
            1.0f, BackgroundFadeDuration));
    sequence.Insert(ButtonStartTime,
        engine::Tweens::To(
            *this, [this] { return mButtonProgress; },
            [this](float p) {
                mButtonProgress = p;
                SetY(ButtonRect(), glm::mix(mButtonPlayInitialPos, mButtonPlayTargetPos, p));
            },
            1.0f, MoveDuration)
            .SetEase(engine::Ease::OutExpo));
    // Auto-kill is off because the finished sequence is needed again for the reverse and for later
    // showings. It stays paused so that nothing moves before ShowPanel.
    sequence.SetTarget(*this).SetAutoKill(false).Pause();
    mFadeSequence = sequence;
}

void TutorialPanel::ShowPanel() {
    UIPanel::ShowPanel();
    mWasShown = true;
    // Shown again while sliding away: it stays, and the game does not start.
    mFadeOutCall.Kill();
    // Without this reset the play button would ignore presses on the second showing.
    mFadingOut = false;
    FadeInAnimation();
}

void TutorialPanel::HidePanel() { UIPanel::HidePanel(); }

void TutorialPanel::OnButtonClickedPlay() {
    if (mFadingOut) return;
    if (game::SoundManager* sound = mSoundManager.Get()) sound->PlayClickSound(ClickSounds::Click);
    // The player has seen the guidance: it is not shown again on this profile.
    if (game::JsonConverter* save = mJsonConverter.Get()) {
        // The record is saved only when the flag actually changes, so later presses write nothing.
        if (!save->PlayerData.TutorialBooleans.isTutStarted) {
            save->PlayerData.TutorialBooleans.isTutStarted = true;
            save->SavePlayerData();
        }
    }
    FadeOutAnimation();
}

// The whole sequence lasts 0.85 seconds, the button's start at 0.45 plus its move of 0.4. A full
// reverse therefore has 0.05 seconds left when FadeOutDelay ends.
void TutorialPanel::FadeOutAnimation() {
    mFadingOut = true;
    mFadeSequence.PlayBackwards();
    // The delayed call reaches the panel through a Ref and does nothing if that yields null by
    // then.
    engine::Ref<TutorialPanel> self(this);
    mFadeOutCall = engine::Tweens::DelayedCall(FadeOutDelay, [self] {
        if (TutorialPanel* panel = self.Get()) panel->InvokeFadeOut();
    }).SetTarget(*this);
}

// The panel is hidden before StartGame, so start listeners run with the screen already closed.
// mFadingOut stays true until the next ShowPanel, which keeps late presses from starting the game
// again.
void TutorialPanel::InvokeFadeOut() {
    HidePanel();
    if (game::GameManager* hub = GameManager()) hub->StartGame();
}

void TutorialPanel::FadeInAnimation() { mFadeSequence.PlayForward(); }

} // namespace game
