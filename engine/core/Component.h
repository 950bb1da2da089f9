#pragma once
#include <functional>

#include "engine/core/InlineFunction.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;

// Base of everything attached to a game object. The scene calls the life-cycle
// hooks in a fixed order: Awake once (when the object is first active), OnEnable /
// OnDisable as the component becomes active and enabled or stops being so, Start
// before its first Update, Update and LateUpdate each frame, OnDestroy once.
class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *mGameObject; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    // Enabled and its game object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Starts a routine owned by this component. It runs at once up to its first
    // wait, and is stopped when this component is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Calls `fn` after `delay` seconds of scaled time, owned like a routine (a callable of
    // up to 48 bytes is kept in the routine's frame, without the heap).
    RoutineHandle Invoke(float delay, InlineFunction<void()> fn);
    // Same, in unscaled time.
    RoutineHandle InvokeUnscaled(float delay, InlineFunction<void()> fn);

    // Trigger contact reported by the physics system (see engine/physics).
    virtual void OnTriggerEnter(Collider& /*other*/) {}

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The empty base versions mark the component, so the scene's frame skips it from
    // then on instead of calling nothing for every component every frame. An override
    // must therefore never call Component::Update or Component::LateUpdate.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    void NotifyActivated();   // object became active in hierarchy
    void NotifyDeactivated(); // object became inactive in hierarchy

    GameObject* mGameObject = nullptr;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mEnabledCalled = false; // OnEnable called without matching OnDisable
    bool mDestroying = false;
    bool mEmptyUpdate = false;     // reached the base Update: nothing to call each frame
    bool mEmptyLateUpdate = false; // reached the base LateUpdate
};

} // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return mGameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return mGameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return mGameObject->GetComponentInParent<T>();
}
} // namespace engine
