/*
 * Walks a uniform Catmull-Rom spline at constant speed. Assign samples each segment through
 * SegmentPoint and stores the running sum of the chords, segments * mSamples + 1 entries in all.
 * Evaluate turns a fraction of the total length into a distance, finds the two samples around it
 * and maps them back to a segment and parameter for SegmentPoint.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>

namespace engine {

CatmullRomPath::CatmullRomPath(const std::vector<glm::vec3>& points, int samplesPerSegment)
    : mSamples(std::max(1, samplesPerSegment)) {
    Assign(points);
}

void CatmullRomPath::Assign(std::span<const glm::vec3> points) {
    mPoints.assign(points.begin(), points.end());
    // With fewer than two points the table stays empty, which the length queries read as 0.
    mLengths.clear();
    if (mPoints.size() < 2) return;
    const std::size_t segments = mPoints.size() - 1;
    mLengths.reserve(segments * mSamples + 1);
    mLengths.push_back(0.0f);
    glm::vec3 last = mPoints.front();
    for (std::size_t seg = 0; seg < segments; ++seg) {
        for (int j = 1; j <= mSamples; ++j) {
            const glm::vec3 p = SegmentPoint(seg, static_cast<float>(j) / mSamples);
            mLengths.push_back(mLengths.back() + glm::length(p - last));
            last = p;
        }
    }
}

float CatmullRomPath::DistanceAtPoint(std::size_t index) const {
    if (mLengths.empty()) return 0.0f;
    // Point i sits at entry i * mSamples: with 64 samples per segment, point 2 is entry 128. An
    // index past the end gives the full length.
    return mLengths[std::min(index, mPoints.size() - 1) * mSamples];
}

glm::vec3 CatmullRomPath::SegmentPoint(std::size_t segment, float s) const {
    const std::size_t n = mPoints.size();
    if (n == 0) return glm::vec3(0.0f);
    if (n == 1) return mPoints.front();
    segment = std::min(segment, n - 2);
    const glm::vec3& p1 = mPoints[segment];
    const glm::vec3& p2 = mPoints[segment + 1];
    const glm::vec3 p0 = segment > 0 ? mPoints[segment - 1] : 2.0f * p1 - p2;
    const glm::vec3 p3 = segment + 2 < n ? mPoints[segment + 2] : 2.0f * p2 - p1;
    if (s <= 0.0f) return p1;
    if (s >= 1.0f) return p2;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return 0.5f * (2.0f * p1 + (p2 - p0) * s + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s2 +
                      (3.0f * p1 - p0 - 3.0f * p2 + p3) * s3);
}

glm::vec3 CatmullRomPath::Evaluate(float fraction) const {
    if (mPoints.empty()) return glm::vec3(0.0f);
    if (mPoints.size() == 1 || fraction <= 0.0f) return mPoints.front();
    if (fraction >= 1.0f) return mPoints.back();
    const float total = Length();
    if (total <= 0.0f) return mPoints.back();
    const float d = fraction * total;
    // First sample at or beyond d; the wanted point lies between it and the one before.
    const auto it = std::lower_bound(mLengths.begin() + 1, mLengths.end(), d);
    // The search begins at the second entry, so i is at least 1 and i - 1 is a valid index.
    const std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(it - mLengths.begin()), mLengths.size() - 1);
    const float a = mLengths[i - 1];
    const float b = mLengths[i];
    const float within = b > a ? (d - a) / (b - a) : 0.0f;
    // With 64 samples, i = 97 and within = 0.5 give segment 96 / 64 = 1 and s = (32 + 0.5) / 64,
    // about 0.508.
    const std::size_t seg = (i - 1) / mSamples;
    const float s = (static_cast<float>((i - 1) % mSamples) + within) / mSamples;
    return SegmentPoint(seg, s);
}

} // namespace engine
