/*
 * Handles taps on a target in the level. An accepted tap sends the fixed multiplier to the hub,
 * stops the animator and starts two independent sequences: the icon's tints, where each finished
 * tween starts the next step until the icon is hidden, and a delayed call that sets the animator
 * going again. The hub's events switch mCountdownFinished, which together with mLastFireTime
 * decides whether a tap counts.
 */
#include "game/levelend/Target.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ImageQuad.h"
#include "engine/tween/Tweens.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/feedback/VibrationsManager.h"

namespace game {

namespace {
constexpr glm::vec4 Gray{0.5f, 0.5f, 0.5f, 1.0f};
constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
// Equals the two 1 s tints of the reload icon, so the animation resumes about when the icon
// disappears. Change them together.
constexpr float ResumeDelay = 2.0f;
} // namespace

void Target::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mSubscriptions.Clear();
    mSubscriptions += gameManager.OnCountdownFinished.Subscribe([this] { mCountdownFinished = true; });
    mSubscriptions += gameManager.OnGameFinished.Subscribe([this] { mCountdownFinished = false; });
    mSubscriptions += gameManager.OnLevelCompleted.Subscribe([this] { mCountdownFinished = false; });
    mSubscriptions += gameManager.OnLevelFailed.Subscribe([this] { mCountdownFinished = false; });
    DisableReloadIcon();
}

void Target::Clicked() { ClickedAt(engine::Time::TimeSinceStart()); }

void Target::ClickedAt(float time) {
    // With the default interval, after a tap at 10.0 s one at 11.9 s is ignored and one at 12.0 s
    // counts.
    if (time - mLastFireTime < FireInterval || !mCountdownFinished) return;
    mLastFireTime = time;
    game::GameManager* hub = GameManager();
    // Without a hub the score, shake and vibration are skipped, but the freeze and reload still
    // run.
    if (hub) {
        hub->TargetPressed(mMultiplier);
        if (game::CameraManager* cameras = hub->CameraManager.Get()) cameras->ShakeCamera(0.0f, 0.5f);
        if (game::VibrationsManager* vibrations = hub->VibrationsManager.Get())
            if (vibrations->IsVibrationOn) vibrations->Vibrate();
    }
    if (engine::Animator* animator = AnimatorInChildren()) animator->SetFloat("Speed", 0.0f);
    ReloadAnimation();
    Invoke(ResumeDelay, [this] { ResumeAnimation(); });
}

void Target::TintReloadIcon(const glm::vec4& colour, float duration, std::function<void()> then) {
    engine::ImageQuad* icon = ReloadIcon.Get();
    if (!icon) return;
    // The tween below is registered on the icon, so this finds the previous tint and keeps two
    // from writing one colour.
    engine::Tweens::Kill(*icon);
    engine::Tweens::To(
        *icon, [icon] { return icon->Color; }, [icon](glm::vec4 c) { icon->Color = c; }, colour, duration)
        .SetEase(engine::Ease::Linear)
        .OnComplete(std::move(then));
}

void Target::ReloadAnimation() {
    if (engine::ImageQuad* icon = ReloadIcon.Get()) icon->GetGameObject().SetActive(true);
    // The white tint is started from the completion callback, so it sets out from the gray this
    // one reached.
    TintReloadIcon(Gray, 1.0f, [this] { DoColorWhiteAnimation(); });
}

void Target::DoColorWhiteAnimation() { TintReloadIcon(White, 1.0f, [this] { DisableReloadIcon(); }); }

void Target::DisableReloadIcon() {
    if (engine::ImageQuad* icon = ReloadIcon.Get()) icon->GetGameObject().SetActive(false);
}

void Target::ResumeAnimation() {
    if (engine::Animator* animator = AnimatorInChildren()) animator->SetFloat("Speed", 1.0f);
}

} // namespace game
