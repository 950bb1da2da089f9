#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of `Size` (full edge lengths, local space) around `Center`.
class BoxCollider : public Collider {
public:
    const glm::vec3& Size() const { return mSize; }
    void SetSize(const glm::vec3& size);

    ScaledShape ShapeForScale(const glm::vec3& lossyScale) const override;

private:
    glm::vec3 mSize{1.0f};
};

} // namespace engine
