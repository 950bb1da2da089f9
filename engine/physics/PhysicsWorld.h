#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneSystem.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/Layers.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class Scene;
class Collider;

// The physics of one scene (get it with scene.GetSystem<engine::PhysicsWorld>()).
//
// Stepping. At FrameStage::Physics the world adds the frame's scaled delta time to an
// accumulator and runs one fixed step of FixedTimeStep for each full step it holds, at
// most MaxStepsPerFrame per frame (time beyond that is dropped, so a long stall never
// snowballs). A time scale of 0 runs no steps. Each step:
//   1. brings static colliders, kinematic bodies and teleported dynamic bodies up to date
//      with their transforms (only those whose Transform::ChangeCount moved);
//   2. simulates 1/60 s (gravity, forces, contacts, the layer collision matrix);
//   3. writes the pose of every dynamic body back to its transform;
//   4. reports trigger contacts that began.
//
// Triggers. A pair of colliders is in trigger contact while at least one of them is a
// trigger, their shapes overlap (touching counts) and their layers collide. Contacts are
// reported whatever the colliders are attached to: two static colliders, two triggers
// or a trigger and a moving object all count, and no rigid body is needed on either
// side. Colliders of the same game object, or of the same rigid body, never contact each
// other. When a contact begins, OnTriggerEnter(other) is called once on every component
// of each collider's game object, and also on the components of the collider's rigid
// body's object when that is another object; components are called even while disabled
// (so that a contact can switch them on). The order is stable: contacts by the instance
// ids of their two colliders (lower first), then the lower-id side before the other,
// then the collider's object before the body's object, then component order.
// Staying in contact does not report again. A contact ends when the shapes are more than
// 5 mm apart after a step (so that an object jittering against a face does not enter over
// and over), or at once when either collider is disabled, destroyed or its object
// deactivated; a later overlap is a new contact (so re-enabling a collider that still
// overlaps reports again). Layers are checked on every step: changing an object's Layer
// or the matrix takes effect on the next step.
// Callbacks may destroy objects, disable colliders or move things: a contact whose
// collider was destroyed, disabled or deactivated by an earlier callback of the same
// step is not reported (a contact already being reported still reaches both sides while
// both colliders exist), and components destroyed meanwhile are skipped.
class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void RunStage(FrameStage stage) override;

    float FixedTimeStep = Time::FixedDeltaTime; // seconds per physics step
    int MaxStepsPerFrame = 5;
    // Which layers of this world collide (every pair, until told otherwise).
    LayerCollisionMatrix LayerCollisions;

    // Metres per second squared; (0, -9.81, 0) by default.
    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& gravity);

    // Runs one physics step now, whatever the clock says (the frame calls this itself).
    void Step();
    // Steps run by the last Physics stage.
    int StepsLastFrame() const { return mStepsLastFrame; }
    // Brings colliders and bodies up to date with their transforms (queries do this).
    void SyncTransforms();

    // See Physics::Raycast and Physics::BoxCast.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
        std::uint32_t layerMask, QueryTriggers triggers);
    std::optional<RaycastHit> BoxCast(const glm::vec3& center, const glm::vec3& halfExtents,
        const glm::vec3& direction, const glm::quat& orientation, float maxDistance, std::uint32_t layerMask,
        QueryTriggers triggers);

    // Registered (enabled, active) colliders and bodies, and trigger contacts in progress.
    std::size_t ColliderCount() const;
    std::size_t BodyCount() const;
    std::size_t ContactCount() const;
    // True while the two colliders are in trigger contact.
    bool InContact(const Collider& a, const Collider& b) const;

private:
    friend class Collider;
    friend class Rigidbody;

    // Called by the components (registration follows OnEnable / OnDisable).
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RebuildCollider(Collider& collider); // shape, centre or trigger flag changed
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void ApplyBodySettings(Rigidbody& body);
    glm::vec3 BodyVelocity(const Rigidbody& body) const;
    glm::vec3 BodyAngularVelocity(const Rigidbody& body) const;
    void SetBodyVelocity(Rigidbody& body, const glm::vec3& velocity);
    void SetBodyAngularVelocity(Rigidbody& body, const glm::vec3& velocity);
    void AddBodyForce(Rigidbody& body, const glm::vec3& force, ForceMode mode);
    void AddBodyTorque(Rigidbody& body, const glm::vec3& torque, ForceMode mode);

    struct Impl;
    std::unique_ptr<Impl> mImpl;
    double mAccumulator = 0.0;
    int mStepsLastFrame = 0;
};

} // namespace engine
