/*
 * Holds the capsule's dimensions and resolves them, with the transform's scale, into a radius and
 * a half height.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    if (radius == mRadius) return;
    mRadius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (height == mHeight) return;
    mHeight = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    axis = std::clamp(axis, 0, 2);
    // Compared after clamping, so asking for axis 5 on a z capsule rebuilds nothing.
    if (axis == mDirection) return;
    mDirection = axis;
    ShapeChanged();
}

Collider::ScaledShape CapsuleCollider::ShapeForScale(const glm::vec3& lossyScale) const {
    const glm::vec3 s = glm::abs(lossyScale);
    const int a = mDirection;
    const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    ScaledShape shape;
    shape.Kind = ScaledShape::Type::Capsule;
    shape.Axis = a;
    shape.Radius = std::abs(mRadius) * across;
    // Height includes both caps, so the radius comes off: height 2 and radius 0.5 at scale 1 leave
    // 0.5, while scale 3 across the axis makes the radius 1.5 and the result 0, a sphere.
    shape.HalfHeight = std::max(0.0f, std::abs(mHeight) * s[a] * 0.5f - shape.Radius);
    return shape;
}

} // namespace engine
