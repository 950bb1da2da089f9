/*
 * Builds the runner character's states once and hands each frame to them. The vector owns the
 * states, while the current, previous and general pointers only borrow from it, so nothing may be
 * removed from it while the machine lives. A change runs Exit on the old state before Enter on the
 * new one. The general state takes no part in that.
 */
#include "game/runner/PlayerStateMachine.h"

#include <string>

#include "engine/core/Log.h"
#include "game/runner/DieState.h"
#include "game/runner/FailState.h"
#include "game/runner/GeneralState.h"
#include "game/runner/IdleState.h"
#include "game/runner/Player.h"
#include "game/runner/RunState.h"
#include "game/runner/WinState.h"

namespace game {

PlayerStateMachine::PlayerStateMachine(game::Player& player) : mPlayer(&player) {
    // In CharacterStates order: the index of a state is its value.
    mStates.push_back(std::make_unique<game::IdleState>(*this, player));
    mStates.push_back(std::make_unique<game::RunState>(*this, player));
    mStates.push_back(std::make_unique<game::DieState>(*this, player));
    mStates.push_back(std::make_unique<game::WinState>(*this, player));
    mStates.push_back(std::make_unique<game::FailState>(*this, player));
    // Has to stay the last push, because back() below picks it as the general state.
    mStates.push_back(std::make_unique<game::GeneralState>(*this));
    mCurrentState = mStates[static_cast<std::size_t>(CharacterStates::Idle)].get();
    mGeneralState = mStates.back().get();
}

PlayerStateMachine::~PlayerStateMachine() = default;

IPlayerState* PlayerStateMachine::GetState(CharacterStates state) const {
    const auto index = static_cast<std::size_t>(state);
    // A negative value turns into a huge index in the cast, so this one comparison rejects it too.
    return index < mStates.size() ? mStates[index].get() : nullptr;
}

void PlayerStateMachine::ChangeStateTo(CharacterStates state, bool force) {
    IPlayerState* next = GetState(state);
    if (!next) {
        engine::Log::Error("PlayerStateMachine: no state " + std::to_string(static_cast<int>(state)));
        return;
    }
    if (next == mCurrentState && !force) return;
    mPrevState = mCurrentState;
    mCurrentState->Exit();
    // Pointer and type change together between Exit and Enter, so code run from Enter already sees
    // the new state.
    mCurrentState = next;
    mCurrentType = state;
    mCurrentState->Enter();
}

void PlayerStateMachine::Execute() {
    mCurrentState->Execute();
    mGeneralState->Execute();
}

void PlayerStateMachine::Enter() {
    mCurrentState->Enter();
    mGeneralState->Enter();
}

void PlayerStateMachine::Exit() {
    mCurrentState->Exit();
    mGeneralState->Exit();
}

} // namespace game
