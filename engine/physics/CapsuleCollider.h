#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `Center`: a cylinder of `Radius` with a half sphere at each end,
// `Height` long from tip to tip along the local axis `Direction` (0 x, 1 y, 2 z).
// A height below twice the radius leaves a sphere.
class CapsuleCollider : public Collider {
public:
    float Radius() const { return mRadius; }
    void SetRadius(float radius);
    float Height() const { return mHeight; }
    void SetHeight(float height);
    int Direction() const { return mDirection; }
    // Values outside 0..2 are clamped.
    void SetDirection(int axis);

    ScaledShape ShapeForScale(const glm::vec3& lossyScale) const override;

private:
    float mRadius = 0.5f;
    float mHeight = 2.0f;
    int mDirection = 1;
};

} // namespace engine
