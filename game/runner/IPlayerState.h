#pragma once
#include "game/runner/IState.h"

namespace game {

class PlayerStateMachine;

// A state of the runner character (see PlayerStateMachine). Each knows its machine.
class IPlayerState : public IState {
public:
    explicit IPlayerState(game::PlayerStateMachine& machine) : mMachine(&machine) {}

    game::PlayerStateMachine& PlayerStateMachine() const { return *mMachine; }
    void OnEvent() override {}

private:
    game::PlayerStateMachine* mMachine; // the owner of this state; outlives it
};

} // namespace game
