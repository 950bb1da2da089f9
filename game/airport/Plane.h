#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/CustomBehaviour.h"

namespace engine {
class GameObject;
class TextLabel;
class Transform;
} // namespace engine

namespace game {

class Passenger;
class PassengerDespawner;
class PlaneUpgradeButton;
class Unit;

// The plane of a boarding gate. The gate reserves a seat for every passenger it takes;
// the passengers board at the boarding point; a full plane pays for its load and departs:
// it taxis away along two path points, flies for the cooldown of its level (the label
// counts the seconds down), reappears at the arrival path for the last 3 seconds, lands
// and opens boarding again. Its upgrade button (optional) shows the price and level of the
// next plane level ("MAX" at the top), looks pressable only while the coins suffice and
// is hidden while the plane is away.
class Plane : public CustomBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Planes; // models; one is shown
    int Capacity = 30;
    int Level = 0;                                       // the gate's RelatedUnitLevel
    // 0, 1: the departure path; 2, 3: start and end of the arrival path.
    std::vector<engine::Ref<engine::Transform>> PlaneAnimPosses;
    // Seats reserved by passengers on their way to the boarding point in this cycle.
    // A passenger gives its seat up when it boards (it is counted by the boarding point
    // instead) or when it leaves the airport otherwise (an airport reset).
    std::vector<engine::Ref<Passenger>> PassengerList;
    engine::Ref<game::PassengerDespawner> PassengerDespawner;
    float Cooldown = 0.0f; // scene value, not read
    bool isAvaliable = true;
    std::vector<float> UpgradePrices;  // price of the next level, per level
    std::vector<int> CooldownList;     // flight seconds, per level
    bool isArriving = false;
    engine::Ref<engine::TextLabel> PlaneCapacityText;
    engine::Ref<engine::TextLabel> CooldownText;
    engine::Ref<engine::TextLabel> PlaneStateText;
    glm::vec3 InitialLocalEuler{0.0f};
    engine::Ref<game::PlaneUpgradeButton> UpgradeButton; // optional in-world button

    // The gate that owns the plane: level, labels, the upgrade button bound to this plane.
    void SetParent(game::Unit& unit);
    // Component base, the boarding point, the orientation to restore, the capacity; the
    // upgrade button follows the balance from here on.
    void Initialize(game::GameManager& gameManager) override;

    void NewPassengerEntered(game::Passenger& passenger);
    // The passenger gives its seat up (boarded or left the airport).
    void ReleaseSeat(game::Passenger& passenger);
    // Seats taken in this cycle: boarded passengers plus reservations on their way.
    int ReservedSeatCount() const;
    void Depart();
    void UpdatePlaneMesh(int id);
    void UpgradePlane();
    bool IsPlaneAvaliable() const;
    bool CanUpgrade() const { return Level < Capacity; }
    bool CanPurchase() const;
    // The capacity label with the boarded count, and the upgrade button's labels.
    void UpdateButtonText();
    // The upgrade button: "$" and the next level's price with "Lv." and the level as a
    // player counts it (Level + 1), switched on, its look following the balance; "MAX"
    // and switched off once no further level has a price.
    void UpdateUpgradeButton();
    void UpdatePlaneCapacityText(int value);
    void UpdateCooldownTextByTime(float value);
    void UpdateCooldownTextByMoney(float value);
    void UpdatePlaneStateText(const std::string& text);
    void UpdateCurrentCapacity();

    // --- state for the summary and tests
    game::Unit* GetParent() const;
    float CurrentTime() const { return mCurrentTime; }
    int DepartureCount() const { return mDepartureCount; }
    int ShownPlaneIndex() const { return mShownPlane; }
    // Flight seconds at the current level (the last entry beyond the list, 0 without one).
    int FlightTime() const;

private:
    void ArriveAnim();
    void EarnMoneyByLevel();
    void Arrive();
    std::string SetLabel(const engine::Ref<engine::TextLabel>& label, std::string text);

    float mCurrentTime = 0.0f;
    engine::Ref<game::Unit> mParent;
    engine::SequenceHandle mFlight;
    engine::TweenHandle mArrival;
    int mDepartureCount = 0;
    int mShownPlane = -1;
    engine::Subscriptions mSubscriptions;
};

} // namespace game
