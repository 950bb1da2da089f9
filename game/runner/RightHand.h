#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/CustomBehaviour.h"

namespace game {

class PoolManager;

class Ticket;

// The runner's throwing hand. Its animator's "Run" state is the throwing loop, played at
// the character's fire rate (the "FireRate" parameter); the loop's animation events
// "SpawnTicket" and "Fire" take a pooled ticket into the hand and throw it, once per
// cycle each. No other timing of throws exists.
class RightHand : public CustomBehaviour {
public:
    // Names of the throwing clip's animation events.
    static constexpr const char* SpawnTicketEvent = "SpawnTicket";
    static constexpr const char* FireEvent = "Fire";

    engine::Ref<engine::Transform> TicketPos; // where a ticket sits in the hand

    // Base initialisation; the hand's animation events are bound to SpawnTicket and Fire.
    void Initialize(game::GameManager& gameManager) override;

    // Stop throwing / start the throwing loop (animator triggers).
    void Idle();
    void Throw();

    // Takes a pooled ticket into the hand at the current character's ticket power;
    // nothing while one is in the hand.
    void SpawnTicket();
    // Throws the ticket in the hand; nothing when the hand is empty.
    void Fire();

    // The ticket in the hand; nullptr when none (also when the ticket went back to the
    // pool or left the hand some other way since it was taken).
    game::Ticket* CurrentTicket() const;
    // Tickets this hand has thrown.
    int TicketsThrown() const { return mTicketsThrown; }

private:
    engine::Ref<game::Ticket> mCurrentTicket;
    engine::Subscriptions mSubscriptions;
    int mTicketsThrown = 0;
    engine::Ref<game::PoolManager> mPoolManager;
};

} // namespace game
