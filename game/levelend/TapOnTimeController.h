#pragma once
#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"

namespace engine {
class Image;
class RectTransform;
class UIText;
} // namespace engine

namespace game {

class LevelManager;

// The tap-on-time gauge in the HUD: a pointer sweeps back and forth along the scale (the
// gauge's own x axis) and a tap scores by how close it is to the centre, 4 at the centre
// down to 0 at the ends. An accepted tap reports its score through the hub's
// TargetPressed, freezes the pointer for a moment and greys the gauge out until the next
// tap is allowed. The gauge is live between the countdown's end and the level's end.
class TapOnTimeController : public CustomBehaviour {
public:
    static constexpr float DEFAULT_POINTER_SPEED = 0.5f;      // scale widths per second at the start
    static constexpr float MAX_POINTER_SPEED_INCREASE = 0.5f; // added across all levels
    static constexpr float FREEZE_TIME_ON_CLICK = 0.5f;       // the pointer stands still after a tap

    float FireInterval = 1.0f; // seconds between accepted taps
    float PointerSpeed = DEFAULT_POINTER_SPEED;
    float FarRigth = 0.0f;
    float FarLeft = 0.0f;
    engine::Ref<engine::RectTransform> Pointer;
    engine::Ref<engine::Image> PointerImage;
    engine::Ref<engine::Image> ScalaBackgroundImage; // its rectangle gives the scale's width
    engine::Ref<engine::UIText> TextZeroL;
    engine::Ref<engine::UIText> TextZeroR;
    engine::Ref<engine::UIText> TextMaxMultiplier;

    // Takes the pointer's resting place and the scale's ends, allows the first tap at
    // once, subscribes to the life-cycle events and sets the speed for the level.
    void Initialize(game::GameManager& gameManager) override;

    // A tap: ignored while reloading or before the countdown ended.
    void Clicked();
    // The score of the pointer's current place.
    float GetValue() const;
    // The score of a pointer at x on a scale whose half width is h.
    static float ScoreAt(float x, float halfWidth);
    // 0.5 scale widths per second at the start, up to 1.0 at the last level.
    void UpdatePointerSpeed();
    void ChangeDirection();
    // One frame of the sweep at time `time`, `deltaTime` seconds long (Update runs it).
    void UpdatePointer(float time, float deltaTime);
    // The tap at time `time` (Clicked uses the game's time).
    void ClickedAt(float time);

    bool CountdownFinished() const { return mCountdownFinished; }
    bool PassedMid() const { return mPassedMid; }
    const glm::vec2& DirectionVector() const { return mDirectionVector; }
    float LastFireTime() const { return mLastFireTime; }

    static constexpr glm::vec4 Gray{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};

protected:
    void Update() override;

private:
    float ScaleWidth() const;
    void TintAll(const glm::vec4& colour, float duration);
    void StopAndRest();

    bool mCountdownFinished = false;
    bool mPassedMid = true;
    glm::vec2 mDirectionVector{1.0f, 0.0f};
    glm::vec2 mDefaultAnchoredPosition{0.0f};
    float mLastFireTime = 0.0f;
    bool mWhite = true; // the gauge is (turning) white
    engine::Subscriptions mSubscriptions;
    engine::Ref<game::LevelManager> mLevelManager;
};

} // namespace game
