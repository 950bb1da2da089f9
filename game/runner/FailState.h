#pragma once
#include "engine/core/Ref.h"
#include "game/runner/IPlayerState.h"

namespace game {

class Player;

// A failed run: the character shows its failure, the hand stops throwing.
class FailState : public IPlayerState {
public:
    FailState(game::PlayerStateMachine& machine, game::Player& player);

    void Enter() override;
    void Execute() override;
    void Exit() override;

private:
    engine::Ref<game::Player> mPlayer;
};

} // namespace game
