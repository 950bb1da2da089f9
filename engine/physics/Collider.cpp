/*
 * Links a collider component to the scene's PhysicsWorld and derives its world-space geometry.
 * Enabling registers the collider, disabling or destroying removes it, and a changed property asks
 * the world for a rebuild, but only while mEntry is set. Bounds and centre are computed from the
 * transform on each call, so they need no registration.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

glm::vec3 Collider::ScaledShape::LocalHalfExtents() const {
    switch (Kind) {
    case Type::Box: return HalfExtents;
    case Type::Sphere: return glm::vec3(Radius);
    case Type::Capsule: {
        glm::vec3 e(Radius);
        // Only the capsule's own axis gains the half height: radius 0.5 and half height 0.5 along
        // y give (0.5, 1, 0.5).
        e[std::clamp(Axis, 0, 2)] += HalfHeight;
        return e;
    }
    }
    return HalfExtents;
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == mIsTrigger) return;
    mIsTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    if (center == mCenter) return;
    mCenter = center;
    ShapeChanged();
}

glm::vec3 Collider::WorldCenter() const { return GetTransform().TransformPoint(mCenter); }

engine::Bounds Collider::Bounds() const {
    const Transform& t = GetTransform();
    const glm::vec3 local = ShapeForScale(t.LossyScale()).LocalHalfExtents();
    // Extents of a rotated box: each world axis gathers |R| times the local half sizes.
    const glm::mat3 r = glm::mat3_cast(t.Rotation());
    glm::vec3 extents(0.0f);
    // Column col is a local axis seen in world space. A unit half-size cube turned 45 degrees
    // about y reaches about 1.41 on x and z.
    for (int col = 0; col < 3; ++col) extents += glm::abs(r[col]) * local[col];
    return engine::Bounds{WorldCenter(), extents};
}

Rigidbody* Collider::AttachedRigidbody() const {
    // Starts at the collider's own object, so the nearest body wins; a disabled one is passed over
    // and the climb goes on.
    for (GameObject* go = &GetGameObject(); go; go = go->ParentObject())
        for (Rigidbody* rb : go->GetComponents<Rigidbody>())
            if (rb->Enabled()) return rb;
    return nullptr;
}

void Collider::OnEnable() { GetScene().GetSystem<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() {
    // FindSystem may yield no world, in which case there is nothing to leave.
    if (mEntry)
        if (PhysicsWorld* world = GetScene().FindSystem<PhysicsWorld>()) world->RemoveCollider(*this);
}

void Collider::OnDestroy() { OnDisable(); }

void Collider::ShapeChanged() {
    if (mEntry)
        if (PhysicsWorld* world = GetScene().FindSystem<PhysicsWorld>()) world->RebuildCollider(*this);
}

} // namespace engine
