/*
 * Turns changes of the enabled flag and of the object's activity into paired hook calls, and
 * passes routines to the scene's runner. mEnabledCalled records which hook ran last, so OnEnable
 * and OnDisable alternate whichever of the two states changes. Delayed calls are routines too, so
 * stopping all routines cancels them.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Parameters are taken by value so that the coroutine's frame owns them across the wait.
Routine DelayedCall(float delay, bool unscaled, InlineFunction<void()> fn) {
    if (unscaled)
        co_await WaitUnscaledSeconds{delay};
    else
        co_await WaitSeconds{delay};
    if (fn) fn();
}
} // namespace

Component::~Component() = default;

Transform& Component::GetTransform() const { return mGameObject->GetTransform(); }
Scene& Component::GetScene() const { return mGameObject->GetScene(); }

bool Component::IsActiveAndEnabled() const {
    return mEnabled && !mDestroying && mGameObject->ActiveInHierarchy();
}

void Component::Update() { mEmptyUpdate = true; }
void Component::LateUpdate() { mEmptyLateUpdate = true; }

void Component::SetEnabled(bool enabled) {
    if (enabled == mEnabled) return;
    mEnabled = enabled;
    // On an inactive object only the flag changes; NotifyActivated calls OnEnable later.
    if (!mGameObject->ActiveInHierarchy() || mDestroying) return;
    if (enabled) {
        if (!mEnabledCalled) {
            // Set before the hook, so a SetEnabled call inside it sees the new state.
            mEnabledCalled = true;
            OnEnable();
        }
    } else if (mEnabledCalled) {
        mEnabledCalled = false;
        OnDisable();
    }
}

void Component::NotifyActivated() {
    if (mDestroying) return;
    if (!mAwoken) {
        mAwoken = true;
        Awake();
    }
    // Awake may have disabled the component, deactivated the object or already caused OnEnable, so
    // all are checked after it.
    if (mEnabled && !mEnabledCalled && mGameObject->ActiveInHierarchy()) {
        mEnabledCalled = true;
        OnEnable();
    }
}

void Component::NotifyDeactivated() {
    // Routines and delayed calls stop when the object is deactivated.
    StopAllRoutines();
    if (mEnabledCalled) {
        mEnabledCalled = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Invoke and InvokeUnscaled also return this empty handle when refused.
    if (mDestroying || !mGameObject->ActiveInHierarchy()) return {};
    return GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    GetScene().Routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() { GetScene().Routines().StopAll(*this); }

bool Component::IsRoutineRunning(RoutineHandle handle) const { return GetScene().Routines().IsRunning(handle); }

RoutineHandle Component::Invoke(float delay, InlineFunction<void()> fn) {
    return StartRoutine(DelayedCall(delay, false, std::move(fn)));
}

RoutineHandle Component::InvokeUnscaled(float delay, InlineFunction<void()> fn) {
    return StartRoutine(DelayedCall(delay, true, std::move(fn)));
}

} // namespace engine
