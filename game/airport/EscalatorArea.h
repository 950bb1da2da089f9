#pragma once
#include "game/airport/Area.h"

namespace game {

// The escalator area. Stars of the ticketing upgrade shorten its service; from the second
// ticketing star on, each unlocks an escalator.
class EscalatorArea : public Area {
public:
    void UpdatePassengerInteractionSpeed() override;
    void OnIdleIncrementalStarUnlocked(IdleIncrementalTypes type) override;
};

} // namespace game
