#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/airport/UnitData.h"
#include "game/core/CustomBehaviour.h"
#include "game/core/Enums.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
class Transform;
} // namespace engine

namespace game {

class VibrationsManager;

class AreaManager;
class PlayerManager;
class IncrementalManager;

class Area;
class Passenger;
class RelatedUnit;

// One serving point of an area: an x-ray lane, a counter desk, an escalator, a boarding
// gate. It keeps its persisted state and level (UnitData), shows the state with one of
// its state objects and the level with a colour pair, unlocks and upgrades itself, and
// runs an endless routine that takes the closest waiting passenger of its area, leads it
// to the entry point, lets it pass through, pays for it and sends it on.
class Unit : public CustomBehaviour {
public:
    // The persisted record; given by the scene, replaced by a loaded one. Never null.
    std::shared_ptr<game::UnitData> UnitData = std::make_shared<game::UnitData>();
    bool IsActive = false;
    // One per UnitState value: 0 Locked, 1 PartiallyUnlocked, 2 Unlocked.
    std::vector<engine::Ref<engine::GameObject>> StateObjects;
    engine::Ref<engine::Transform> EnterPoint; // where a selected passenger is led
    engine::Ref<engine::Transform> ExitPoint;  // where its service move ends
    engine::Ref<engine::Transform> CoinGainT;  // where the money sign rises
    int PassengerCountOnTheLine = 4;           // divides the pause between passengers
    engine::Ref<game::RelatedUnit> RelatedUnit;
    // Passengers sent to this unit and not yet taken by it (balances the load).
    std::vector<engine::Ref<game::Passenger>> PassengersOnQueue;
    std::vector<engine::Ref<engine::MeshRenderer>> BrightRenderers;
    std::vector<engine::Ref<engine::MeshRenderer>> PaleRenderers;
    std::vector<float> UpgradePrices;
    engine::Ref<engine::ParticleSystem> UnlockParticle;
    engine::Ref<engine::ParticleSystem> WindParticle;

    // Called by the area after SetParent: enters the stored state (forced), subscribes to
    // idle-upgrade purchases and starts the passenger routine.
    void Initialize(game::GameManager& gameManager) override;

    // --- state
    // Shows `unitState` (a forced change re-shows even the current state). A non-forced
    // change to Unlocked also moves the idle camera (unless ID 0), plays the unlock
    // particle, re-applies the area's tiers and saves the airport.
    void SetUnitState(UnitState unitState, bool force);
    UnitState GetUnitState() const { return UnitData->UnitState; }
    // Only a PartiallyUnlocked unit reacts: level + 1, unlocked, colours, save.
    void Unlock();
    // In any state: level + 1, colours, the Unlocked object pops, the kind's hook, save.
    void Upgrade();
    bool CanUpgrade() const; // level below the number of prices minus 1

    void SetParent(game::Area& area);
    game::Area* GetParentArea() const { return mParent.Get(); }

    // --- queue
    void AddPassengerToQueue(game::Passenger& passenger); // once per passenger
    int GetPassengerQueueCount() const { return static_cast<int>(PassengersOnQueue.size()); }
    // Drops the entries of passengers that have gone back to the pool (airport reset).
    void RemoveDespawnedPassengersFromQueue();
    game::Passenger* GetSelectedPassenger() const { return mSelectedPassenger.Get(); }
    // Forgets the passenger being led in (the airport reset sent it back to the pool; a
    // copy handed out again must not be taken for it).
    void DropSelectedPassenger();

    // The colour pair index of a level for `colorCount` bright colours: levels 1, 2, ...
    // cycle through the first colorCount - 1 pairs; level 0 shows pair 0.
    static int ColorIndexForLevel(int level, int colorCount);
    // The colours last applied (bright, pale); white before the first.
    glm::vec4 CurrentBrightColor() const { return mBrightColor; }
    glm::vec4 CurrentPaleColor() const { return mPaleColor; }

    // --- what the kinds fill in
    virtual void OnIdleIncrementalPurchased(IdleIncrementalTypes /*type*/, int /*cost*/) {}
    virtual void Unlocked();        // a light haptic
    virtual void UnitUpgraded() {}
    virtual void PassengerArrived(game::Passenger& passenger);
    virtual void InteractWithPassenger(game::Passenger& passenger);
    virtual void AddPassengerToNextWaitingArea(game::Passenger& passenger);
    virtual void PassengerExited(game::Passenger& passenger);
    virtual void SetPassengerNextTarget(game::Passenger& passenger);
    virtual bool IsNextAreaAvaliable() const { return true; }
    virtual float GetMoney() const;
    virtual float GetPassengerInteractionSpeed() const;

    // The pause after an arrival before the next passenger is taken, seconds of game time.
    float PauseBetweenPassengers() const;

protected:
    // Money of a kind: 1.0 + 0.2 * (level of that idle upgrade - 1).
    float MoneyForUpgrade(IdleIncrementalTypes type) const;
    // The waiting-zone increase of a kind on unlock (units other than ID 0).
    void RaiseWaitingAreaLimit(int increase);
    // Whether the waiting zone of the area after this unit's own (its NextArea, from the
    // airport data) has room for one more passenger.
    bool NextAreaHasRoom() const;

    engine::Ref<game::Area> mParent;
    engine::Ref<game::Passenger> mSelectedPassenger;
    engine::MaterialPropertyBlock mMpb;

private:
    bool CanPurchase() const;
    void InitializeState();
    void ActivateStateObject(UnitState unitState);
    void PopStateObject(UnitState unitState);
    void UpdateColorByLevel();
    void EarnMoney();
    engine::Routine CheckForNewPassenger();

    glm::vec4 mBrightColor{1.0f};
    glm::vec4 mPaleColor{1.0f};
    engine::Subscriptions mSubscriptions;
    engine::Ref<game::AreaManager> mAreaManager;
    engine::Ref<game::PlayerManager> mPlayerManager;
    engine::Ref<game::IncrementalManager> mIncrementalManager;
    engine::Ref<game::VibrationsManager> mVibrationsManager;
};

} // namespace game
