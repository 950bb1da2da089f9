/*
 * Runs the throwing hand from its animation events: one event puts a pooled ticket into the hand,
 * the next throws it. Idle and Throw only switch the animator, so tickets appear and leave solely
 * when the clip or a direct caller asks. The ticket reference is checked again on every use, since
 * the pool may take the ticket back in between.
 */
#include "game/runner/RightHand.h"

#include "engine/anim/Animator.h"
#include "game/core/GameManager.h"
#include "game/core/StateMachines.h"
#include "game/pool/PoolManager.h"
#include "game/runner/Player.h"
#include "game/runner/Ticket.h"
#include "game/save/PlayerManager.h"

namespace game {

void RightHand::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mPoolManager = gameManager.PoolManager;
    // Drops earlier bindings, so a repeated initialisation does not make one event act twice.
    mSubscriptions.Clear();
    if (engine::Animator* animator = GetComponent<engine::Animator>()) {
        mSubscriptions += animator->BindEvent(SpawnTicketEvent, [this] { SpawnTicket(); });
        mSubscriptions += animator->BindEvent(FireEvent, [this] { Fire(); });
    }
}

void RightHand::Idle() {
    if (engine::Animator* animator = GetComponent<engine::Animator>()) {
        // Withdraws a pending request for the opposite state first, so the two triggers do not
        // compete. Throw does the same the other way round.
        animator->ResetTrigger(StateMachines::RUN);
        animator->SetTrigger(StateMachines::IDLE);
    }
}

void RightHand::Throw() {
    if (engine::Animator* animator = GetComponent<engine::Animator>()) {
        animator->ResetTrigger(StateMachines::IDLE);
        animator->SetTrigger(StateMachines::RUN);
    }
}

game::Ticket* RightHand::CurrentTicket() const {
    game::Ticket* ticket = mCurrentTicket.Get();
    // The reference alone proves nothing, because a pooled ticket lives on after its return: it
    // must also be active and still hang on TicketPos.
    if (!ticket || !ticket->GetGameObject().ActiveSelf() || ticket->GetTransform().Parent() != TicketPos.Get())
        return nullptr;
    return ticket;
}

void RightHand::SpawnTicket() {
    if (CurrentTicket()) return;
    game::GameManager* hub = GameManager();
    game::PoolManager* pool = mPoolManager.Get();
    engine::Transform* holder = TicketPos.Get();
    if (!pool || !holder) return;

    game::Ticket* ticket = pool->SpawnItem<game::Ticket>(ObjectTypes::Ticket, holder->Position(), holder, true);
    if (!ticket) return; // the pool has written why
    engine::Transform& t = ticket->GetTransform();
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalEulerAngles(glm::vec3(0.0f));
    game::PlayerManager* players = hub->PlayerManager.Get();
    game::Player* player = players ? players->CurrentPlayer.Get() : nullptr;
    // Without a current character the ticket gets power 1.
    ticket->Activate(player ? player->TicketPower : 1);
    mCurrentTicket = ticket;
}

void RightHand::Fire() {
    game::Ticket* ticket = CurrentTicket();
    // Emptied before the check, so a stale reference is dropped even when there is nothing to
    // throw.
    mCurrentTicket.Reset();
    if (!ticket) return;
    ticket->Throw();
    ++mTicketsThrown;
}

} // namespace game
