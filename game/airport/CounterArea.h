#pragma once
#include "game/airport/Area.h"

namespace game {

// The check-in counter area. Stars of the ticketing upgrade shorten its service; the first
// ticketing star unlocks a counter.
class CounterArea : public Area {
public:
    void UpdatePassengerInteractionSpeed() override;
    void OnIdleIncrementalStarUnlocked(IdleIncrementalTypes type) override;
};

} // namespace game
