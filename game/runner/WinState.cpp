/*
 * Switches the character and hand animations on entering the won state, turns steering off, and
 * clears its triggers on leaving. Each animator and the steering are optional, and without a
 * player nothing happens.
 */
#include "game/runner/WinState.h"

#include "engine/anim/Animator.h"
#include "game/core/StateMachines.h"
#include "game/runner/Player.h"
#include "game/runner/PlayerSwipeController.h"

namespace game {

WinState::WinState(game::PlayerStateMachine& machine, game::Player& player) : IPlayerState(machine), mPlayer(&player) {}

void WinState::Enter() {
    game::Player* player = mPlayer.Get();
    if (!player) return;
    if (engine::Animator* body = player->CharacterAnimator()) body->SetTrigger(StateMachines::WIN);
    if (engine::Animator* hand = player->HandAnimator()) hand->SetTrigger(StateMachines::IDLE);
    // A won level ignores the pointer.
    if (game::PlayerSwipeController* steering = player->PlayerSwipeController.Get()) steering->SetEnabled(false);
}

void WinState::Execute() {}

// Resets both triggers so that one not yet consumed cannot fire in a later state. Steering stays
// off here; leaving the state does not restore it.
void WinState::Exit() {
    game::Player* player = mPlayer.Get();
    if (!player) return;
    if (engine::Animator* body = player->CharacterAnimator()) body->ResetTrigger(StateMachines::WIN);
    if (engine::Animator* hand = player->HandAnimator()) hand->ResetTrigger(StateMachines::IDLE);
}

} // namespace game
