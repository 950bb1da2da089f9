#pragma once
#include "game/airport/Area.h"

namespace game {

// The security x-ray area. Stars of the x-ray upgrade shorten its service (to half once
// every star is in) and each unlocks the next lane.
class XrayArea : public Area {
public:
    void UpdatePassengerInteractionSpeed() override;
    void OnIdleIncrementalStarUnlocked(IdleIncrementalTypes type) override;
};

} // namespace game
