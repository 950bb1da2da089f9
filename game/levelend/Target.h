#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"

namespace engine {
class ImageQuad;
} // namespace engine

namespace game {

// The 3D tap-on-time target standing in the level: a tap scores its fixed Multiplier
// through the hub's TargetPressed, shakes the camera, buzzes once and freezes the
// target's idle animation while the reload icon greys out and comes back (two seconds,
// the default fire interval). Taps count between the countdown's end and the level's end.
class Target : public CustomBehaviour {
public:
    float FireInterval = 2.0f; // seconds between accepted taps
    engine::Ref<engine::ImageQuad> ReloadIcon; // hidden when idle

    // Subscribes to the life-cycle events and hides the reload icon.
    void Initialize(game::GameManager& gameManager) override;

    float Multiplier() const { return mMultiplier; }
    void SetMultiplier(float multiplier) { mMultiplier = multiplier; }

    // A tap: ignored while reloading or before the countdown ended.
    void Clicked();
    // The tap at time `time` (Clicked uses the game's time).
    void ClickedAt(float time);

    // The reload steps: the icon shows and greys over 1 s, turns white over 1 s, hides.
    void ReloadAnimation();
    void DoColorWhiteAnimation();
    void DisableReloadIcon();
    // The idle animation plays again.
    void ResumeAnimation();

    bool CountdownFinished() const { return mCountdownFinished; }
    float LastFireTime() const { return mLastFireTime; }

private:
    void TintReloadIcon(const glm::vec4& colour, float duration, std::function<void()> then);

    float mMultiplier = 1.0f;
    float mLastFireTime = 0.0f;
    bool mCountdownFinished = false;
    engine::Subscriptions mSubscriptions;
};

} // namespace game
