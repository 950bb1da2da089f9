#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/render/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FillRegion.h"
#include "engine/ui/RectFrame.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

namespace {

// A call of a function of a point, through a callable that outlives the call (a lambda
// of the caller); unlike std::function it never goes to the heap, so drawing the UI
// allocates nothing, whatever the lambda captures.
template <class Result>
class PointFunction {
public:
    template <class F>
    PointFunction(const F& f) // from any callable, as std::function
        : mObject(&f), mCall([](const void* object, const glm::vec2& p) -> Result { return (*static_cast<const F*>(object))(p); }) {}
    Result operator()(const glm::vec2& p) const { return mCall(mObject, p); }

private:
    const void* mObject;
    Result (*mCall)(const void*, const glm::vec2&);
};

// How a layer's corners get their atlas uvs and colours from their place in own pixels.
using UvAt = PointFunction<glm::vec2>;
using ColorAt = PointFunction<glm::vec4>;

// One side of a nine-sliced tile: where the slices lie along it (own pixels) and how far
// into the tile's quarter (texels from its outer side) each point is.
struct SliceAxis {
    float Begin = 0.0f; // the outer edge (the rectangle grown by the fringe)
    float Length = 0.0f;
    float Corner = 0.0f; // length of each end slice
    float Depth = 0.0f;  // texels the end slice spans

    float Cut(int i) const { return i == 0 ? Begin : i == 1 ? Begin + Corner : i == 2 ? Begin + Length - Corner : Begin + Length; }
    float TexelAt(float p) const {
        const float e = p - Begin;
        if (e <= Corner) return e * Depth / Corner;
        if (e >= Length - Corner) return std::max(Length - e, 0.0f) * Depth / Corner;
        return Depth;
    }

    // A side of `size` own pixels drawn with `tile`: the ends keep the tile's pixels 1:1
    // and the middle repeats its middle texel.
    static SliceAxis Straight(float size, const SpriteTile& tile) {
        SliceAxis a;
        const float pad = static_cast<float>(tile.Pad);
        a.Begin = -pad;
        a.Length = size + 2.0f * pad;
        a.Corner = std::min(static_cast<float>(tile.Inner) + 0.5f, a.Length * 0.5f);
        a.Depth = a.Corner;
        return a;
    }
    // A side of an ellipse: the quarter circle stretched to half the side, fringe and all.
    static SliceAxis Stretched(float size, const SpriteTile& tile) {
        SliceAxis a;
        const float r = std::max(static_cast<float>(tile.Radius), 0.5f);
        const float k = size * 0.5f / r;
        const float pad = static_cast<float>(tile.Pad) * k;
        a.Begin = -pad;
        a.Length = size + 2.0f * pad;
        a.Corner = a.Length * 0.5f;
        a.Depth = static_cast<float>(tile.Pad) + r;
        return a;
    }
};

// Emits a convex polygon (own pixels) as quads, a fan around its first corner.
void EmitPolygon(UIDrawList& list, const Texture& texture, ScreenDrawMode mode, const RectFrame& frame,
    const glm::vec2& shift, const ConvexPolygon& polygon, const UvAt& uvAt, const ColorAt& colorAt, const ScreenVertex& style) {
    const auto corner = [&](int i) {
        const glm::vec2 p = polygon.Points[static_cast<std::size_t>(i)];
        ScreenVertex v = style;
        v.Position = frame.ToScreen(p) + shift;
        v.Uv = uvAt(p);
        v.Color = colorAt(p);
        return v;
    };
    const ScreenVertex first = corner(0);
    for (int i = 1; i + 1 < polygon.Count; i += 2) {
        const ScreenVertex b = corner(i), c = corner(i + 1);
        const ScreenVertex d = i + 2 < polygon.Count ? corner(i + 2) : c;
        list.Add(texture, mode, {first, b, c, d});
    }
}

void EmitClipped(UIDrawList& list, const Texture& texture, ScreenDrawMode mode, const RectFrame& frame,
    const glm::vec2& shift, const FillRegion& region, const ConvexPolygon& polygon, const UvAt& uvAt,
    const ColorAt& colorAt, const ScreenVertex& style = {}) {
    static thread_local std::vector<ConvexPolygon> pieces;
    pieces.clear();
    region.Clip(polygon, pieces);
    for (const ConvexPolygon& piece : pieces) EmitPolygon(list, texture, mode, frame, shift, piece, uvAt, colorAt, style);
}

// A nine-sliced layer of the sprite atlas over the rectangle.
void AddTileLayer(UIDrawList& list, const SpriteTile& tile, bool ellipse, const RectFrame& frame, const glm::vec2& shift,
    const FillRegion& region, const ColorAt& colorAt) {
    if (!tile.Ok) return;
    const Texture& texture = *list.Sprites().AtlasTexture();
    const SliceAxis ax = ellipse ? SliceAxis::Stretched(frame.Size.x, tile) : SliceAxis::Straight(frame.Size.x, tile);
    const SliceAxis ay = ellipse ? SliceAxis::Stretched(frame.Size.y, tile) : SliceAxis::Straight(frame.Size.y, tile);
    const auto tileUv = [&](const glm::vec2& p) { return tile.Uv({ax.TexelAt(p.x), ay.TexelAt(p.y)}); };
    const UvAt uvAt = tileUv;
    // Each side cut in five: the outer part of its end slice, the rest of that slice (on a
    // straight side, past where the side's profile has become the middle texel: a pixel
    // there reads only middle texels), the middle, and the same at the far end.
    const auto cuts = [&](const SliceAxis& a, bool straight) {
        const float flat = static_cast<float>(tile.Flat) + 0.5f;
        const float edge = straight && a.Corner > flat ? flat : a.Corner;
        return std::array<float, 6>{a.Begin, a.Begin + edge, a.Cut(1), a.Cut(2), a.Begin + a.Length - edge, a.Cut(3)};
    };
    const std::array<float, 6> xs = cuts(ax, !ellipse), ys = cuts(ay, !ellipse);
    const auto cell = [&](int i, int j) {
        const float x0 = xs[static_cast<std::size_t>(i)], x1 = xs[static_cast<std::size_t>(i) + 1];
        const float y0 = ys[static_cast<std::size_t>(j)], y1 = ys[static_cast<std::size_t>(j) + 1];
        if (x1 - x0 < 1e-4f || y1 - y0 < 1e-4f) return;
        EmitClipped(list, texture, ScreenDrawMode::Mask, frame, shift, region, ConvexPolygon::Box({x0, y0}, {x1, y1}),
            uvAt, colorAt);
    };
    // The cells that show the middle texel all over: the middle and the inner parts of the
    // sides. Where that texel is empty (the inside of a rim) they would paint nothing, pixel
    // by pixel; where it is full the overlay draws them as the plain colour, without reading
    // the atlas (the bulk of a panel's pixels). They go first, so that a layer makes at most
    // two runs: the cells do not overlap, so their order does not change a pixel.
    const auto plain = [](int i, int j) { return (i == 2 && j >= 1 && j <= 3) || (j == 2 && i >= 1 && i <= 3); };
    if (tile.Middle != 0)
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 5; ++i)
                if (plain(i, j)) cell(i, j);
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i)
            if (!plain(i, j)) cell(i, j);
}

// An icon's letter in the icon font, with its ink's size in ems.
struct IconLetter {
    char32_t Code = 0;
    GlyphMetrics Metrics;
    glm::vec2 Ink{0.0f};
};

// None when the font is missing or has no ink for the icon.
std::optional<IconLetter> IconLetterOf(Icon icon, Font& font) {
    IconLetter letter;
    letter.Code = IconCode(icon);
    if (letter.Code == 0 || !font.Ok()) return std::nullopt;
    letter.Metrics = font.Metrics(letter.Code);
    letter.Ink = letter.Metrics.InkMax - letter.Metrics.InkMin;
    if (letter.Ink.x <= 0.0f || letter.Ink.y <= 0.0f) return std::nullopt;
    return letter;
}

glm::vec4 WithAlpha(glm::vec4 c, float alpha) {
    c.a *= alpha;
    return c;
}

} // namespace

float Image::RestingPixelsPerUnit() const {
    const Canvas* canvas = GetRectTransform().RootCanvas();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

float Image::IconRasterEm(float em, const glm::vec2& pixelsPerUnit) {
    const float perUnit = std::max(pixelsPerUnit.x, pixelsPerUnit.y);
    const bool first = mDrawnPixelsPerUnit < 0.0f;
    // (The resting scale is looked up only when it may be needed.)
    const float resting = first || perUnit != mDrawnPixelsPerUnit ? RestingPixelsPerUnit() : perUnit;
    const bool moving = perUnit != (first ? resting : mDrawnPixelsPerUnit);
    mDrawnPixelsPerUnit = perUnit;
    return moving && perUnit > 0.0f ? em * resting / perUnit : em;
}

void Image::PrepareLetters() {
    if (Sprite.Shape != SpriteShape::Icon) return;
    Font& font = Font::Icons();
    const std::optional<IconLetter> letter = IconLetterOf(Sprite.Icon, font);
    if (!letter) return;
    const glm::vec2 ink = letter->Ink;
    const char32_t code = letter->Code;
    // As Draw fits the ink into the rectangle: at the canvas's scale alone, and at the
    // scale the image and its parents have now (see UIText::PrepareLetters).
    const glm::vec2 resting = GetRectTransform().Size() * RestingPixelsPerUnit();
    const glm::vec2 now = RectFrame::Of(GetRectTransform()).Size;
    for (const glm::vec2& size : {resting, now}) {
        const float em = std::min(size.x / ink.x, size.y / ink.y);
        if (em > 0.0f) font.Sized(code, Font::SizedPixels(em));
    }
}

void Image::Draw(UIDrawList& list, float alpha) {
    const RectFrame frame = RectFrame::Of(GetRectTransform());
    if (frame.Size.x <= 0.0f || frame.Size.y <= 0.0f) return;
    const FillRegion region = Type == ImageType::Filled
                                  ? FillRegion::For(FillMethod, FillOrigin, FillClockwise, std::clamp(FillAmount, 0.0f, 1.0f), frame.Size)
                                  : FillRegion::All();
    if (region.IsEmpty()) return;

    // Fill, rim and shadow fade and tint with the image.
    const float fade = Color.a * TintColor.a * alpha;
    if (fade <= 0.0f) return;
    const engine::Sprite& s = Sprite;
    const glm::vec4 color = WithAlpha(DrawColor(), alpha);
    const glm::vec4 borderColor = WithAlpha(s.BorderColor * glm::vec4(glm::vec3(TintColor), 1.0f), fade);
    const glm::vec4 shadowColor = WithAlpha(s.ShadowColor, fade);
    const float unit = std::min(frame.PixelsPerUnit.x, frame.PixelsPerUnit.y); // pixels per canvas unit
    const float half = std::min(frame.Size.x, frame.Size.y) * 0.5f;
    const glm::vec2 shadowShift(0.0f, -s.ShadowOffset * frame.PixelsPerUnit.y); // straight down the screen
    const float border = std::min(std::max(s.BorderWidth, 0.0f) * unit, half);

    const auto fillAt = [&](const glm::vec2& p) {
        if (!s.Gradient) return color;
        const float t = std::clamp(p.y / frame.Size.y, 0.0f, 1.0f);
        return color * glm::mix(s.GradientBottom, s.GradientTop, t);
    };
    const ColorAt fillColor = fillAt;

    if (s.Shape == SpriteShape::Icon) {
        Font& font = Font::Icons();
        const std::optional<IconLetter> letter = IconLetterOf(s.Icon, font);
        if (!letter) return;
        const char32_t code = letter->Code;
        const GlyphMetrics& m = letter->Metrics;
        const glm::vec2 ink = letter->Ink;
        // The glyph's ink fitted into the rectangle, centred.
        const float em = std::min(frame.Size.x / ink.x, frame.Size.y / ink.y);
        const SizedGlyph g = font.Sized(code, Font::SizedPixels(IconRasterEm(em, frame.PixelsPerUnit)));
        if (!g.Visible) return;
        const glm::vec2 pen = frame.Size * 0.5f - (m.InkMin + m.InkMax) * 0.5f * em;
        const glm::vec2 min = pen + g.Min * em, max = pen + g.Max * em;
        const auto glyphUv = [&](const glm::vec2& p) { return g.UvMin + (p - min) / (max - min) * (g.UvMax - g.UvMin); };
        const UvAt uvAt = glyphUv;
        const Texture& texture = *font.SizedAtlas();
        ScreenVertex style;
        if (border > 0.0f) {
            style.Outline = std::clamp(border / em * g.DistancePerEm, 0.0f, 0.45f);
            style.OutlineColor = borderColor;
        }
        const ConvexPolygon quad = ConvexPolygon::Box(min, max);
        if (s.ShadowOffset > 0.0f && shadowColor.a > 0.0f) {
            ScreenVertex shadow = style;
            shadow.OutlineColor = shadowColor;
            EmitClipped(list, texture, ScreenDrawMode::Text, frame, shadowShift, region, quad, uvAt,
                [&](const glm::vec2&) { return shadowColor; }, shadow);
        }
        EmitClipped(list, texture, ScreenDrawMode::Text, frame, glm::vec2(0.0f), region, quad, uvAt, fillColor, style);
        return;
    }

    float radius = 0.0f;
    bool ellipse = false;
    switch (s.Shape) {
    case SpriteShape::Rect: break;
    case SpriteShape::RoundedRect: radius = std::min(std::max(s.CornerRadius, 0.0f) * unit, half); break;
    case SpriteShape::Pill: radius = half; break;
    case SpriteShape::Circle:
        radius = half;
        ellipse = true;
        break;
    case SpriteShape::Icon: break;
    }

    SpriteAtlas& atlas = list.Sprites();
    if (s.ShadowOffset > 0.0f && shadowColor.a > 0.0f) {
        const SpriteTile& tile = atlas.Tile(radius, 0.0f, std::max(s.ShadowSoftness, 0.0f) * unit);
        AddTileLayer(list, tile, ellipse, frame, shadowShift, region, [&](const glm::vec2&) { return shadowColor; });
    }
    // The fill under the whole shape, the rim over it: a see-through fill does not show a
    // border beneath it, a see-through rim shows the fill.
    AddTileLayer(list, atlas.Tile(radius), ellipse, frame, glm::vec2(0.0f), region, fillColor);
    if (border > 0.0f && borderColor.a > 0.0f) {
        AddTileLayer(list, atlas.Tile(radius, border), ellipse, frame, glm::vec2(0.0f), region,
            [&](const glm::vec2&) { return borderColor; });
    }
}

} // namespace engine
