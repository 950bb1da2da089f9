#include "game/airport/WaitingArea.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/airport/Area.h"
#include "game/airport/Passenger.h"
#include "game/pool/PoolManager.h"

namespace game {

void WaitingArea::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    PassengersEntered.reserve(ExpectedPassengers(gameManager));
}

void WaitingArea::SetParent(game::Area& area) { mParent = &area; }
game::Area* WaitingArea::GetParent() const { return mParent.Get(); }

void WaitingArea::PassengerEntered(game::Passenger& passenger) {
    for (const engine::Ref<Passenger>& listed : PassengersEntered)
        if (listed.Get() == &passenger) return;
    PassengersEntered.emplace_back(&passenger);
}

void WaitingArea::RemovePassenger(game::Passenger& passenger) {
    auto it = std::find_if(PassengersEntered.begin(), PassengersEntered.end(),
        [&](const engine::Ref<Passenger>& listed) { return listed.Get() == &passenger; });
    if (it != PassengersEntered.end()) PassengersEntered.erase(it);
}

game::Passenger* WaitingArea::GetClosestPassenger(const engine::Transform& target) const {
    const glm::vec3 to = target.Position();
    game::Passenger* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const engine::Ref<Passenger>& listed : PassengersEntered) {
        game::Passenger* passenger = listed.Get();
        if (!passenger || passenger->IsInteracting) continue;
        const float distance = glm::distance(passenger->GetTransform().Position(), to);
        if (distance < best) { // strictly nearer: the earlier one wins a tie
            best = distance;
            closest = passenger;
        }
    }
    return closest;
}

bool WaitingArea::IsFull() const { return static_cast<int>(PassengersEntered.size()) >= Limit; }

int WaitingArea::GetAvaliablePassengerCount() const { return Limit - static_cast<int>(PassengersEntered.size()); }

void WaitingArea::ResetValues() { PassengersEntered.clear(); }

void WaitingArea::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.GetGameObject();
    if (object.Tag != Passenger::TAG) return;
    game::Passenger* passenger = object.GetComponent<game::Passenger>();
    if (!passenger || passenger->Despawned) return;
    // A passenger that a unit is leading in (or serving) has been taken out of the queue
    // already; crossing the zone on the way to the unit must not list it again, or the
    // unit would take it a second time once it walks on.
    const engine::NavMeshAgent* agent = passenger->NavMeshAgent.Get();
    if (passenger->IsInteracting || (agent && !agent->Enabled())) return;
    PassengerEntered(*passenger);
}

} // namespace game
