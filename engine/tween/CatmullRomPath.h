#pragma once
#include <cstddef>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/RecycledAllocator.h"

namespace engine {

// A smooth curve through a list of points (a uniform Catmull-Rom spline), measured by
// length so that it can be walked at constant speed. The curve passes exactly through
// every point, in order; beyond the first and last points it is continued by mirroring
// their neighbours. Consecutive equal points are fine (they add no length).
class CatmullRomPath {
public:
    CatmullRomPath() = default;
    // `samplesPerSegment` sets how finely the length is measured (>= 1).
    explicit CatmullRomPath(const std::vector<glm::vec3>& points, int samplesPerSegment = 64);

    // Replaces the points (the curve keeps its memory for the next ones).
    void Assign(std::span<const glm::vec3> points);

    std::span<const glm::vec3> Points() const { return mPoints; }
    // Length of the curve in world units (measured along the samples).
    float Length() const { return mLengths.empty() ? 0.0f : mLengths.back(); }
    // Distance along the curve from the first point to point `index`.
    float DistanceAtPoint(std::size_t index) const;

    // The point at `fraction` (0..1, clamped) of the curve's length. 0 gives the first
    // point and 1 the last, exactly. Without points: the origin.
    glm::vec3 Evaluate(float fraction) const;
    // The point at parameter s (0..1) of segment `segment` (from point i to i + 1).
    glm::vec3 SegmentPoint(std::size_t segment, float s) const;

private:
    RecycledVector<glm::vec3> mPoints;
    int mSamples = 64;
    RecycledVector<float> mLengths; // cumulative length at each sample, segment by segment
};

} // namespace engine
