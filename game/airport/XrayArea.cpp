/*
 * Scales the area's current service time when an x-ray star arrives, so 2.0 with two stars becomes
 * 1.6, and then unlocks the next unit.
 */
#include "game/airport/XrayArea.h"

namespace game {

void XrayArea::UpdatePassengerInteractionSpeed() {
    if (IsAllStarsUnlocked(IdleIncrementalTypes::Xray)) mCurrentInteractionSpeed *= 0.5f;
    else mCurrentInteractionSpeed *= 1.0f - 0.1f * static_cast<float>(StarCount(IdleIncrementalTypes::Xray));
}

void XrayArea::OnIdleIncrementalStarUnlocked(IdleIncrementalTypes type) {
    if (type != IdleIncrementalTypes::Xray) return;
    UpdatePassengerInteractionSpeed();
    UnlockNext();
}

} // namespace game
