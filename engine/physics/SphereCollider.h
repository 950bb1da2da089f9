#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `Radius` (local space) around `Center`.
class SphereCollider : public Collider {
public:
    float Radius() const { return mRadius; }
    void SetRadius(float radius);

    ScaledShape ShapeForScale(const glm::vec3& lossyScale) const override;

private:
    float mRadius = 0.5f;
};

} // namespace engine
