#include "engine/render/ScreenBuilder.h"

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace engine {

void ScreenBuilder::Begin() {
    mGeometry.Clear();
    mOpen = true;
}

void ScreenBuilder::Quad(
    const std::array<glm::vec2, 4>& c, const std::array<glm::vec2, 4>& uv, const glm::vec4& color, const Texture* image) {
    if (!mOpen) return;
    const auto bytes = ColorBytes(color);
    const DynamicVertex v[4] = {{{c[0], 0.0f}, uv[0], bytes, {}, 0.0f, 0.0f}, {{c[1], 0.0f}, uv[1], bytes, {}, 0.0f, 0.0f},
        {{c[2], 0.0f}, uv[2], bytes, {}, 0.0f, 0.0f}, {{c[3], 0.0f}, uv[3], bytes, {}, 0.0f, 0.0f}};
    const DynamicVertex triangles[6] = {v[0], v[1], v[2], v[0], v[2], v[3]};
    mGeometry.Append(image ? image : Texture::White().get(), DynamicMode::Picture, triangles, 6);
}

void ScreenBuilder::Text(
    const Font& font, const TextLayout& layout, const glm::vec2& origin, float outlineWidth, const glm::vec4& outlineColor) {
    if (!mOpen || layout.Glyphs.empty()) return;
    const float outline = std::clamp(outlineWidth * font.DistancePerEm(), 0.0f, 0.45f);
    const auto line = ColorBytes(outlineColor);
    std::vector<DynamicVertex>& v = mScratch;
    v.clear();
    v.reserve(layout.Glyphs.size() * 6);
    for (const GlyphQuad& q : layout.Glyphs) {
        const auto color = ColorBytes(q.Color);
        const DynamicVertex a{{origin + q.Min, 0.0f}, q.UvMin, color, line, outline, 0.0f};
        const DynamicVertex b{{origin.x + q.Max.x, origin.y + q.Min.y, 0.0f}, {q.UvMax.x, q.UvMin.y}, color, line, outline, 0.0f};
        const DynamicVertex c{{origin + q.Max, 0.0f}, q.UvMax, color, line, outline, 0.0f};
        const DynamicVertex d{{origin.x + q.Min.x, origin.y + q.Max.y, 0.0f}, {q.UvMin.x, q.UvMax.y}, color, line, outline, 0.0f};
        v.insert(v.end(), {a, b, c, a, c, d});
    }
    mGeometry.Append(font.Atlas().get(), DynamicMode::Text, v.data(), v.size());
}

void ScreenBuilder::Quads(const Texture& image, ScreenDrawMode mode, const ScreenVertex* corners, std::size_t quadCount) {
    if (!mOpen || quadCount == 0) return;
    std::vector<DynamicVertex>& v = mScratch;
    v.clear();
    v.reserve(quadCount * 6);
    const auto convert = [](const ScreenVertex& s) {
        return DynamicVertex{{s.Position, 0.0f}, s.Uv, ColorBytes(s.Color), ColorBytes(s.OutlineColor), s.Outline, s.Weight};
    };
    for (std::size_t i = 0; i < quadCount; ++i) {
        const ScreenVertex* q = corners + i * 4;
        const DynamicVertex a = convert(q[0]), b = convert(q[1]), c = convert(q[2]), d = convert(q[3]);
        v.insert(v.end(), {a, b, c, a, c, d});
    }
    const DynamicMode dynamic = mode == ScreenDrawMode::Text ? DynamicMode::Text
                                : mode == ScreenDrawMode::Mask ? DynamicMode::Mask
                                                               : DynamicMode::Picture;
    mGeometry.Append(&image, dynamic, v.data(), v.size());
}

} // namespace engine
