#pragma once
#include "engine/core/Ref.h"
#include "game/runner/IPlayerState.h"

namespace game {

class Player;

// The level completed: the character cheers, the hand stops throwing and steering ends.
class WinState : public IPlayerState {
public:
    WinState(game::PlayerStateMachine& machine, game::Player& player);

    void Enter() override;
    void Execute() override;
    void Exit() override;

private:
    engine::Ref<game::Player> mPlayer;
};

} // namespace game
