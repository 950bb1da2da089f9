#pragma once
#include "game/airport/Unit.h"

namespace engine {
class Animator;
}

namespace game {

// Moving stairs: they stop while the escalator queue is full and run faster as the
// service gets shorter. Paid by the ticketing upgrade's level.
class EscalatorUnit : public Unit {
public:
    float InitialStairAnimSpeed = 1.0f;
    engine::Ref<engine::Animator> ChildAnimator; // float parameter "SpeedMultiplier"

    void Unlocked() override;
    void OnIdleIncrementalPurchased(IdleIncrementalTypes type, int cost) override;
    void UnitUpgraded() override;
    bool IsNextAreaAvaliable() const override;
    float GetMoney() const override;

    // The stairs' speed set last (base duration / current duration, or 0 while full).
    float StairSpeed() const { return mStairSpeed; }

protected:
    void Update() override;

private:
    void SetStairSpeed(float speed);
    float mStairSpeed = 0.0f;
};

} // namespace game
