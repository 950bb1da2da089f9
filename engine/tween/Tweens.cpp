/*
 * Builds tweens that drive a transform's position, rotation or scale. Each such call wraps the
 * property in a getter and a setter, hands them to the TweenManager of the transform's own scene,
 * and sets the transform as the target. Sequences and delayed calls have no object to lead to a
 * scene, so they run in the active one. Kill and IsTweening go from an object back to its scene's
 * manager.
 */
#include "engine/tween/Tweens.h"

#include <type_traits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine::Tweens {

namespace {
TweenManager& Of(Transform& t) { return t.GetScene().GetSystem<TweenManager>(); }

// A per-axis tween: reads and writes one coordinate of a position, leaving the others
// as they are at each step (so tweens of two axes can run together).
template <bool World>
TweenHandle MoveAxis(Transform& t, int axis, float to, float duration) {
    // Both lambdas hold this Ref by value because they outlive the call; a captured `t` would
    // dangle once the transform is destroyed.
    Ref<Transform> ref(t);
    auto get = [ref, axis]() -> float {
        if (!ref) return 0.0f;
        return (World ? ref->Position() : ref->LocalPosition())[axis];
    };
    auto set = [ref, axis](float v) {
        if (!ref) return;
        // With the position at (1, 2, 3), axis 1 and v = 5, this writes (1, 5, 3).
        glm::vec3 p = World ? ref->Position() : ref->LocalPosition();
        p[axis] = v;
        if (World)
            ref->SetPosition(p);
        else
            ref->SetLocalPosition(p);
    };
    return Of(t).To(get, set, to, duration).SetTarget(t);
}

// What a tween reads from a transform that is gone.
template <class V>
V Neutral() {
    // The identity rotation, w first; four zeros would not be a rotation at all.
    if constexpr (std::is_same_v<V, glm::quat>)
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    else
        return V(0.0f);
}

// The getter and setter of one transform property, for a tween to drive. They reach the
// transform through a Ref: once it is gone the getter reads Neutral() and the setter
// writes nothing.
template <class V, class Read, class Write>
auto Access(Transform& t, Read read, Write write) {
    Ref<Transform> ref(t);
    auto get = [ref, read]() -> V { return ref ? V(read(*ref)) : Neutral<V>(); };
    auto set = [ref, write](const V& v) {
        if (ref) write(*ref, v);
    };
    return std::pair{get, set};
}

// Getter and setter must use the same space, or the first step would jump from a world position to
// a local one.
template <bool World>
auto PositionAccess(Transform& t) {
    return Access<glm::vec3>(
        t, [](const Transform& r) { return World ? r.Position() : r.LocalPosition(); },
        [](Transform& r, const glm::vec3& v) { World ? r.SetPosition(v) : r.SetLocalPosition(v); });
}

// Writes all three coordinates at each step, so a MoveX running beside it competes for x: the last
// one to write in a frame wins.
template <bool World>
TweenHandle MoveVector(Transform& t, const glm::vec3& to, float duration) {
    auto [get, set] = PositionAccess<World>(t);
    return Of(t).To(get, set, to, duration).SetTarget(t);
}

// The mode picks the value type being blended. Turning y from 0 to 270 with a linear ease,
// FullTurn passes 135 halfway, while Shortest goes 90 degrees the other way and passes -45.
template <bool World>
TweenHandle RotateTo(Transform& t, const glm::vec3& euler, float duration, RotateMode mode) {
    if (mode == RotateMode::FullTurn) {
        auto [get, set] = Access<glm::vec3>(
            t, [](const Transform& r) { return World ? r.EulerAngles() : r.LocalEulerAngles(); },
            [](Transform& r, const glm::vec3& e) { World ? r.SetEulerAngles(e) : r.SetLocalEulerAngles(e); });
        return Of(t).To(get, set, euler, duration).SetTarget(t);
    }
    auto [get, set] = Access<glm::quat>(
        t, [](const Transform& r) { return World ? r.Rotation() : r.LocalRotation(); },
        [](Transform& r, const glm::quat& q) { World ? r.SetRotation(q) : r.SetLocalRotation(q); });
    // As orientations 0 and 360 degrees are the same, so a whole turn shows no motion on this
    // branch.
    return Of(t).To(get, set, QuatFromEuler(euler), duration).SetTarget(t);
}

template <bool World>
TweenHandle PathOf(Transform& t, const std::vector<glm::vec3>& waypoints, float duration) {
    // The waypoints are in the space `World` selects, since the path's points are written through
    // this setter.
    auto [get, set] = PositionAccess<World>(t);
    return Of(t).Path(get, set, waypoints, duration).SetTarget(t);
}
} // namespace

TweenHandle Move(Transform& t, const glm::vec3& to, float duration) { return MoveVector<true>(t, to, duration); }
// The numbers 0, 1 and 2 index x, y and z of a glm::vec3.
TweenHandle MoveX(Transform& t, float to, float duration) { return MoveAxis<true>(t, 0, to, duration); }
TweenHandle MoveY(Transform& t, float to, float duration) { return MoveAxis<true>(t, 1, to, duration); }
TweenHandle MoveZ(Transform& t, float to, float duration) { return MoveAxis<true>(t, 2, to, duration); }
TweenHandle LocalMove(Transform& t, const glm::vec3& to, float duration) {
    return MoveVector<false>(t, to, duration);
}
TweenHandle LocalMoveX(Transform& t, float to, float duration) { return MoveAxis<false>(t, 0, to, duration); }
TweenHandle LocalMoveY(Transform& t, float to, float duration) { return MoveAxis<false>(t, 1, to, duration); }
TweenHandle LocalMoveZ(Transform& t, float to, float duration) { return MoveAxis<false>(t, 2, to, duration); }

TweenHandle Scale(Transform& t, const glm::vec3& to, float duration) {
    Ref<Transform> ref(t);
    // A transform that is gone reads as scale 1, not the 0 that Neutral would give.
    auto get = [ref]() -> glm::vec3 { return ref ? ref->LocalScale() : glm::vec3(1.0f); };
    auto set = [ref](const glm::vec3& s) {
        if (ref) ref->SetLocalScale(s);
    };
    return Of(t).To(get, set, to, duration).SetTarget(t);
}

// Uniform scale: 2 ends at (2, 2, 2), not at twice the current scale.
TweenHandle Scale(Transform& t, float to, float duration) { return Scale(t, glm::vec3(to), duration); }

TweenHandle Rotate(Transform& t, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    return RotateTo<true>(t, eulerDegrees, duration, mode);
}

TweenHandle LocalRotate(Transform& t, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    return RotateTo<false>(t, eulerDegrees, duration, mode);
}

TweenHandle Path(Transform& t, const std::vector<glm::vec3>& waypoints, float duration) {
    return PathOf<true>(t, waypoints, duration);
}

TweenHandle LocalPath(Transform& t, const std::vector<glm::vec3>& waypoints, float duration) {
    return PathOf<false>(t, waypoints, duration);
}

// An object that is neither a component nor a game object falls back to the active scene, so for
// it the result depends on which scene is active at the call, and is null when there is none.
Scene* SceneOf(const Object& object) {
    if (auto* c = dynamic_cast<const Component*>(&object)) return &c->GetScene();
    if (auto* g = dynamic_cast<const GameObject*>(&object)) return &g->GetScene();
    return Scene::Active();
}

// Null when no scene is active, after logging the error; callers must check it.
TweenManager* ActiveManager() {
    Scene* s = Scene::Active();
    if (!s) {
        Log::Error("Tweens: no active scene to run the tween in; ignored");
        return nullptr;
    }
    return &s->GetSystem<TweenManager>();
}

TweenManager* ManagerOf(const Object& object) {
    Scene* s = SceneOf(object);
    // Reached only without an active scene, so this call logs the error and returns null.
    if (!s) return ActiveManager();
    return &s->GetSystem<TweenManager>();
}

SequenceHandle Sequence() {
    TweenManager* m = ActiveManager();
    // Without a manager the caller still gets a handle, an empty one.
    return m ? m->Sequence() : SequenceHandle();
}

TweenHandle DelayedCall(float seconds, TweenCallback callback, bool unscaled) {
    TweenManager* m = ActiveManager();
    // Without a manager the callback is dropped and never runs.
    return m ? m->DelayedCall(seconds, std::move(callback), unscaled) : TweenHandle();
}

// Matches the target by address, so pass the very object the tween was given as its target. Having
// no scene or no manager means there is nothing to kill: it returns 0 and logs nothing.
int Kill(const Object& target, bool complete) {
    Scene* s = SceneOf(target);
    if (!s) return 0;
    TweenManager* m = s->FindSystem<TweenManager>();
    return m ? m->Kill(target, complete) : 0;
}

bool IsTweening(const Object& target) {
    Scene* s = SceneOf(target);
    if (!s) return false;
    // FindSystem may give null, which counts as not tweening.
    TweenManager* m = s->FindSystem<TweenManager>();
    return m && m->IsTweening(target);
}

} // namespace engine::Tweens
