#pragma once
#include "game/core/GameMechanic.h"

namespace game {

// The tap mechanic: touches start gameplay input (the input manager raises its touch
// start only with this mechanic). It only marks the choice.
class Tap : public GameMechanic {};

} // namespace game
