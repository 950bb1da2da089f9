/*
 * Ties the stairs' animation speed to the area's service duration and to whether its waiting zone
 * is full. Update sets the speed again each frame while there is an area and an animator, so a
 * value set by UnitUpgraded, which ignores the zone, holds only until then.
 */
#include "game/airport/EscalatorUnit.h"

#include "engine/anim/Animator.h"
#include "game/airport/Area.h"
#include "game/airport/AreaManager.h"
#include "game/airport/WaitingArea.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"

namespace game {

namespace {
constexpr const char* SpeedMultiplierParameter = "SpeedMultiplier";
}

void EscalatorUnit::Unlocked() {
    Unit::Unlocked();
    RaiseWaitingAreaLimit(Constants::ESCALATOR_UNIT_CAPACITY_INCREASE);
}

void EscalatorUnit::OnIdleIncrementalPurchased(IdleIncrementalTypes type, int /*cost*/) {
    if (type == IdleIncrementalTypes::Ticketing) Upgrade();
}

bool EscalatorUnit::IsNextAreaAvaliable() const { return NextAreaHasRoom(); }

float EscalatorUnit::GetMoney() const { return MoneyForUpgrade(IdleIncrementalTypes::Ticketing); }

void EscalatorUnit::UnitUpgraded() {
    const Area* area = mParent.Get();
    if (!area || area->GetCurrentInteractionSpeed() <= 0.0f) return;
    // A base duration of 3 and a current one of 1.5 give a speed of 2.
    SetStairSpeed(area->BasePassengerInteractionSpeed / area->GetCurrentInteractionSpeed());
}

void EscalatorUnit::Update() {
    const Area* area = mParent.Get();
    if (!area || !ChildAnimator.Get()) return;
    // The stairs stand still while the escalator queue is full.
    const game::WaitingArea* zone = area->WaitingArea.Get();
    // An area without a zone counts as not full. If the duration is not positive either, the last
    // speed stays.
    if (zone && zone->IsFull()) SetStairSpeed(0.0f);
    else if (area->GetCurrentInteractionSpeed() > 0.0f)
        SetStairSpeed(area->BasePassengerInteractionSpeed / area->GetCurrentInteractionSpeed());
}

void EscalatorUnit::SetStairSpeed(float speed) {
    mStairSpeed = speed;
    if (engine::Animator* animator = ChildAnimator.Get()) animator->SetFloat(SpeedMultiplierParameter, speed);
}

} // namespace game
