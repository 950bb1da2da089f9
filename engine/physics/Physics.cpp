#include "engine/physics/Physics.h"

#include <array>
#include <bit>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Row i: the layers that layer i collides with. Kept symmetric.
std::array<std::uint32_t, Layers::Count> gCollides = [] {
    std::array<std::uint32_t, Layers::Count> rows{};
    rows.fill(Layers::AllLayers);
    return rows;
}();
std::uint64_t gRevision = 0;
} // namespace

std::optional<RaycastHit> Physics::Raycast(Scene& scene, const glm::vec3& origin, const glm::vec3& direction,
    float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
    return scene.GetSystem<PhysicsWorld>().Raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::BoxCast(Scene& scene, const glm::vec3& center, const glm::vec3& halfExtents,
    const glm::vec3& direction, const glm::quat& orientation, float maxDistance, std::uint32_t layerMask,
    QueryTriggers triggers) {
    return scene.GetSystem<PhysicsWorld>().BoxCast(
        center, halfExtents, direction, orientation, maxDistance, layerMask, triggers);
}

void Physics::SyncTransforms(Scene& scene) {
    if (PhysicsWorld* world = scene.FindSystem<PhysicsWorld>()) world->SyncTransforms();
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!Layers::IsValid(a) || !Layers::IsValid(b)) {
        Log::Error("IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(a) + " and " +
                   std::to_string(b));
        return;
    }
    auto& rowA = gCollides[static_cast<std::size_t>(a)];
    auto& rowB = gCollides[static_cast<std::size_t>(b)];
    const std::uint32_t before = rowA;
    if (ignore) {
        rowA &= ~Layers::MaskOf(b);
        rowB &= ~Layers::MaskOf(a);
    } else {
        rowA |= Layers::MaskOf(b);
        rowB |= Layers::MaskOf(a);
    }
    if (rowA != before) ++gRevision;
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (!Layers::IsValid(a) || !Layers::IsValid(b)) return false;
    return (gCollides[static_cast<std::size_t>(a)] & Layers::MaskOf(b)) == 0;
}

std::uint32_t Physics::LayerCollisionMask(int layer) {
    return Layers::IsValid(layer) ? gCollides[static_cast<std::size_t>(layer)] : Layers::AllLayers;
}

bool Physics::MasksCollide(std::uint32_t maskA, std::uint32_t maskB) {
    while (maskA != 0) {
        const int layer = std::countr_zero(maskA);
        if (gCollides[static_cast<std::size_t>(layer)] & maskB) return true;
        maskA &= maskA - 1;
    }
    return false;
}

void Physics::ResetLayerCollisions() {
    for (std::uint32_t row : gCollides)
        if (row != Layers::AllLayers) {
            gCollides.fill(Layers::AllLayers);
            ++gRevision;
            return;
        }
}

std::uint64_t Physics::LayerCollisionRevision() { return gRevision; }

} // namespace engine
