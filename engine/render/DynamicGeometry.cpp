/*
 * Collects one frame's vertices in a single array, with ranges that say which stretch uses which
 * texture and mode. Callers either bracket their own vertices with Begin and End and store the
 * range with AddRange, or hand finished vertices to Append, which manages the ranges itself. Quad
 * and Add only add vertices and leave the ranges alone.
 */
#include "engine/render/DynamicGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::array<std::uint8_t, 4> ColorBytes(const glm::vec4& c) {
    // Clamped before rounding so the value fits a byte: 0.5 gives 128, and 1.2 gives 255.
    const auto b = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

void DynamicGeometry::Clear() {
    mVertices.clear();
    mRanges.clear();
}

DynamicRange DynamicGeometry::Begin(const Texture* image, DynamicMode mode) const {
    DynamicRange r;
    r.First = static_cast<int>(mVertices.size());
    r.Image = image;
    r.Mode = mode;
    return r;
}

void DynamicGeometry::End(DynamicRange& range) const { range.Count = static_cast<int>(mVertices.size()) - range.First; }

// Stores a copy, so End must have set the count before this call.
std::size_t DynamicGeometry::AddRange(const DynamicRange& range) {
    mRanges.push_back(range);
    return mRanges.size() - 1;
}

void DynamicGeometry::Append(const Texture* image, DynamicMode mode, const DynamicVertex* first, std::size_t count) {
    if (count == 0) return;
    // The new range must begin before the vertices go in, so that First is their index. Six
    // vertices of image A, six more of A, then six of B give the ranges (0, 12) and (12, 6).
    if (mRanges.empty() || mRanges.back().Image != image || mRanges.back().Mode != mode) mRanges.push_back(Begin(image, mode));
    mVertices.insert(mVertices.end(), first, first + count);
    mRanges.back().Count += static_cast<int>(count);
}

void DynamicGeometry::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
    const glm::vec2& uvMin, const glm::vec2& uvMax, const std::array<std::uint8_t, 4>& color,
    const std::array<std::uint8_t, 4>& outlineColor, float outline) {
    const DynamicVertex va{a, {uvMin.x, uvMin.y}, color, outlineColor, outline, 0.0f};
    const DynamicVertex vb{b, {uvMax.x, uvMin.y}, color, outlineColor, outline, 0.0f};
    const DynamicVertex vc{c, {uvMax.x, uvMax.y}, color, outlineColor, outline, 0.0f};
    const DynamicVertex vd{d, {uvMin.x, uvMax.y}, color, outlineColor, outline, 0.0f};
    // The triangles a b c and a c d share the diagonal and wind the same way.
    mVertices.insert(mVertices.end(), {va, vb, vc, va, vc, vd});
}

void DynamicGeometry::Add(std::initializer_list<DynamicVertex> vertices) {
    mVertices.insert(mVertices.end(), vertices);
}

} // namespace engine
