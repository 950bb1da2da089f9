/*
 * Sets the fail trigger on the character's animator and the idle trigger on the hand's when the
 * state is entered, and resets both when it is left.
 */
#include "game/runner/FailState.h"

#include "engine/anim/Animator.h"
#include "game/core/StateMachines.h"
#include "game/runner/Player.h"

namespace game {

FailState::FailState(game::PlayerStateMachine& machine, game::Player& player) : IPlayerState(machine), mPlayer(&player) {}

void FailState::Enter() {
    game::Player* player = mPlayer.Get();
    if (!player) return;
    if (engine::Animator* body = player->CharacterAnimator()) body->SetTrigger(StateMachines::FAIL);
    if (engine::Animator* hand = player->HandAnimator()) hand->SetTrigger(StateMachines::IDLE);
}

void FailState::Execute() {}

void FailState::Exit() {
    game::Player* player = mPlayer.Get();
    if (!player) return;
    // Resets the same triggers Enter set, so one still pending does not carry over into the next
    // state.
    if (engine::Animator* body = player->CharacterAnimator()) body->ResetTrigger(StateMachines::FAIL);
    if (engine::Animator* hand = player->HandAnimator()) hand->ResetTrigger(StateMachines::IDLE);
}

} // namespace game
