#pragma once
#include "engine/core/Ref.h"
#include "game/runner/IPlayerState.h"

namespace game {

class Player;

// The level failed: the character falls, the hand stops throwing.
class DieState : public IPlayerState {
public:
    DieState(game::PlayerStateMachine& machine, game::Player& player);

    void Enter() override;
    void Execute() override;
    void Exit() override;

private:
    engine::Ref<game::Player> mPlayer;
};

} // namespace game
