/*
 * Forwards static calls that name a scene to that scene's own PhysicsWorld, which holds all the
 * state, so queries and layer rules in one scene leave other scenes alone.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

std::optional<RaycastHit> Physics::Raycast(Scene& scene, const glm::vec3& origin, const glm::vec3& direction,
    float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
    // The direction is normalized first: (0, 0, 2) with maxDistance 5 reaches 5 units, not 10.
    return scene.GetSystem<PhysicsWorld>().Raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::BoxCast(Scene& scene, const glm::vec3& center, const glm::vec3& halfExtents,
    const glm::vec3& direction, const glm::quat& orientation, float maxDistance, std::uint32_t layerMask,
    QueryTriggers triggers) {
    // Signs of halfExtents are dropped and orientation is normalized before the sweep.
    return scene.GetSystem<PhysicsWorld>().BoxCast(
        center, halfExtents, direction, orientation, maxDistance, layerMask, triggers);
}

void Physics::SyncTransforms(Scene& scene) {
    // Without a physics world there is nothing to sync, so this does nothing.
    if (PhysicsWorld* world = scene.FindSystem<PhysicsWorld>()) world->SyncTransforms();
}

void Physics::IgnoreLayerCollision(Scene& scene, int layerA, int layerB, bool ignore) {
    // Broadphase pairs that already exist are filtered again at the next sync, which each step and
    // valid query starts with.
    scene.GetSystem<PhysicsWorld>().LayerCollisions.Ignore(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(Scene& scene, int layerA, int layerB) {
    return scene.GetSystem<PhysicsWorld>().LayerCollisions.Ignores(layerA, layerB);
}

} // namespace engine
