#pragma once
#include "game/runner/IPlayerState.h"

namespace game {

// The state that runs alongside every state of the character. It does nothing yet; it
// is where behaviour shared by all states goes.
class GeneralState : public IPlayerState {
public:
    using IPlayerState::IPlayerState;

    void Enter() override {}
    void Execute() override {}
    void Exit() override {}
};

} // namespace game
