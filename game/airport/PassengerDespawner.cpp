/*
 * Turns a passenger's arrival in a plane's trigger into a boarded seat: the seat is released, the
 * passenger goes back to the pool, the totals rise and the labels follow. SetParent must have run
 * first, or passengers are still counted but no plane is told. The passenger that brings the count
 * to the plane's capacity also starts the departure.
 */
#include "game/airport/PassengerDespawner.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/airport/Passenger.h"
#include "game/airport/PassengerSpawnerManager.h"
#include "game/airport/Plane.h"
#include "game/core/GameManager.h"
#include "game/pool/PoolManager.h"
#include "game/save/JsonConverter.h"
#include "game/save/PlayerManager.h"
#include "game/save/RewardManager.h"

namespace game {

void PassengerDespawner::Initialize(game::GameManager& gameManager) { CustomBehaviour::Initialize(gameManager); }

void PassengerDespawner::SetParent(game::Plane& plane) { mParent = &plane; }
game::Plane* PassengerDespawner::GetParent() const { return mParent.Get(); }

void PassengerDespawner::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.GetGameObject();
    if (object.Tag != Passenger::TAG) return;
    if (game::Passenger* passenger = object.GetComponent<game::Passenger>()) PassengerBoarded(*passenger);
}

void PassengerDespawner::PassengerBoarded(game::Passenger& passenger) {
    // A passenger already back in the pool is ignored, so that it is not counted twice.
    if (passenger.Despawned) return; // already out of the airport
    game::GameManager* hub = GameManager();
    game::Plane* plane = mParent.Get();
    // Its reserved seat becomes a boarded one: it is counted here from now on.
    if (plane) plane->ReleaseSeat(passenger);
    // Off before the return to the pool, so the parked copy sets off no trigger;
    // Passenger::Activate turns it on again.
    if (engine::Collider* collider = passenger.GetGameObject().GetComponent<engine::Collider>())
        collider->SetEnabled(false);
    if (hub && hub->PoolManager) hub->PoolManager->DeSpawnItem(engine::Ref<PoolObject>(&passenger));

    ++PassengerCounter;
    if (hub) {
        if (hub->PassengerSpawnerManager) hub->PassengerSpawnerManager->PassengerBoarded();
        if (hub->PlayerManager && hub->PlayerManager->CurrentGameMode == GameMode::Runner && hub->RewardManager)
            hub->RewardManager->UpdateServedPassengerCount(1);
    }
    if (plane) plane->UpdatePlaneCapacityText(PassengerCounter);
    if (hub && hub->JsonConverter) hub->JsonConverter->SetPlaneUpgraded(); // saves only the first time
    // Last, because Depart starts the flight and needs this passenger counted. A count beyond the
    // capacity does not start it again.
    if (plane && PassengerCounter == plane->Capacity) plane->Depart();
}

} // namespace game
