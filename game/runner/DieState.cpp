/*
 * Fires the fall trigger on the body and the idle trigger on the hand when entered, and clears
 * both when left. The player and each animator may be absent.
 */
#include "game/runner/DieState.h"

#include "engine/anim/Animator.h"
#include "game/core/StateMachines.h"
#include "game/runner/Player.h"

namespace game {

DieState::DieState(game::PlayerStateMachine& machine, game::Player& player) : IPlayerState(machine), mPlayer(&player) {}

void DieState::Enter() {
    game::Player* player = mPlayer.Get();
    if (!player) return;
    if (engine::Animator* body = player->CharacterAnimator()) body->SetTrigger(StateMachines::DIE);
    if (engine::Animator* hand = player->HandAnimator()) hand->SetTrigger(StateMachines::IDLE);
}

void DieState::Execute() {}

void DieState::Exit() {
    game::Player* player = mPlayer.Get();
    if (!player) return;
    // Clears a trigger that no transition has used yet, so it cannot fire after this state has
    // ended.
    if (engine::Animator* body = player->CharacterAnimator()) body->ResetTrigger(StateMachines::DIE);
    if (engine::Animator* hand = player->HandAnimator()) hand->ResetTrigger(StateMachines::IDLE);
}

} // namespace game
