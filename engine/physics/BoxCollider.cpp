/*
 * Turns the box's local size into world half sizes and has the base refresh the shape when that
 * size changes.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    if (size == mSize) return;
    mSize = size;
    ShapeChanged();
}

Collider::ScaledShape BoxCollider::ShapeForScale(const glm::vec3& lossyScale) const {
    ScaledShape s;
    s.Kind = ScaledShape::Type::Box;
    // The absolute value absorbs mirroring: size 2 at scale -3 gives 3.
    s.HalfExtents = glm::abs(mSize * lossyScale) * 0.5f;
    return s;
}

} // namespace engine
