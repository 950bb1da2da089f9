#include "engine/render/TextLabel.h"

#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

namespace engine {

Font& TextLabel::GetFont() const { return TextFont ? *TextFont : Font::Default(); }

const TextLayout& TextLabel::Layout() {
    Font& font = GetFont();
    // Compared in place: asked every frame for every label, so nothing is copied to ask.
    if (mLaidOut && mKey.Text == Text && mKey.FontSize == FontSize && mKey.LineSpacing == LineSpacing &&
        mKey.MaxWidth == MaxWidth && mKey.Alignment == Alignment && mKey.VerticalAlignment == VerticalAlignment &&
        mKey.RichText == RichText && mKey.TextFont == &font) {
        // A fading or flashing label changes only its colour: without colour tags every
        // letter has the label's colour, so the letters are recoloured where they lie.
        if (mKey.Color != Color && (!RichText || Text.find('<') == std::string::npos)) {
            for (GlyphQuad& glyph : mLayout.Glyphs) glyph.Color = Color;
            mKey.Color = Color;
        }
        if (mKey.Color == Color) return mLayout;
    }
    // The key takes over the old key's text, so that it keeps its memory from one layout
    // to the next.
    Key key{std::move(mKey.Text), FontSize, LineSpacing, MaxWidth, Color, Alignment, VerticalAlignment, RichText, &font};
    key.Text.assign(Text);
    TextLayoutOptions options;
    options.Size = FontSize;
    options.Alignment = Alignment;
    options.VerticalAlignment = VerticalAlignment;
    options.LineSpacing = LineSpacing;
    options.MaxWidth = MaxWidth;
    options.RichText = RichText;
    options.Color = Color;
    font.Layout(Text, options, mLayout);
    mKey = std::move(key);
    mLaidOut = true;
    return mLayout;
}

void TextLabel::OnEnable() { GetScene().GetSystem<Renderer>().Add(*this); }

void TextLabel::OnDisable() {
    if (Renderer* r = GetScene().FindSystem<Renderer>()) r->Remove(*this);
}

} // namespace engine
