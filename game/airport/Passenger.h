#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/Enums.h"
#include "game/pool/PoolObject.h"

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
class Transform;
} // namespace engine

namespace game {

class PassengerSpawnerManager;

class Plane;
class Unit;

// One person of the idle airport, taken from the pool ("Passenger" template). It walks on
// the navigation mesh to the unit it is sent to, waits in the area's queue, is led in by a
// unit, passes through it (the service move from the unit's entry to its exit point), and
// goes on to the next area, until it reaches its plane's boarding point and leaves the
// game. Four passengers in five carry a bag.
class Passenger : public PoolObject {
public:
    static constexpr const char* TAG = "Passenger"; // tag of its object; zones and boarding points look for it

    engine::Ref<engine::NavMeshAgent> NavMeshAgent;
    std::vector<engine::Ref<engine::GameObject>> PassengerObjects; // one look per Gender value
    game::Gender Gender = game::Gender::Male;                      // drawn at every spawn
    game::PassengerState PassengerState = game::PassengerState::Idle; // declared, not driven
    bool IsInteracting = false;                 // in a service move: no unit may take it
    engine::Ref<engine::GameObject> Luggage;    // the bag, a child shown or hidden
    bool HasLuggage = false;                    // drawn at every spawn
    float NavMeshRadiusWithLuggage = 0.4f;      // agent radius with a bag, m
    float NavMeshRadiusWithoutLuggage = 0.3f;   // agent radius without one, m
    float AgentSpeed = 3.5f;                    // base walking speed, m/s
    float ClickerMultiplier = 1.0f;             // 2 while the tap boost is on
    bool Despawned = true;                      // in the pool

    // Once per pooled copy (by the pool): the component base and the game-mode handler.
    void Initialize(game::GameManager& gameManager) override;
    // Leaving the pool: look, bag, agent radius and speed drawn and set.
    void OnSpawn() override;
    // Back to the pool: the service move killed, agent off, parked at the spawn point.
    void OnDeSpawn() override;

    // Counts the passenger in the airport (`isRemaining`: one of the runner's passengers).
    void Spawned(bool isRemaining);
    // Agent on, walking to `finalDestination`, collider on, walk animation on.
    void Activate(engine::Transform& finalDestination);
    void SetPassengerNavMeshValues(bool hasLuggage);
    void SetLuggageState(bool hasLuggage);
    bool IsStopped() const;
    void MoveToAvaliablePoint(const glm::vec3& pos);
    // Called by the unit when the passenger stands at its entry point: turn, join the next
    // area's queue, and pass through in the area's service time.
    void InteractWithUnit(game::Unit& unit);
    // The unit starts to lead it in: walk animation at full speed, per-frame animation off.
    void PassengerMovingToUnit();

    // The tap boost started (true) or ended: doubles the walking speed and speeds the
    // running service move up to the new rate in 0.1 s.
    void OnClickerStateChanged(bool state);

    // --- state for the spawner, units, planes and tests
    // The float "Speed" of the shown look's animator, as last set.
    float AnimatorSpeed() const { return mAnimatorSpeed; }
    bool CanPlayAnim() const { return mCanPlayAnim; }
    bool HasMoveTween() const { return mMoveTween.IsActive(); }
    engine::TweenHandle MoveTween() const { return mMoveTween; }
    // The bag draw of the last spawn (0 to 4; 0 means no bag). Shared by all passengers.
    static int LastLuggageDraw() { return mRandom; }
    // The plane that holds a seat for it, if any; a return to the pool gives the seat up.
    void SetReservedPlane(game::Plane* plane);
    game::Plane* ReservedPlane() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void SelectGender();
    void SetLuggage();
    void ExitFromUnit(game::Unit& unit);
    void SwitchGameModeValues();
    void LeaveQueues();
    void OnGameModeChanged(GameMode mode);

    static int mRandom;
    engine::Ref<engine::Animator> mSelectedPassengerAnimator;
    float mAnimatorSpeed = 0.0f;
    bool mCanPlayAnim = false;
    engine::TweenHandle mPassengerTween; // declared, not used
    engine::TweenHandle mMoveTween;      // the running service move
    engine::Ref<game::Plane> mReservedPlane;
    engine::Subscriptions mSubscriptions;
    engine::Ref<game::PassengerSpawnerManager> mPassengerSpawnerManager;
};

} // namespace game
