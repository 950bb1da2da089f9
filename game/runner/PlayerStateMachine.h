#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Enums.h"
#include "game/runner/IPlayerState.h"

namespace game {

class Player;

// The runner character's animation and movement state: one current state, plus the
// general state that runs alongside every state. The states sit at the index of their
// CharacterStates value. The machine starts in Idle without entering it.
//
// Idle -> (game start) Run -> (level completed) Win, (level failed) Die. Nothing leaves
// Win, Die or Fail: the next level brings a new character.
class PlayerStateMachine {
public:
    explicit PlayerStateMachine(game::Player& player);
    ~PlayerStateMachine();
    PlayerStateMachine(const PlayerStateMachine&) = delete;
    PlayerStateMachine& operator=(const PlayerStateMachine&) = delete;

    // Exits the current state and enters `state`; nothing when `state` is current and
    // `force` is false. A value outside the states is a fault of the caller: one error
    // line, and the state stays.
    void ChangeStateTo(CharacterStates state, bool force = false);
    // Executes the current state, then the general state.
    void Execute();
    // Enters / exits both the current and the general state.
    void Enter();
    void Exit();

    game::Player* Player() const { return mPlayer.Get(); }
    IPlayerState* CurrentState() const { return mCurrentState; }
    IPlayerState* PrevState() const { return mPrevState; }
    IPlayerState* GeneralState() const { return mGeneralState; }
    IPlayerState* GetState(CharacterStates state) const;
    // The CharacterStates value of the current state.
    CharacterStates CurrentStateType() const { return mCurrentType; }

private:
    engine::Ref<game::Player> mPlayer;
    std::vector<std::unique_ptr<IPlayerState>> mStates;
    IPlayerState* mCurrentState = nullptr;
    IPlayerState* mGeneralState = nullptr;
    IPlayerState* mPrevState = nullptr;
    CharacterStates mCurrentType = CharacterStates::Idle;
};

} // namespace game
