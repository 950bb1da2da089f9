#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"
#include "game/core/Enums.h"

namespace game {

class GameMechanic;
class CountdownController;

// The switches one build of the game is configured with: the input mechanic, a
// countdown before play, and which upgrade panels and bars are used. All are scene
// data; the mechanic is chosen once at start-up.
class GameOptions : public CustomBehaviour {
public:
    GameMechanics GameMechanic = GameMechanics::Swipe;
    // One mechanic component per GameMechanics member except Other, at the index of
    // the member's value (Swipe, Tap, TapOnTime). Empty entries are skipped.
    std::vector<engine::Ref<game::GameMechanic>> Mechanics;
    bool UseCountdown = false;
    engine::Ref<game::CountdownController> CountdownController;
    bool UseIncremental = true;
    bool UseMerge = false;
    bool UseLevelProgressionBar = true;
    bool ShowIncrementalInGame = false;

    // Stores the hub; initialises the countdown when it is used; deactivates every
    // mechanic, then initialises the selected one (none for Other).
    void Initialize(game::GameManager& gameManager) override;

    bool CanUseTap() const { return GameMechanic == GameMechanics::Tap; }
};

} // namespace game
