#pragma once
#include "engine/core/Ref.h"
#include "game/runner/IPlayerState.h"

namespace game {

class Player;

// Standing still before the run: the character and its hand idle.
class IdleState : public IPlayerState {
public:
    IdleState(game::PlayerStateMachine& machine, game::Player& player);

    void Enter() override;
    void Execute() override;
    void Exit() override;

private:
    engine::Ref<game::Player> mPlayer;
};

} // namespace game
