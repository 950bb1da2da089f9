/*
 * Runs a timing gauge: UpdatePointer sweeps a pointer over the scale, and ClickedAt turns its
 * place into a score for the hub. mCountdownFinished gates both; the countdown event sets it and
 * StopAndRest clears it when the level ends. mLastFireTime is shared by the pointer's freeze, the
 * return to white and the wait for the next tap. Initialize has to run first, since it measures
 * the scale's ends and stores the resting place.
 */
#include "game/levelend/TapOnTimeController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/UIText.h"
#include "game/core/GameManager.h"
#include "game/runner/LevelManager.h"

namespace game {

void TapOnTimeController::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mLevelManager = gameManager.LevelManager;
    if (engine::RectTransform* pointer = Pointer.Get()) mDefaultAnchoredPosition = pointer->AnchoredPosition;
    mLastFireTime = -FireInterval; // the first tap is accepted at once
    FarRigth = 0.5f * ScaleWidth();
    FarLeft = -0.5f * ScaleWidth();
    // Emptied first so that a repeated Initialize does not add a second set of handlers.
    mSubscriptions.Clear();
    mSubscriptions += gameManager.OnCountdownFinished.Subscribe([this] {
        mCountdownFinished = true;
        // Computed again here because the level number may have changed since Initialize.
        UpdatePointerSpeed();
    });
    mSubscriptions += gameManager.OnGameFinished.Subscribe([this] { StopAndRest(); });
    mSubscriptions += gameManager.OnLevelCompleted.Subscribe([this] { StopAndRest(); });
    mSubscriptions += gameManager.OnLevelFailed.Subscribe([this] { StopAndRest(); });
    UpdatePointerSpeed();
}

float TapOnTimeController::ScaleWidth() const {
    const engine::Image* scale = ScalaBackgroundImage.Get();
    return scale ? scale->GetComponent<engine::RectTransform>()->Size().x : 0.0f;
}

// The bounds cut the scale into nine equal bands, each 2/9 of the half width, scoring 0 1 2 3 4 3
// 2 1 0. With a half width of 90 they lie at 10, 30, 50 and 70, so x = -35 scores 2. A pointer
// exactly on a bound gets the higher score.
float TapOnTimeController::ScoreAt(float x, float halfWidth) {
    const float a = std::fabs(x);
    if (a <= halfWidth / 9.0f) return 4.0f;
    if (a <= 3.0f * halfWidth / 9.0f) return 3.0f;
    if (a <= 5.0f * halfWidth / 9.0f) return 2.0f;
    if (a <= 7.0f * halfWidth / 9.0f) return 1.0f;
    return 0.0f;
}

float TapOnTimeController::GetValue() const {
    const engine::RectTransform* pointer = Pointer.Get();
    if (!pointer) return 0.0f;
    return ScoreAt(pointer->AnchoredPosition.x, 0.5f * ScaleWidth());
}

void TapOnTimeController::UpdatePointerSpeed() {
    const game::LevelManager* levels = mLevelManager.Get();
    // The empty list is caught here because its size is the divisor below.
    if (!levels || levels->Levels.empty()) {
        PointerSpeed = DEFAULT_POINTER_SPEED;
        return;
    }
    // Levels played past the last one replay the list: the speed stays at its top.
    const float progress = std::min(
        static_cast<float>(levels->CurrentLevelNumber) / static_cast<float>(levels->Levels.size()), 1.0f);
    // Level 4 of 10 gives 0.5 + 0.4 * 0.5 = 0.7 scale widths per second.
    PointerSpeed = DEFAULT_POINTER_SPEED + progress * MAX_POINTER_SPEED_INCREASE;
}

void TapOnTimeController::ChangeDirection() {
    mDirectionVector = -mDirectionVector;
    mPassedMid = false;
}

void TapOnTimeController::Update() { UpdatePointer(engine::Time::TimeSinceStart(), engine::Time::DeltaTime()); }

void TapOnTimeController::UpdatePointer(float time, float deltaTime) {
    engine::RectTransform* pointer = Pointer.Get();
    if (!pointer) return;
    const float a = pointer->AnchoredPosition.x;
    if (time - mLastFireTime < FREEZE_TIME_ON_CLICK || !mCountdownFinished) return;
    // Back to white half a second before the next tap is accepted.
    if (!mWhite && time - mLastFireTime >= FireInterval - FREEZE_TIME_ON_CLICK) {
        // Lowered only by an accepted tap, so the tint starts once rather than on each frame.
        mWhite = true;
        // With the default interval this begins 1.0 - 0.5 = 0.5 s after the tap and lasts 0.5 s,
        // ending as taps count again.
        TintAll(White, 0.5f);
    }
    // The pointer can overshoot an end and still be outside it after a shorter next frame.
    // Requiring a pass through the middle since the last turn keeps it from flipping back outwards
    // there.
    if ((a >= FarRigth || a <= FarLeft) && mPassedMid) ChangeDirection();
    // Speed is in scale widths, so a full sweep takes 1 / PointerSpeed seconds on a scale of
    // whatever size: 2 s at 0.5.
    pointer->AnchoredPosition += mDirectionVector * (ScaleWidth() * deltaTime * PointerSpeed);
    // `a` is the place before the move, so a negative product means the pointer changed sides.
    if (a * pointer->AnchoredPosition.x < 0.0f) mPassedMid = true;
}

void TapOnTimeController::Clicked() { ClickedAt(engine::Time::TimeSinceStart()); }

void TapOnTimeController::ClickedAt(float time) {
    if (time - mLastFireTime < FireInterval || !mCountdownFinished) return;
    // Stamped before the hub is told, so a further tap made from within TargetPressed falls inside
    // the interval.
    mLastFireTime = time;
    if (game::GameManager* hub = GameManager()) hub->TargetPressed(GetValue());
    if (engine::RectTransform* pointer = Pointer.Get()) {
        engine::Transform& t = pointer->GetTransform();
        // Stops a pulse still running, which would otherwise compete for the same scale. The new
        // one takes 0.1 + 0.2 + 0.1 = 0.4 s, less than the pointer's freeze.
        engine::Tweens::Kill(t);
        engine::Tweens::Sequence()
            .Append(engine::Tweens::Scale(t, 1.25f, 0.1f))
            .Append(engine::Tweens::Scale(t, 0.75f, 0.2f))
            .Append(engine::Tweens::Scale(t, 1.0f, 0.1f));
    }
    mWhite = false;
    TintAll(Gray, 0.5f);
}

void TapOnTimeController::TintAll(const glm::vec4& colour, float duration) {
    const auto tint = [&](engine::Graphic* g) {
        if (!g) return;
        // An earlier tint may still be running, and two would write the same colour.
        engine::Tweens::Kill(*g);
        // The graphic keeps its own alpha; only its colour turns.
        engine::UITweens::Color(*g, glm::vec4(glm::vec3(colour), g->Color.a), duration);
    };
    tint(PointerImage.Get());
    tint(ScalaBackgroundImage.Get());
    tint(TextZeroL.Get());
    tint(TextZeroR.Get());
    tint(TextMaxMultiplier.Get());
}

void TapOnTimeController::StopAndRest() {
    mCountdownFinished = false;
    // From a resting place at x = 0 the first move gives a product of 0 and does not count as a
    // crossing, so the flag must already be set for the first end to turn the pointer.
    mPassedMid = true;
    if (engine::RectTransform* pointer = Pointer.Get()) pointer->AnchoredPosition = mDefaultAnchoredPosition;
}

} // namespace game
