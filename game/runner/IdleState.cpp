/*
 * Sets the idle trigger on the animators of the character and its hand when the state is entered,
 * and resets both when it is left.
 */
#include "game/runner/IdleState.h"

#include "engine/anim/Animator.h"
#include "game/core/StateMachines.h"
#include "game/runner/Player.h"

namespace game {

IdleState::IdleState(game::PlayerStateMachine& machine, game::Player& player) : IPlayerState(machine), mPlayer(&player) {}

void IdleState::Enter() {
    game::Player* player = mPlayer.Get();
    if (!player) return;
    if (engine::Animator* body = player->CharacterAnimator()) body->SetTrigger(StateMachines::IDLE);
    if (engine::Animator* hand = player->HandAnimator()) hand->SetTrigger(StateMachines::IDLE);
}

void IdleState::Execute() {}

void IdleState::Exit() {
    game::Player* player = mPlayer.Get();
    if (!player) return;
    // Resets the same triggers Enter set, so one still pending does not carry over into the state
    // that follows.
    if (engine::Animator* body = player->CharacterAnimator()) body->ResetTrigger(StateMachines::IDLE);
    if (engine::Animator* hand = player->HandAnimator()) hand->ResetTrigger(StateMachines::IDLE);
}

} // namespace game
