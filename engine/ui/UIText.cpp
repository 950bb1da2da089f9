#include "engine/ui/UIText.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RichText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectFrame.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

Font& UIText::GetFont() const {
    if (TextFont) return *TextFont;
    return UseIconFont ? Font::Icons() : Font::Default();
}

std::string UIText::PlainText() const { return RichText ? engine::RichText::StripTags(Text, RichTextTags::Styled) : Text; }

const UITextLayout& UIText::Layout() {
    Font& font = GetFont();
    LayoutKey key;
    key.Options.FontSize = FontSize;
    key.Options.Alignment = Alignment;
    key.Options.VerticalAlignment = VerticalAlignment;
    key.Options.LineSpacing = LineSpacing;
    key.Options.Wrap = Wrap;
    key.Options.BestFit = BestFit;
    key.Options.MinFontSize = MinFontSize;
    key.Options.RichText = RichText;
    key.Options.Box = GetRectTransform().Size();
    key.TextFont = &font;
    // The text is compared in place and copied only for a new layout: asked every frame.
    if (mLaidOut && mKey.Text == Text && mKey.Options == key.Options && mKey.TextFont == key.TextFont) return mLayout;
    UITextLayout::Build(font, Text, key.Options, mLayout);
    // The key takes over the old key's text, so that it keeps its memory from one layout
    // to the next.
    key.Text = std::move(mKey.Text);
    key.Text.assign(Text);
    mKey = std::move(key);
    mLaidOut = true;
    ++mLayoutVersion;
    return mLayout;
}

float UIText::RestingPixelsPerUnit() const {
    const Canvas* canvas = GetRectTransform().RootCanvas();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

float UIText::ShownFontSize() { return Layout().FontSize; }

glm::vec2 UIText::PreferredSize() { return Layout().Size(); }

void UIText::PrepareLetters() {
    if (Text.empty()) return;
    const UITextLayout& layout = Layout();
    Font& font = GetFont();
    const bool number = std::any_of(layout.Letters.begin(), layout.Letters.end(),
        [](const UITextLayout::Letter& l) { return l.Code >= U'0' && l.Code <= U'9'; });
    // At the canvas's scale alone, and at the scale the element and its parents have now
    // (a button kept a little smaller rests at that; a panel waiting to pop in from
    // nothing has none).
    const RectFrame frame = RectFrame::Of(GetRectTransform());
    const float resting = RestingPixelsPerUnit();
    const float now = std::max(frame.PixelsPerUnit.x, frame.PixelsPerUnit.y);
    for (const float perUnit : {resting, now}) {
        if (perUnit <= 0.0f) continue; // (the same size twice is looked up, not made, the second time)
        int lastSize = 0;
        for (const UITextLayout::Letter& l : layout.Letters) {
            if (l.Code == U' ' || l.Size <= 0.0f) continue;
            const int pixels = Font::SizedPixels(l.Size * perUnit);
            font.Sized(l.Code, pixels);
            // Counts and prices change while they show.
            if (number && pixels != lastSize)
                for (char32_t digit = U'0'; digit <= U'9'; ++digit) font.Sized(digit, pixels);
            lastSize = pixels;
        }
    }
}

void UIText::Draw(UIDrawList& list, float alpha) {
    if (Text.empty()) return;
    const glm::vec4 tint = TintColor;
    const float fade = Color.a * tint.a * alpha;
    if (fade <= 0.0f) return;
    const UITextLayout& layout = Layout();
    if (layout.Letters.empty()) return;
    Font& font = GetFont();
    const RectFrame frame = RectFrame::Of(GetRectTransform());
    // Letters are rasterised for the pixels they cover: the font size times the canvas
    // scale times the scale of the element and its parents. While that scale moves from
    // frame to frame (a pop, a pulse, a pressed button) the letters come from the size
    // without it, the one the text rests at, drawn scaled: a tween never rasterises the
    // sizes it passes through. Text that keeps its size is drawn from its exact size.
    // The first frame counts as moving when the scale is not the resting one: a panel
    // popping in shows first at the start of its tween.
    const float pixelsPerUnit = std::max(frame.PixelsPerUnit.x, frame.PixelsPerUnit.y);
    const bool first = mDrawnPixelsPerUnit < 0.0f;
    // (The resting scale is looked up only when it may be needed.)
    const float resting = first || pixelsPerUnit != mDrawnPixelsPerUnit ? RestingPixelsPerUnit() : pixelsPerUnit;
    const bool moving = pixelsPerUnit != (first ? resting : mDrawnPixelsPerUnit);
    mDrawnPixelsPerUnit = pixelsPerUnit;
    if (pixelsPerUnit <= 0.0f) return;
    const float rasterPerUnit = moving ? resting : pixelsPerUnit;

    const std::shared_ptr<Texture>& atlas = font.SizedAtlas();
    const QuadKey quadKey{mLayoutVersion, rasterPerUnit, font.SizedAtlasGeneration(), &font};
    if (!(quadKey == mQuadKey)) {
        bool standIn = false;
        mQuads.clear();
        for (std::size_t i = 0; i < layout.Letters.size(); ++i) {
            const UITextLayout::Letter& l = layout.Letters[i];
            if (l.Code == U' ' || l.Size <= 0.0f) continue;
            const SizedGlyph g = font.Sized(l.Code, Font::SizedPixels(l.Size * rasterPerUnit));
            if (!g.Visible) continue;
            standIn = standIn || g.StandIn;
            mQuads.push_back({i, l.Pen + g.Min * l.Size, l.Pen + g.Max * l.Size, g.UvMin, g.UvMax, g.DistancePerEm / l.Size});
        }
        // The generation may have moved on while letters were added (never within a frame
        // of the UI renderer, which compacts atlases before drawing). Letters standing in
        // for ones not made yet are looked up again next frame.
        mQuadKey = standIn ? QuadKey{} : QuadKey{mLayoutVersion, rasterPerUnit, font.SizedAtlasGeneration(), &font};
    }
    if (mQuads.empty()) return;

    // Upright text snaps each letter to whole pixels, so that letters rasterised at their
    // drawn size land texel on pixel.
    const bool upright = std::abs(frame.AxisX.x - 1.0f) < 1e-4f && std::abs(frame.AxisY.y - 1.0f) < 1e-4f;
    const glm::vec4 plain = Color * tint;
    glm::vec4 outlineColor = OutlineColor;
    outlineColor.a *= fade;
    for (const LetterQuad& q : mQuads) {
        const UITextLayout::Letter& l = layout.Letters[q.Letter];
        glm::vec4 color = l.HasColor ? glm::vec4(glm::vec3(l.Color) * glm::vec3(tint), l.Color.a * Color.a * tint.a) : plain;
        color.a *= alpha;
        ScreenVertex style;
        style.Color = color;
        style.Weight = l.Bold ? UITextLayout::BoldWeight * l.Size * q.DistancePerUnit : 0.0f;
        if (OutlineWidth > 0.0f) {
            style.Outline = std::clamp(OutlineWidth * q.DistancePerUnit, 0.0f, std::max(0.45f - style.Weight, 0.0f));
            style.OutlineColor = outlineColor;
        }
        glm::vec2 shift(0.0f);
        if (upright) {
            const glm::vec2 pen = frame.ToScreen(frame.FromUnits(l.Pen));
            shift = glm::round(pen) - pen;
        }
        const glm::vec2 a = frame.FromUnits(q.Min), b = frame.FromUnits(q.Max);
        UIDrawList::Quad quad;
        quad.fill(style);
        quad[0].Position = frame.ToScreen(a) + shift;
        quad[1].Position = frame.ToScreen({b.x, a.y}) + shift;
        quad[2].Position = frame.ToScreen(b) + shift;
        quad[3].Position = frame.ToScreen({a.x, b.y}) + shift;
        quad[0].Uv = q.UvMin;
        quad[1].Uv = {q.UvMax.x, q.UvMin.y};
        quad[2].Uv = q.UvMax;
        quad[3].Uv = {q.UvMin.x, q.UvMax.y};
        list.Add(*atlas, ScreenDrawMode::Text, quad);
    }
}

} // namespace engine
