#include "game/airport/CounterArea.h"

namespace game {

void CounterArea::UpdatePassengerInteractionSpeed() {
    mCurrentInteractionSpeed *= 1.0f - 0.1f * static_cast<float>(StarCount(IdleIncrementalTypes::Ticketing));
}

void CounterArea::OnIdleIncrementalStarUnlocked(IdleIncrementalTypes type) {
    if (type != IdleIncrementalTypes::Ticketing) return;
    UpdatePassengerInteractionSpeed();
    // The ticketing stars open the counters first, then the escalators.
    if (StarCount(IdleIncrementalTypes::Ticketing) <= 1) UnlockNext();
}

} // namespace game
