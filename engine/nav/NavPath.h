#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class NavPathStatus {
    Complete, // ends at the requested point
    Partial,  // the point cannot be reached; ends at the closest reachable place
    Invalid,  // no path (no mesh, or a point that is not near the mesh)
};

// A walking route over the navigation mesh: its corners from start to end, in world space.
struct NavPath {
    NavPathStatus Status = NavPathStatus::Invalid;
    std::vector<glm::vec3> Corners;

    // Length of the polyline through the corners, in metres.
    float Length() const {
        float total = 0.0f;
        for (std::size_t i = 1; i < Corners.size(); ++i) total += glm::distance(Corners[i - 1], Corners[i]);
        return total;
    }
};

} // namespace engine
