#pragma once
#include <cstdint>
#include <limits>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Layers.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Scene;

// Scene queries and the layer collision matrix.
//
// Queries look at the colliders of one scene (its PhysicsWorld) that are enabled and
// whose objects are active; colliders moved through their transforms since the last
// physics step are brought up to date first, so a query always sees the scene as it is.
// A query returns the closest hit whose collider's layer is in `layerMask`; by default it
// looks at every layer but "Ignore Raycast" and also hits triggers. Colliders that already
// overlap the ray origin or the box at its start are not reported.
class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // Queries never reach further than this (an infinite distance is clamped to it).
    static constexpr float MaxQueryDistance = 10000.0f;

    // A ray from `origin` along `direction` (need not be unit length; zero misses).
    static std::optional<RaycastHit> Raycast(Scene& scene, const glm::vec3& origin, const glm::vec3& direction,
        float maxDistance = Infinity, std::uint32_t layerMask = Layers::DefaultRaycastLayers,
        QueryTriggers triggers = QueryTriggers::Collide);

    // A box of `halfExtents`, turned by `orientation`, swept from `center` along `direction`.
    // Distance is how far the box moved until it touched the hit collider.
    static std::optional<RaycastHit> BoxCast(Scene& scene, const glm::vec3& center, const glm::vec3& halfExtents,
        const glm::vec3& direction, const glm::quat& orientation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
        float maxDistance = Infinity, std::uint32_t layerMask = Layers::DefaultRaycastLayers,
        QueryTriggers triggers = QueryTriggers::Collide);

    // Brings the physics world of `scene` up to date with moved transforms now.
    static void SyncTransforms(Scene& scene);

    // The layer collision matrix of the physics world of `scene` (its PhysicsWorld's
    // LayerCollisions; see LayerCollisionMatrix). Every pair collides until told otherwise;
    // the matrix goes with its scene.
    static void IgnoreLayerCollision(Scene& scene, int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(Scene& scene, int layerA, int layerB);
    static bool LayersCollide(Scene& scene, int layerA, int layerB) {
        return !GetIgnoreLayerCollision(scene, layerA, layerB);
    }
};

} // namespace engine
