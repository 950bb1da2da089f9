#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"

namespace game {

class Area;
class Passenger;

// The queue zone of an area: a trigger on the floor that lists the passengers who walked
// into it, in order of entry, up to a limit that unlocked units raise. Units take the
// closest of them who is not already passing through a unit.
class WaitingArea : public CustomBehaviour {
public:
    int Limit = 10;                                     // passengers the zone holds
    std::vector<engine::Ref<Passenger>> PassengersEntered; // the queue, in order of entry

    void Initialize(game::GameManager& gameManager) override;
    void SetParent(game::Area& area);
    game::Area* GetParent() const;

    // Lists `passenger` unless it is listed already.
    void PassengerEntered(game::Passenger& passenger);
    void RemovePassenger(game::Passenger& passenger);
    // Among the listed passengers not interacting, the one nearest `target`; on equal
    // distances the earlier in the list; nullptr when none qualifies.
    game::Passenger* GetClosestPassenger(const engine::Transform& target) const;
    bool IsFull() const;
    // Limit minus the listed passengers; negative when the zone holds more than its limit.
    int GetAvaliablePassengerCount() const;
    void ResetValues();

    // A passenger walking in joins the list.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<game::Area> mParent;
};

} // namespace game
