#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/effects/Gradient.h"

namespace engine {

struct TrailPoint {
    glm::vec3 Position{0.0f}; // world space
    float Age = 0.0f;         // seconds since it was recorded
};

// The ribbon left behind a moving object. While Emitting it records the object's world
// position once a frame (after LateUpdate code has moved it), whenever it has moved at
// least MinVertexDistance from the last point; points older than Time seconds are
// dropped. Width and colour run from the newest point (0) to the age limit (1).
// Deactivating the object clears the trail, so a pooled object that comes back
// elsewhere does not draw a streak from its old place.
class TrailRenderer : public Component {
public:
    float Time = 5.0f; // seconds a point lives
    float StartWidth = 1.0f;
    float EndWidth = 0.0f;
    Gradient ColorGradient;
    bool Emitting = true;
    float MinVertexDistance = 0.1f;
    bool UseUnscaledTime = false;

    void Clear() { mPoints.clear(); }
    // Oldest first.
    const std::vector<TrailPoint>& Points() const { return mPoints; }

    // `normalizedAge` = age / Time: 0 at the head, 1 at the tail end.
    float WidthAt(float normalizedAge) const;
    glm::vec4 ColorAt(float normalizedAge) const { return ColorGradient.Evaluate(normalizedAge); }

protected:
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<TrailPoint> mPoints;
};

} // namespace engine
