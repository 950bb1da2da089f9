#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace detail {
struct ColliderEntry;
}

// Base of the box, sphere and capsule colliders.
//
// A collider takes part in physics while it is enabled and its object is active: it
// registers with the scene's PhysicsWorld in OnEnable and leaves it in OnDisable (which
// also runs when the object is deactivated or destroyed). A collider without a rigid
// body is static: it follows its transform, checked once per physics step and before
// every query. A collider under a Rigidbody (on the body's object or on a child of it)
// moves with the body.
//
// The shape sits at `Center` in the transform's local space and is scaled by the
// transform's world (lossy) scale: a box per axis, a sphere by the largest axis, a
// capsule's height by its own axis and its radius by the larger of the other two.
//
// Trigger colliders do not push anything; they report OnTriggerEnter when they begin to
// overlap another collider, whether or not either side has a rigid body (the rules are
// spelled out in PhysicsWorld.h).
class Collider : public Component {
public:
    // The collider's shape in world units, once scale is applied, centred on its origin.
    struct ScaledShape {
        enum class Type { Box, Sphere, Capsule };
        Type Kind = Type::Box;
        glm::vec3 HalfExtents{0.5f}; // box
        float Radius = 0.5f;         // sphere, capsule
        float HalfHeight = 0.0f;     // capsule: half the distance between the centres of its caps
        int Axis = 1;                // capsule: 0 x, 1 y, 2 z

        // Half size of the shape's own (unrotated) bounding box.
        glm::vec3 LocalHalfExtents() const;
    };

    bool IsTrigger() const { return mIsTrigger; }
    void SetIsTrigger(bool trigger);

    const glm::vec3& Center() const { return mCenter; }
    void SetCenter(const glm::vec3& center);

    // World-space box around the shape, computed from the transform. It is also
    // available while the collider is disabled (handy to place a query where a
    // collider would be without letting the query hit it).
    engine::Bounds Bounds() const;

    // The Rigidbody this collider moves with: the nearest enabled Rigidbody on this object
    // or one of its ancestors; nullptr for a static collider.
    Rigidbody* AttachedRigidbody() const;

    // World position and rotation of the shape's centre.
    glm::vec3 WorldCenter() const;
    // The shape for a given world scale (what the physics world builds).
    virtual ScaledShape ShapeForScale(const glm::vec3& lossyScale) const = 0;

protected:
    Collider() = default;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Derived colliders call this after a change of their size parameters.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    glm::vec3 mCenter{0.0f};
    bool mIsTrigger = false;
    detail::ColliderEntry* mEntry = nullptr; // owned by the PhysicsWorld while registered
};

} // namespace engine
