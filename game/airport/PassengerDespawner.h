#pragma once
#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"

namespace game {

class Plane;
class Passenger;

// The boarding point of a plane: a trigger where passengers leave the game. It counts them
// for the current cycle and sends the plane off when the count reaches its capacity.
class PassengerDespawner : public CustomBehaviour {
public:
    int PassengerCounter = 0; // boarded in the current cycle

    void Initialize(game::GameManager& gameManager) override;
    void SetParent(game::Plane& plane);
    game::Plane* GetParent() const;
    void ResetCounter() { PassengerCounter = 0; }
    void InvokePlaneUpgrade() {}

    // A passenger that arrives boards: back to the pool, counted, the plane told.
    void PassengerBoarded(game::Passenger& passenger);
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<game::Plane> mParent;
};

} // namespace game
