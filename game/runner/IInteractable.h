#pragma once

namespace game {

class Ticket;

// The contract of everything on the runner track that the character or a thrown ticket
// touches: gates, towers, luggage stands, level-end stands, obstacles, collectables.
//
// Rules every implementer keeps:
// - A collider that tickets can hit carries the interactable on its own object and the
//   tag "Interactable"; a collider that only the character touches may carry it on a
//   parent.
// - For one ticket, InteractedWithBullet comes first and BulletInteraction right after.
// - The ticket handed to BulletInteraction belongs to the pool: an implementer that
//   takes it ends by returning it to the pool; one that ignores it lets it fly on.
class IInteractable {
public:
    virtual ~IInteractable() = default;

    // Hooks of the implementer; neither the character nor the tickets call them.
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    // The character's trigger touched this object.
    virtual void InteractedWithPlayer() = 0;
    // A ticket of level `value` hit this object.
    virtual void InteractedWithBullet(int value) = 0;
    // The ticket itself, right after InteractedWithBullet.
    virtual void BulletInteraction(game::Ticket& ticket) = 0;
};

} // namespace game
