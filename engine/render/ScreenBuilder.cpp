#include "engine/render/ScreenBuilder.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/render/Font.h"
#include "engine/input/Screen.h"
#include "engine/render/Texture.h"

namespace engine {

void ScreenBuilder::Begin() {
    mGeometry.Clear();
    mPieces.clear();
    mPieceEnds.clear();
    mPieceStart = 0;
    mOpen = true;
}

void ScreenBuilder::End() {
    if (!mOpen) return;
    mOpen = false;
    mLayer.Enabled = KeepStill;
    mKeptUse = mLayer.Decide(mPieces, Screen::Width(), Screen::Height(), mKeptFlags);
    mKept.Clear();
    mKeptCover.clear();
    if (mKeptUse != OverlayLayer::Use::None) {
        SplitKept();
        OverlayLayer::Cover(mPieces, mKeptFlags, mKeptCover);
        Regroup(mKept, mRegrouped);
    }
    Regroup(mGeometry, mRegrouped);
}

void ScreenBuilder::EndPiece(const Texture* image, DynamicMode mode) {
    if (!KeepStill) return; // no layer to tell them apart for
    const std::vector<DynamicVertex>& vertices = mGeometry.Vertices();
    const std::size_t end = vertices.size();
    if (end == mPieceStart) return;
    // FNV-1a over what is drawn: the vertices, whole words at a time, and the picture.
    std::uint64_t key = 14695981039346656037ull;
    const auto mix = [&key](std::uint64_t word) { key = (key ^ word) * 1099511628211ull; };
    mix(reinterpret_cast<std::uintptr_t>(image));
    mix(image ? image->Version() : 0);
    mix(static_cast<std::uint64_t>(mode));
    glm::vec4 bounds(1e30f, 1e30f, -1e30f, -1e30f);
    for (std::size_t v = mPieceStart; v < end; ++v) {
        const DynamicVertex& vertex = vertices[v];
        std::uint32_t words[sizeof(DynamicVertex) / 4];
        std::memcpy(words, &vertex, sizeof words);
        for (const std::uint32_t w : words) mix(w);
        bounds = {std::min(bounds.x, vertex.Position.x), std::min(bounds.y, vertex.Position.y),
            std::max(bounds.z, vertex.Position.x), std::max(bounds.w, vertex.Position.y)};
    }
    mPieces.push_back({key, bounds});
    mPieceEnds.push_back(end);
    mPieceStart = end;
}

void ScreenBuilder::SplitKept() {
    mLive.Clear();
    const std::vector<DynamicVertex>& vertices = mGeometry.Vertices();
    std::size_t piece = 0;
    for (const DynamicRange& range : mGeometry.Ranges()) {
        auto v = static_cast<std::size_t>(range.First);
        const auto end = static_cast<std::size_t>(range.First + range.Count);
        while (v < end) {
            while (mPieceEnds[piece] <= v) ++piece;
            const std::size_t upTo = std::min(end, mPieceEnds[piece]);
            DynamicGeometry& to = mKeptFlags[piece] ? mKept : mLive;
            to.Append(range.Image, range.Mode, vertices.data() + v, upTo - v);
            v = upTo;
        }
    }
    std::swap(mGeometry, mLive);
}

bool ScreenBuilder::Overlaps(const Group& group, std::size_t range) const {
    const glm::vec4& r = mBounds[range];
    for (int m = group.First; m >= 0; m = mNext[static_cast<std::size_t>(m)]) {
        const glm::vec4& b = mBounds[static_cast<std::size_t>(m)];
        // (Rectangles that only touch count too: the test stays on the safe side.)
        if (r.x <= b.z && b.x <= r.z && r.y <= b.w && b.y <= r.w) return true;
    }
    return false;
}

void ScreenBuilder::Regroup(DynamicGeometry& geometry, DynamicGeometry& scratch) {
    const std::vector<DynamicRange>& ranges = geometry.Ranges();
    const std::vector<DynamicVertex>& vertices = geometry.Vertices();
    if (ranges.size() < 3) return;
    mBounds.resize(ranges.size());
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        glm::vec4 b(1e30f, 1e30f, -1e30f, -1e30f);
        for (int v = ranges[i].First; v < ranges[i].First + ranges[i].Count; ++v) {
            const glm::vec3& p = vertices[static_cast<std::size_t>(v)].Position;
            b = {std::min(b.x, p.x), std::min(b.y, p.y), std::max(b.z, p.x), std::max(b.w, p.y)};
        }
        mBounds[i] = b;
    }
    // Each range joins the latest group of its kind that it can reach going back past
    // groups it does not overlap; else it starts a group.
    mNext.assign(ranges.size(), -1);
    mGroups.clear();
    for (std::size_t r = 0; r < ranges.size(); ++r) {
        Group* target = nullptr;
        for (std::size_t g = mGroups.size(); g-- > 0;) {
            if (mGroups[g].Image == ranges[r].Image && mGroups[g].Mode == ranges[r].Mode) {
                target = &mGroups[g];
                break;
            }
            if (Overlaps(mGroups[g], r)) break;
        }
        if (target) {
            mNext[static_cast<std::size_t>(target->Last)] = static_cast<int>(r);
            target->Last = static_cast<int>(r);
        } else {
            mGroups.push_back({ranges[r].Image, ranges[r].Mode, static_cast<int>(r), static_cast<int>(r)});
        }
    }
    if (mGroups.size() == ranges.size()) return; // nothing joined
    scratch.Clear();
    for (const Group& group : mGroups)
        for (int m = group.First; m >= 0; m = mNext[static_cast<std::size_t>(m)]) {
            const DynamicRange& range = ranges[static_cast<std::size_t>(m)];
            scratch.Append(group.Image, group.Mode, vertices.data() + range.First, static_cast<std::size_t>(range.Count));
        }
    std::swap(geometry, scratch);
}

void ScreenBuilder::Quad(
    const std::array<glm::vec2, 4>& c, const std::array<glm::vec2, 4>& uv, const glm::vec4& color, const Texture* image) {
    if (!mOpen) return;
    const auto bytes = ColorBytes(color);
    const DynamicVertex v[4] = {{{c[0], 0.0f}, uv[0], bytes, {}, 0.0f, 0.0f}, {{c[1], 0.0f}, uv[1], bytes, {}, 0.0f, 0.0f},
        {{c[2], 0.0f}, uv[2], bytes, {}, 0.0f, 0.0f}, {{c[3], 0.0f}, uv[3], bytes, {}, 0.0f, 0.0f}};
    const DynamicVertex triangles[6] = {v[0], v[1], v[2], v[0], v[2], v[3]};
    const Texture* picture = image ? image : Texture::White().get();
    mGeometry.Append(picture, DynamicMode::Picture, triangles, 6);
    EndPiece(picture, DynamicMode::Picture);
}

void ScreenBuilder::Text(
    const Font& font, const TextLayout& layout, const glm::vec2& origin, float outlineWidth, const glm::vec4& outlineColor) {
    if (!mOpen || layout.Glyphs.empty()) return;
    const float outline = std::clamp(outlineWidth * font.DistancePerEm(), 0.0f, 0.45f);
    const auto line = ColorBytes(outlineColor);
    std::vector<DynamicVertex>& v = mScratch;
    v.clear();
    for (const GlyphQuad& q : layout.Glyphs) {
        const auto color = ColorBytes(q.Color);
        const DynamicVertex a{{origin + q.Min, 0.0f}, q.UvMin, color, line, outline, 0.0f};
        const DynamicVertex b{{origin.x + q.Max.x, origin.y + q.Min.y, 0.0f}, {q.UvMax.x, q.UvMin.y}, color, line, outline, 0.0f};
        const DynamicVertex c{{origin + q.Max, 0.0f}, q.UvMax, color, line, outline, 0.0f};
        const DynamicVertex d{{origin.x + q.Min.x, origin.y + q.Max.y, 0.0f}, {q.UvMin.x, q.UvMax.y}, color, line, outline, 0.0f};
        v.insert(v.end(), {a, b, c, a, c, d});
    }
    mGeometry.Append(font.Atlas().get(), DynamicMode::Text, v.data(), v.size());
    EndPiece(font.Atlas().get(), DynamicMode::Text);
}

namespace {

// Whether every texel that a sample anywhere in the quad can read (bilinear or nearest, at
// full resolution) is fully covered: a mask quad that reads only those shows its plain
// colour, and can be drawn without reading the mask at all.
bool ReadsOnlyFullTexels(const Texture& mask, const ScreenVertex* quad) {
    if (mask.Filter == TextureFilter::Trilinear) return false; // smaller levels blend texels
    glm::vec2 lo = quad[0].Uv, hi = quad[0].Uv;
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, quad[i].Uv);
        hi = glm::max(hi, quad[i].Uv);
    }
    const int width = mask.Width(), height = mask.Height();
    // A sample at q texels reads texels floor(q - 0.5) and the next one, by the fraction of
    // q - 0.5; on a texel's centre only that texel (a thousandth of a texel of rounding
    // weighs nothing in eight-bit filtering).
    const auto first = [](float q) { return static_cast<int>(std::floor(q - 0.5f + 1e-3f)); };
    const auto last = [](float q) { return static_cast<int>(std::ceil(q - 0.5f - 1e-3f)); };
    const int x0 = first(lo.x * static_cast<float>(width)), x1 = last(hi.x * static_cast<float>(width));
    const int y0 = first(lo.y * static_cast<float>(height)), y1 = last(hi.y * static_cast<float>(height));
    if (x0 < 0 || y0 < 0 || x1 >= width || y1 >= height) return false;
    const std::vector<std::uint8_t>& pixels = mask.Pixels();
    const std::size_t stride = static_cast<std::size_t>(mask.BytesPerPixel());
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * stride] != 255)
                return false;
    return true;
}

} // namespace

void ScreenBuilder::Quads(const Texture& image, ScreenDrawMode mode, const ScreenVertex* corners, std::size_t quadCount) {
    if (!mOpen || quadCount == 0) return;
    const DynamicMode dynamic = mode == ScreenDrawMode::Text ? DynamicMode::Text
                                : mode == ScreenDrawMode::Mask ? DynamicMode::Mask
                                                               : DynamicMode::Picture;
    const auto convert = [](const ScreenVertex& s) {
        return DynamicVertex{{s.Position, 0.0f}, s.Uv, ColorBytes(s.Color), ColorBytes(s.OutlineColor), s.Outline, s.Weight};
    };
    // In their order, each quad joining the range before it when it can (Append): a mask's
    // quads that read only full texels (the middle of a panel) go as plain colour, which
    // costs a software rasteriser a texture read less per pixel and shows the same.
    for (std::size_t i = 0; i < quadCount; ++i) {
        const ScreenVertex* q = corners + i * 4;
        const DynamicVertex a = convert(q[0]), b = convert(q[1]), c = convert(q[2]), d = convert(q[3]);
        const DynamicVertex triangles[6] = {a, b, c, a, c, d};
        if (mode == ScreenDrawMode::Mask && ReadsOnlyFullTexels(image, q))
            mGeometry.Append(Texture::White().get(), DynamicMode::Picture, triangles, 6);
        else
            mGeometry.Append(&image, dynamic, triangles, 6);
    }
    EndPiece(&image, dynamic);
}

} // namespace engine
