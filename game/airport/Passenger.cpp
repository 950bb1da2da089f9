/*
 * Carries a pooled passenger from spawn through walks and services back to the pool. OnSpawn draws
 * its look and luggage, Activate sets the nav mesh agent walking, InteractWithUnit hands the
 * movement to a tween, and ExitFromUnit returns it to the agent before telling the unit. OnDeSpawn
 * has to undo whatever stage was reached, because the same object returns as a new passenger.
 * While mCanPlayAnim is true, Update sets the animator's speed from the agent; otherwise the value
 * set around a service stays.
 */
#include "game/airport/Passenger.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/airport/Area.h"
#include "game/airport/AreaManager.h"
#include "game/airport/WaitingArea.h"
#include "game/airport/PassengerSpawnerManager.h"
#include "game/airport/Plane.h"
#include "game/airport/Unit.h"
#include "game/core/DefaultConfigKeys.h"
#include "game/core/GameManager.h"
#include "game/core/RemoteConfigManager.h"
#include "game/save/PlayerManager.h"

namespace game {

int Passenger::mRandom = 0;

void Passenger::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mPassengerSpawnerManager = gameManager.PassengerSpawnerManager;
    mSubscriptions += gameManager.OnGameModeChanged.Subscribe([this](GameMode mode) { OnGameModeChanged(mode); });
}

void Passenger::OnDestroy() {
    mSubscriptions.Clear();
    // Covers a passenger destroyed while it still holds a seat, without passing through OnDeSpawn.
    if (game::Plane* plane = mReservedPlane.Get()) plane->ReleaseSeat(*this);
}

void Passenger::OnSpawn() {
    SelectGender();
    SetLuggage();
    if (engine::NavMeshAgent* agent = NavMeshAgent.Get()) agent->Speed = AgentSpeed;
    // Replaces the plain speed set above with the one for the current mode, including a
    // ClickerMultiplier picked up while parked.
    SwitchGameModeValues();
    Despawned = false;
}

void Passenger::SelectGender() {
    const int draw = engine::Random::Range(0, 2);
    Gender = static_cast<game::Gender>(draw);
    // A reused passenger still shows its previous look, so all looks are hidden before one is
    // chosen.
    for (const engine::Ref<engine::GameObject>& look : PassengerObjects)
        if (engine::GameObject* go = look.Get()) go->SetActive(false);
    mSelectedPassengerAnimator.Reset();
    // If the list is shorter than the draw, no look is shown and the animator stays empty, which
    // its users check for.
    if (draw < static_cast<int>(PassengerObjects.size()))
        if (engine::GameObject* look = PassengerObjects[static_cast<std::size_t>(draw)].Get()) {
            look->SetActive(true);
            mSelectedPassengerAnimator.Reset(look->GetComponentInChildren<engine::Animator>());
        }
}

void Passenger::SetLuggage() {
    // The draw goes into a static shared by all passengers, so its result is kept in HasLuggage at
    // once. A draw of 0 means no bag; 3 means one.
    mRandom = engine::Random::Range(0, 5);
    HasLuggage = mRandom > 0;
    SetPassengerNavMeshValues(HasLuggage);
    SetLuggageState(HasLuggage);
}

void Passenger::SetPassengerNavMeshValues(bool hasLuggage) {
    if (engine::NavMeshAgent* agent = NavMeshAgent.Get())
        agent->Radius = hasLuggage ? NavMeshRadiusWithLuggage : NavMeshRadiusWithoutLuggage;
}

void Passenger::SetLuggageState(bool hasLuggage) {
    if (engine::GameObject* bag = Luggage.Get()) bag->SetActive(hasLuggage);
}

bool Passenger::IsStopped() const {
    const engine::NavMeshAgent* agent = NavMeshAgent.Get();
    return agent && agent->IsStopped();
}

void Passenger::MoveToAvaliablePoint(const glm::vec3& pos) {
    if (engine::NavMeshAgent* agent = NavMeshAgent.Get()) agent->SetDestination(pos);
}

void Passenger::SwitchGameModeValues() {
    engine::NavMeshAgent* agent = NavMeshAgent.Get();
    if (!agent) return;
    game::GameManager* hub = GameManager();
    const bool runner = hub && hub->PlayerManager && hub->PlayerManager->CurrentGameMode == GameMode::Runner;
    if (!runner) {
        // The boost counts only outside runner mode: an AgentSpeed of 2 becomes 4 during a boost.
        agent->Speed = AgentSpeed * ClickerMultiplier;
        return;
    }
    const float slow = (hub->RemoteConfigManager) ? hub->RemoteConfigManager->GetIdlePassengerSlowMultiplier()
                                                   : DefaultConfigKeys::IDLE_PASSENGER_SLOW_MULTIPLIER;
    // The multiplier divides: an AgentSpeed of 2 with a multiplier of 4 gives 0.5. The hub cannot
    // be null here, since runner mode was read through it.
    agent->Speed = AgentSpeed / slow;
}

void Passenger::OnGameModeChanged(GameMode) { SwitchGameModeValues(); }

void Passenger::OnClickerStateChanged(bool state) {
    ClickerMultiplier = state ? 2.0f : 1.0f;
    if (mMoveTween.IsActive()) {
        // The blend works on its own copy of the handle, so if this service ends and another
        // begins within the 0.1, the new one is not affected.
        engine::TweenHandle move = mMoveTween;
        engine::Tweens::To(
            *this, [move] { return move.TimeScale(); }, [move](float scale) mutable { move.SetTimeScale(scale); },
            ClickerMultiplier, 0.1f);
    }
    SwitchGameModeValues();
}

void Passenger::Spawned(bool isRemaining) {
    if (game::GameManager* hub = GameManager())
        if (hub->PassengerSpawnerManager) hub->PassengerSpawnerManager->PassengerSpawned(*this, isRemaining);
}

void Passenger::Activate(engine::Transform& finalDestination) {
    if (engine::NavMeshAgent* agent = NavMeshAgent.Get()) {
        // OnDeSpawn leaves the agent stopped and disabled; both are undone before the new
        // destination is set.
        agent->SetEnabled(true);
        agent->SetIsStopped(false);
        agent->SetDestination(finalDestination.Position());
    }
    if (engine::Collider* collider = Collider()) collider->SetEnabled(true);
    mCanPlayAnim = true;
}

void Passenger::PassengerMovingToUnit() {
    mAnimatorSpeed = 1.0f;
    if (engine::Animator* animator = mSelectedPassengerAnimator.Get()) animator->SetFloat("Speed", 1.0f);
    // Keeps Update from replacing the walking value with one measured from the agent, which would
    // be 0 on a slow approach.
    mCanPlayAnim = false;
}

void Passenger::InteractWithUnit(game::Unit& unit) {
    engine::Transform& self = GetTransform();
    engine::Transform* enter = unit.EnterPoint.Get();
    engine::Transform* exit = unit.ExitPoint.Get();
    if (enter) engine::Tweens::Rotate(self, enter->EulerAngles(), 0.2f);

    unit.AddPassengerToNextWaitingArea(*this);

    // From here the tween moves the transform, so the agent stays off until ExitFromUnit and
    // cannot steer against it.
    if (engine::NavMeshAgent* agent = NavMeshAgent.Get()) agent->SetEnabled(false);
    IsInteracting = true;
    mAnimatorSpeed = 0.0f;
    if (engine::Animator* animator = mSelectedPassengerAnimator.Get()) animator->SetFloat("Speed", 0.0f);

    const game::Area* area = unit.GetParentArea();
    const float duration = area ? area->GetCurrentInteractionSpeed() : 0.0f;
    // Snaps to the enter point so that the ride starts there wherever the agent came to a halt.
    if (enter) self.SetPosition(enter->Position());
    // Without an exit point the tween ends where it starts: the passenger stands still for the
    // service and still completes it.
    const glm::vec3 to = exit ? exit->Position() : self.Position();
    engine::Ref<game::Unit> unitRef(&unit);
    mMoveTween = engine::Tweens::Move(self, to, duration).SetEase(engine::Ease::Linear).OnComplete([this, unitRef] {
        // Emptied before the exit is handled, because a new move started from there would store
        // its handle here and clearing afterwards would lose it.
        mMoveTween = {};
        if (game::Unit* live = unitRef.Get()) ExitFromUnit(*live);
    });
}

void Passenger::ExitFromUnit(game::Unit& unit) {
    // A passenger already back in the pool must not have its agent switched on again.
    if (Despawned) return;
    if (engine::NavMeshAgent* agent = NavMeshAgent.Get()) agent->SetEnabled(true);
    mCanPlayAnim = true;
    IsInteracting = false;
    // Comes last so that the unit's handler receives a passenger that can walk again.
    unit.PassengerExited(*this);
}

void Passenger::Update() {
    if (!mCanPlayAnim) return;
    float speed = 0.0f;
    const engine::NavMeshAgent* agent = NavMeshAgent.Get();
    // A disabled agent or a speed of zero leaves the animation at 0 and avoids dividing by zero.
    if (agent && agent->IsActiveAndEnabled() && agent->Speed > 0.0f) {
        const float r = glm::length(agent->Velocity()) / agent->Speed;
        // Slow shuffling shows as standing: at an agent speed of 2, a velocity of 1.4 gives 0.7
        // and becomes 0, while 1.6 gives 0.8 and is kept.
        speed = r > 0.75f ? r : 0.0f;
    }
    mAnimatorSpeed = speed;
    if (engine::Animator* animator = mSelectedPassengerAnimator.Get()) animator->SetFloat("Speed", speed);
}

void Passenger::LeaveQueues() {
    // This copy will come back as a new passenger: no waiting zone or unit queue may
    // still list it, or a unit would take the newcomer for the one it was waiting for.
    game::GameManager* hub = GameManager();
    if (!hub || !hub->AreaManager) return;
    for (const engine::Ref<game::Area>& area : hub->AreaManager->AirportArea.AreaList) {
        if (!area) continue;
        if (game::WaitingArea* zone = area->WaitingArea.Get()) zone->RemovePassenger(*this);
        // Searches the units of every area, not just the one it was heading for, and removes
        // repeated entries as well.
        for (const engine::Ref<game::Unit>& unit : area->UnitList)
            if (unit) std::erase_if(unit->PassengersOnQueue, [this](const engine::Ref<Passenger>& p) { return p.Get() == this; });
    }
}

void Passenger::SetReservedPlane(game::Plane* plane) { mReservedPlane.Reset(plane); }
game::Plane* Passenger::ReservedPlane() const { return mReservedPlane.Get(); }

void Passenger::OnDeSpawn() {
    // Set before the tweens are stopped, so that ExitFromUnit returns at once if a completion
    // still arrives.
    Despawned = true;
    if (mMoveTween.IsActive()) mMoveTween.Kill(false);
    mMoveTween = {};
    // Also ends the turn towards the enter point, for which no handle is kept.
    engine::Tweens::Kill(GetTransform());
    IsInteracting = false;
    // A passenger that leaves the airport before boarding gives its seat up, so that the
    // plane can still fill up and complete its cycle (an airport reset returns passengers
    // on their way to the boarding point).
    if (game::Plane* plane = mReservedPlane.Get()) plane->ReleaseSeat(*this);
    mReservedPlane.Reset();
    if (engine::NavMeshAgent* agent = NavMeshAgent.Get()) {
        // Must come before the agent is disabled, since the test would fail afterwards and the
        // stop flag would not be set.
        if (agent->IsActiveAndEnabled()) agent->SetIsStopped(true);
        agent->SetEnabled(false);
    }
    LeaveQueues();
    game::PassengerSpawnerManager* spawner = mPassengerSpawnerManager.Get();
    // Moved with the agent already off, so nothing steers the transform as it jumps back to the
    // spawn point.
    if (spawner && spawner->PassengerSpawnPoint) GetTransform().SetPosition(spawner->PassengerSpawnPoint->Position());
    mCanPlayAnim = false;
    // Told last, once the tweens, seat, queues and position are reset, so whatever the spawner
    // does in reply finds nothing left of this trip.
    if (spawner) spawner->PassengerDespawned(*this);
}

} // namespace game
