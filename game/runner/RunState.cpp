/*
 * Moves the character forward on each Execute and triggers the run animation on body and hand when
 * entered. The player is looked up on every call, and without one the state does nothing.
 */
#include "game/runner/RunState.h"

#include "engine/anim/Animator.h"
#include "game/core/StateMachines.h"
#include "game/runner/Player.h"

namespace game {

RunState::RunState(game::PlayerStateMachine& machine, game::Player& player) : IPlayerState(machine), mPlayer(&player) {}

void RunState::Enter() {
    game::Player* player = mPlayer.Get();
    if (!player) return;
    if (engine::Animator* body = player->CharacterAnimator()) body->SetTrigger(StateMachines::RUN);
    if (engine::Animator* hand = player->HandAnimator()) hand->SetTrigger(StateMachines::RUN);
}

void RunState::Execute() {
    if (game::Player* player = mPlayer.Get()) player->MoveForward();
}

// Withdraws run requests the animators have not used yet, so they cannot act after the next state
// has begun.
void RunState::Exit() {
    game::Player* player = mPlayer.Get();
    if (!player) return;
    if (engine::Animator* body = player->CharacterAnimator()) body->ResetTrigger(StateMachines::RUN);
    if (engine::Animator* hand = player->HandAnimator()) hand->ResetTrigger(StateMachines::RUN);
}

} // namespace game
