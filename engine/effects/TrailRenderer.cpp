/*
 * Records and ages the points of a trail in LateUpdate. Points age and expire before a new one is
 * added, so the newest point has age 0 when the frame is drawn.
 */
#include "engine/effects/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/effects/EffectsSystem.h"

namespace engine {

float TrailRenderer::WidthAt(float normalizedAge) const {
    return glm::mix(StartWidth, EndWidth, std::clamp(normalizedAge, 0.0f, 1.0f));
}

void TrailRenderer::OnEnable() { GetScene().GetSystem<EffectsSystem>().Add(*this); }

void TrailRenderer::OnDisable() {
    GetScene().GetSystem<EffectsSystem>().Remove(*this);
    Clear();
}

void TrailRenderer::LateUpdate() {
    const float dt = UseUnscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    for (TrailPoint& p : mPoints) p.Age += dt;
    // Oldest first, so the expired points are a prefix.
    const auto alive = std::find_if(mPoints.begin(), mPoints.end(), [&](const TrailPoint& p) { return p.Age <= Time; });
    // Turning Emitting off does not stop this, so the remaining trail still runs out.
    mPoints.erase(mPoints.begin(), alive);

    if (!Emitting || Time <= 0.0f) return;
    const glm::vec3 here = GetTransform().Position();
    // An object at rest adds nothing until its last point expires; the list is then empty and one
    // point is recorded again.
    if (mPoints.empty() || glm::distance(mPoints.back().Position, here) >= MinVertexDistance)
        mPoints.push_back({here, 0.0f});
}

} // namespace engine
