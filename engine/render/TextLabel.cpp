#include "engine/render/TextLabel.h"

#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

namespace engine {

Font& TextLabel::GetFont() const { return TextFont ? *TextFont : Font::Default(); }

const TextLayout& TextLabel::Layout() {
    Font& font = GetFont();
    Key key{Text, FontSize, LineSpacing, MaxWidth, Color, Alignment, VerticalAlignment, RichText, &font};
    if (mLaidOut && key == mKey) return mLayout;
    TextLayoutOptions options;
    options.Size = FontSize;
    options.Alignment = Alignment;
    options.VerticalAlignment = VerticalAlignment;
    options.LineSpacing = LineSpacing;
    options.MaxWidth = MaxWidth;
    options.RichText = RichText;
    options.Color = Color;
    mLayout = font.Layout(Text, options);
    mKey = std::move(key);
    mLaidOut = true;
    return mLayout;
}

void TextLabel::OnEnable() { GetScene().GetSystem<Renderer>().Add(*this); }

void TextLabel::OnDisable() {
    if (Renderer* r = GetScene().FindSystem<Renderer>()) r->Remove(*this);
}

} // namespace engine
