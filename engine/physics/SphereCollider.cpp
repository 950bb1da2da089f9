/*
 * Supplies a sphere's collision shape for a given scale and reports radius changes through
 * ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetRadius(float radius) {
    if (radius == mRadius) return;
    mRadius = radius;
    ShapeChanged();
}

Collider::ScaledShape SphereCollider::ShapeForScale(const glm::vec3& lossyScale) const {
    const glm::vec3 s = glm::abs(lossyScale);
    ScaledShape shape;
    shape.Kind = ScaledShape::Type::Sphere;
    // The largest axis wins: radius 0.5 at scale (1, -3, 2) gives 1.5.
    shape.Radius = std::abs(mRadius) * std::max({s.x, s.y, s.z});
    return shape;
}

} // namespace engine
