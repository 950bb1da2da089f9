#pragma once
#include "game/core/Enums.h"

namespace content {

// The switches one build of the game is configured with, as game.json gives them to the
// game options component: the input mechanic, the countdown before play, and whether the
// upgrade panels, the merge button and the level progress bar are used.
struct GameOptionsData {
    game::GameMechanics GameMechanic = game::GameMechanics::Swipe;
    bool UseCountdown = false;
    bool UseIncremental = true;
    bool UseMerge = false;
    bool UseLevelProgressionBar = true;
    bool ShowIncrementalInGame = false;
};

} // namespace content
