#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyEntry;
}

// How AddForce / AddTorque change a body's motion.
enum class ForceMode {
    Force,          // newtons (newton metres), applied over the next physics step; depends on mass
    Acceleration,   // metres per second squared over the next step; ignores mass
    Impulse,        // an instant kick in newton seconds; depends on mass
    VelocityChange, // an instant change of velocity; ignores mass
};

// Axes a body may not move along or turn about. Combine with |.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints c) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(c)) == static_cast<std::uint32_t>(c);
}

// A rigid body: the colliders on its object and on its children (those without a
// Rigidbody of their own) move as one.
//
// A dynamic body is moved by the physics steps (gravity, forces, contacts) and writes its
// world position and rotation back to its transform after each step; setting the
// transform of a dynamic body teleports it and keeps its velocity. A kinematic body is
// moved only through its transform; it pushes dynamic bodies and reports trigger contacts
// but is never pushed, and has no velocity of its own (Velocity reads what was set, zero
// by default). A body made dynamic starts from that velocity. The centre of mass is the
// object's origin.
//
// While its object is inactive (or the component is disabled) the body does not exist in
// the physics world: it comes back at rest (or with a velocity set meanwhile), and forces
// added meanwhile are dropped.
class Rigidbody : public Component {
public:
    bool IsKinematic() const { return mIsKinematic; }
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return mUseGravity; }
    void SetUseGravity(bool useGravity);
    // Kilograms; values below 1e-6 are raised to it.
    float Mass() const { return mMass; }
    void SetMass(float mass);
    // Linear and angular damping per second (0: none). Velocity decays by about e^-drag each second.
    float Drag() const { return mDrag; }
    void SetDrag(float drag);
    float AngularDrag() const { return mAngularDrag; }
    void SetAngularDrag(float drag);
    RigidbodyConstraints Constraints() const { return mConstraints; }
    void SetConstraints(RigidbodyConstraints constraints);

    // World velocity in metres per second.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    // World angular velocity in radians per second.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);

    // Ignored by kinematic bodies and by bodies not in the physics world.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // An angular push in world axes; ForceMode::Impulse gives an angular impulse.
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    void SettingsChanged();

    bool mIsKinematic = false;
    bool mUseGravity = true;
    float mMass = 1.0f;
    float mDrag = 0.0f;
    float mAngularDrag = 0.05f;
    RigidbodyConstraints mConstraints = RigidbodyConstraints::None;
    glm::vec3 mVelocity{0.0f};        // kept while the body is not in the world
    glm::vec3 mAngularVelocity{0.0f}; // same
    detail::BodyEntry* mEntry = nullptr; // owned by the PhysicsWorld while registered
};

} // namespace engine
