#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/effects/TrailRenderer.h"

namespace engine {

struct RenderFrame;

// Trails: each trail's recorded points (and its head, following the object between them)
// as a camera-facing ribbon, narrowing and fading with age; one transparent draw per trail.
// The points and the ribbon's edges are kept between frames with their memory.
class TrailBuilder {
public:
    void Build(RenderFrame& frame, const std::vector<TrailRenderer*>& trails);

private:
    std::vector<TrailPoint> mPoints;
    std::vector<glm::vec3> mLeft, mRight;
    std::vector<std::array<std::uint8_t, 4>> mColors;
};

} // namespace engine
