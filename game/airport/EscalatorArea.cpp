/*
 * Scales the service duration by the ticketing stars first, then unlocks the next unit from the
 * second star on.
 */
#include "game/airport/EscalatorArea.h"

namespace game {

void EscalatorArea::UpdatePassengerInteractionSpeed() {
    // Two stars multiply the current value by 0.8.
    mCurrentInteractionSpeed *= 1.0f - 0.1f * static_cast<float>(StarCount(IdleIncrementalTypes::Ticketing));
}

void EscalatorArea::OnIdleIncrementalStarUnlocked(IdleIncrementalTypes type) {
    if (type != IdleIncrementalTypes::Ticketing) return;
    UpdatePassengerInteractionSpeed();
    if (StarCount(IdleIncrementalTypes::Ticketing) >= 2) UnlockNext();
}

} // namespace game
