#include "engine/tween/Tweens.h"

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
    Ref<Transform> ref(t);
    auto get = [ref, axis]() -> float {
        if (!ref) return 0.0f;
        return (World ? ref->Position() : ref->LocalPosition())[axis];
    };
    auto set = [ref, axis](float v) {
        if (!ref) return;
        glm::vec3 p = World ? ref->Position() : ref->LocalPosition();
        p[axis] = v;
        if (World)
            ref->SetPosition(p);
        else
            ref->SetLocalPosition(p);
    };
    return Of(t).To(get, set, to, duration).SetTarget(t);
}

template <bool World>
TweenHandle MoveVector(Transform& t, const glm::vec3& to, float duration) {
    Ref<Transform> ref(t);
    auto get = [ref]() -> glm::vec3 {
        if (!ref) return glm::vec3(0.0f);
        return World ? ref->Position() : ref->LocalPosition();
    };
    auto set = [ref](const glm::vec3& v) {
        if (!ref) return;
        if (World)
            ref->SetPosition(v);
        else
            ref->SetLocalPosition(v);
    };
    return Of(t).To(get, set, to, duration).SetTarget(t);
}

template <bool World>
TweenHandle RotateTo(Transform& t, const glm::vec3& euler, float duration, RotateMode mode) {
    Ref<Transform> ref(t);
    if (mode == RotateMode::FullTurn) {
        auto get = [ref]() -> glm::vec3 {
            if (!ref) return glm::vec3(0.0f);
            return World ? ref->EulerAngles() : ref->LocalEulerAngles();
        };
        auto set = [ref](const glm::vec3& e) {
            if (!ref) return;
            if (World)
                ref->SetEulerAngles(e);
            else
                ref->SetLocalEulerAngles(e);
        };
        return Of(t).To(get, set, euler, duration).SetTarget(t);
    }
    auto get = [ref]() -> glm::quat {
        if (!ref) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        return World ? ref->Rotation() : ref->LocalRotation();
    };
    auto set = [ref](const glm::quat& q) {
        if (!ref) return;
        if (World)
            ref->SetRotation(q);
        else
            ref->SetLocalRotation(q);
    };
    return Of(t).To(get, set, QuatFromEuler(euler), duration).SetTarget(t);
}

template <bool World>
TweenHandle PathOf(Transform& t, std::vector<glm::vec3> waypoints, float duration) {
    Ref<Transform> ref(t);
    auto get = [ref]() -> glm::vec3 {
        if (!ref) return glm::vec3(0.0f);
        return World ? ref->Position() : ref->LocalPosition();
    };
    auto set = [ref](const glm::vec3& v) {
        if (!ref) return;
        if (World)
            ref->SetPosition(v);
        else
            ref->SetLocalPosition(v);
    };
    return Of(t).Path(get, set, std::move(waypoints), duration).SetTarget(t);
}
} // namespace

TweenHandle Move(Transform& t, const glm::vec3& to, float duration) { return MoveVector<true>(t, to, duration); }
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
    auto get = [ref]() -> glm::vec3 { return ref ? ref->LocalScale() : glm::vec3(1.0f); };
    auto set = [ref](const glm::vec3& s) {
        if (ref) ref->SetLocalScale(s);
    };
    return Of(t).To(get, set, to, duration).SetTarget(t);
}

TweenHandle Scale(Transform& t, float to, float duration) { return Scale(t, glm::vec3(to), duration); }

TweenHandle Rotate(Transform& t, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    return RotateTo<true>(t, eulerDegrees, duration, mode);
}

TweenHandle LocalRotate(Transform& t, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    return RotateTo<false>(t, eulerDegrees, duration, mode);
}

TweenHandle Path(Transform& t, std::vector<glm::vec3> waypoints, float duration) {
    return PathOf<true>(t, std::move(waypoints), duration);
}

TweenHandle LocalPath(Transform& t, std::vector<glm::vec3> waypoints, float duration) {
    return PathOf<false>(t, std::move(waypoints), duration);
}

Scene* SceneOf(const Object& object) {
    if (auto* c = dynamic_cast<const Component*>(&object)) return &c->GetScene();
    if (auto* g = dynamic_cast<const GameObject*>(&object)) return &g->GetScene();
    return Scene::Active();
}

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
    if (!s) return ActiveManager();
    return &s->GetSystem<TweenManager>();
}

SequenceHandle Sequence() {
    TweenManager* m = ActiveManager();
    return m ? m->Sequence() : SequenceHandle();
}

TweenHandle DelayedCall(float seconds, std::function<void()> callback, bool unscaled) {
    TweenManager* m = ActiveManager();
    return m ? m->DelayedCall(seconds, std::move(callback), unscaled) : TweenHandle();
}

int Kill(const Object& target, bool complete) {
    Scene* s = SceneOf(target);
    if (!s) return 0;
    TweenManager* m = s->FindSystem<TweenManager>();
    return m ? m->Kill(target, complete) : 0;
}

bool IsTweening(const Object& target) {
    Scene* s = SceneOf(target);
    if (!s) return false;
    TweenManager* m = s->FindSystem<TweenManager>();
    return m && m->IsTweening(target);
}

} // namespace engine::Tweens
