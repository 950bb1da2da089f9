#pragma once
#include "engine/core/Ref.h"
#include "game/runner/IPlayerState.h"

namespace game {

class Player;

// Running: the character moves forward every frame and the hand throws.
class RunState : public IPlayerState {
public:
    RunState(game::PlayerStateMachine& machine, game::Player& player);

    void Enter() override;
    void Execute() override;
    void Exit() override;

private:
    engine::Ref<game::Player> mPlayer;
};

} // namespace game
