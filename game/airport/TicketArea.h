#pragma once
#include "game/airport/Area.h"

namespace game {

// The boarding gates. Stars of the boarding upgrade shorten the service (to half once
// every star is in), unlock the next gate and choose the plane model of every gate.
class TicketArea : public Area {
public:
    void UpdatePassengerInteractionSpeed() override;
    void OnIdleIncrementalStarUnlocked(IdleIncrementalTypes type) override;
};

} // namespace game
