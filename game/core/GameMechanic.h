#pragma once
#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"

namespace game {

class GameOptions;

// Base of the input mechanics a build of the game can use (swipe, tap, tap-on-time).
// The game options initialise the selected one at start-up, after deactivating all of
// them; a mechanic is chosen once and never changes while the game runs.
class GameMechanic : public CustomBehaviour {
public:
    // The options that initialised this mechanic.
    engine::Ref<game::GameOptions> GameOptions;

    using CustomBehaviour::Initialize;
    // Stores the options and takes the hub from them, then applies the mechanic's own
    // scene-set options (InitializeCustomOptions).
    virtual void Initialize(game::GameOptions& gameOptions);
    virtual void InitializeCustomOptions();
    // Puts the mechanic back into its unused state.
    virtual void Deactivate() {}
};

} // namespace game
