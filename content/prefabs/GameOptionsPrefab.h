#pragma once
#include "content/GameOptionsData.h"

namespace engine {
class GameObject;
} // namespace engine
namespace game {
class GameOptions;
}

namespace content {

// The game options manager on its own object under `root`, with its switches from the
// data, one child per input mechanic (Swipe, Tap, TapOnTime, at the index of their
// value) and the countdown controller (its label is a piece of the screens).
game::GameOptions& BuildGameOptions(engine::GameObject& root, const GameOptionsData& data);

} // namespace content
