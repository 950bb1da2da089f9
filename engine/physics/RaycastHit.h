#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace engine {

// The first collider a ray or box cast met.
struct RaycastHit {
    Ref<engine::Collider> Collider;
    glm::vec3 Point{0.0f};  // world point of contact
    glm::vec3 Normal{0.0f}; // surface normal of the hit collider at Point (unit length)
    float Distance = 0.0f;  // how far the ray origin (or the box centre) travelled
};

} // namespace engine
