#pragma once
#include "game/core/GameMechanic.h"

namespace game {

// The swipe mechanic: the runner is steered by horizontal drags and play starts with a
// swipe on the main menu. It only marks the choice; the input manager reads the game
// options' mechanic and handles the swipes itself.
class Swipe : public GameMechanic {};

} // namespace game
