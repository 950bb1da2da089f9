/*
 * Passes an agent's requests to the scene's NavigationSystem, which as a friend keeps the path and
 * crowd state in the private fields here, while the getters interpret those fields. Enabling
 * registers the agent and disabling unregisters it.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

NavigationSystem* NavMeshAgent::System() const { return GetScene().FindSystem<NavigationSystem>(); }

void NavMeshAgent::OnEnable() { GetScene().GetSystem<NavigationSystem>().Register(*this); }

void NavMeshAgent::OnDisable() {
    if (NavigationSystem* system = System()) system->Unregister(*this);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (!mRegistered) {
        Log::Warning("NavMeshAgent \"" + GetGameObject().Name() + "\": SetDestination needs an enabled, active agent");
        return false;
    }
    // The pointer is used unchecked: being registered implies that the scene has the system.
    return System()->RequestDestination(*this, target);
}

glm::vec3 NavMeshAgent::Destination() const { return mHasDestination ? mDestination : GetTransform().Position(); }

void NavMeshAgent::SetIsStopped(bool stopped) {
    // An unregistered agent has no crowd entry to halt, so only the flag is stored.
    if (NavigationSystem* system = System(); system && mRegistered)
        system->StopAgent(*this, stopped);
    else
        mStopped = stopped;
}

void NavMeshAgent::ResetPath() {
    if (NavigationSystem* system = System()) {
        system->ResetAgentPath(*this);
        return;
    }
    // The same reset without a system; the new serial makes a search started under the old one
    // stale.
    ++mRequestSerial;
    mPathState = PathState::None;
    mHasDestination = false;
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    return GetScene().GetSystem<NavigationSystem>().WarpAgent(*this, position);
}

float NavMeshAgent::RemainingDistance() const {
    const NavigationSystem* system = System();
    return system ? system->RemainingDistance(*this) : 0.0f;
}

bool NavMeshAgent::IsHeldUp() const {
    return mCrowdIndex >= 0 && mPathState == PathState::Following && !mStopped &&
           mHeldUpTime >= NavigationSystem::HeldUpSeconds;
}

NavPathStatus NavMeshAgent::PathStatus() const {
    // HasPath() is false during a pending search, so this reports Invalid then, even while the
    // agent still walks its old path.
    if (!HasPath()) return NavPathStatus::Invalid;
    return mPathPartial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

} // namespace engine
