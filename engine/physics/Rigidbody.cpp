/*
 * Holds a body's settings and velocities and forwards them to the scene's PhysicsWorld while the
 * body is registered there, which a non-null mEntry marks. OnEnable registers the body and
 * OnDisable removes it. Setters store the value first and then push it, so changes made outside
 * the world stay in the fields. Velocities and forces reach the world only for dynamic bodies.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Can yield null, so callers test the pointer before use.
PhysicsWorld* WorldOf(const Component& c) { return c.GetScene().FindSystem<PhysicsWorld>(); }
} // namespace

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == mIsKinematic) return;
    // A kinematic body has no velocity of its own; one let go starts at rest (or with
    // the velocity set while it was kinematic).
    mVelocity = glm::vec3(0.0f);
    mAngularVelocity = glm::vec3(0.0f);
    mIsKinematic = kinematic;
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (useGravity == mUseGravity) return;
    mUseGravity = useGravity;
    SettingsChanged();
}

void Rigidbody::SetMass(float mass) {
    // Clamping comes before the comparison: setting 0 twice gives 1e-6 both times, and the second
    // call returns early.
    mass = std::max(mass, 1e-6f);
    if (mass == mMass) return;
    mMass = mass;
    SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
    mDrag = std::max(drag, 0.0f);
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
    mAngularDrag = std::max(drag, 0.0f);
    SettingsChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    mConstraints = constraints;
    SettingsChanged();
}

glm::vec3 Rigidbody::Velocity() const {
    // Steps change a registered dynamic body's velocity inside the world, so mVelocity may be
    // stale then and is read only in the other cases.
    if (mEntry && !mIsKinematic)
        if (PhysicsWorld* w = WorldOf(*this)) return w->BodyVelocity(*this);
    return mVelocity;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    mVelocity = velocity;
    if (mEntry && !mIsKinematic)
        if (PhysicsWorld* w = WorldOf(*this)) w->SetBodyVelocity(*this, velocity);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    if (mEntry && !mIsKinematic)
        if (PhysicsWorld* w = WorldOf(*this)) return w->BodyAngularVelocity(*this);
    return mAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    mAngularVelocity = velocity;
    if (mEntry && !mIsKinematic)
        if (PhysicsWorld* w = WorldOf(*this)) w->SetBodyAngularVelocity(*this, velocity);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // Nothing is stored here, so a force on a kinematic or unregistered body is lost.
    if (mEntry && !mIsKinematic)
        if (PhysicsWorld* w = WorldOf(*this)) w->AddBodyForce(*this, force, mode);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (mEntry && !mIsKinematic)
        if (PhysicsWorld* w = WorldOf(*this)) w->AddBodyTorque(*this, torque, mode);
}

void Rigidbody::OnEnable() { GetScene().GetSystem<PhysicsWorld>().AddBody(*this); }

void Rigidbody::OnDisable() {
    // A body that leaves the world comes back at rest.
    mVelocity = glm::vec3(0.0f);
    mAngularVelocity = glm::vec3(0.0f);
    if (!mEntry) return;
    if (PhysicsWorld* w = WorldOf(*this)) w->RemoveBody(*this);
}

// Repeats the OnDisable cleanup; if mEntry is already null, this only zeroes the velocities.
void Rigidbody::OnDestroy() { OnDisable(); }

void Rigidbody::SettingsChanged() {
    if (mEntry)
        if (PhysicsWorld* w = WorldOf(*this)) w->ApplyBodySettings(*this);
}

} // namespace engine
