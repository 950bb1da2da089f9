#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITextLayout.h"

namespace engine {

// A text label of the UI, laid out in its rectangle. Rich-text tags: "<color=green>",
// "<color=#RRGGBB>" / "#RRGGBBAA" ... "</color>", "<b>...</b>" (heavier letters),
// "<size=40>...</size>" (canvas units) and "<size=150%>"; tags nest, and a tag the label
// does not know stays in the text as written.
//
// Letters are rasterised for the size they appear on the screen (the font size times the
// canvas scale), so text stays crisp on any window; while its scale is animated the text
// is drawn scaled from the size it rests at. The outline is the dark rim that keeps
// white text readable over the 3D scene.
//
//     auto& text = go.AddComponent<engine::UIText>();
//     text.Text = "LEVEL 7";
//     text.FontSize = 96.0f;
//     text.OutlineWidth = 3.0f;
class UIText : public Graphic {
public:
    std::string Text;
    float FontSize = 56.0f;           // canvas units
    TextAlignment Alignment = TextAlignment::Center;
    TextVerticalAlignment VerticalAlignment = TextVerticalAlignment::Middle;
    float LineSpacing = 1.0f;
    bool Wrap = false;                // wrap at spaces to the rectangle's width
    bool BestFit = false;             // shrink (down to MinFontSize) until the text fits the rectangle
    float MinFontSize = 20.0f;
    bool RichText = true;
    float OutlineWidth = 0.0f;        // canvas units; 0: no outline
    glm::vec4 OutlineColor{0.114f, 0.208f, 0.341f, 1.0f}; // #1D3557
    bool UseIconFont = false;         // draw with the icon font (Text holds IconText(...) characters)
    std::shared_ptr<Font> TextFont;   // null: Font::Default() (or Font::Icons() with UseIconFont)

    UIText() = default;
    explicit UIText(std::string text, float fontSize = 56.0f) : Text(std::move(text)), FontSize(fontSize) {}

    // The font size actually used (smaller than FontSize when BestFit shrank it).
    float ShownFontSize();
    // Width and height of the laid-out text in canvas units.
    glm::vec2 PreferredSize();
    // The text without its tags.
    std::string PlainText() const;
    Font& GetFont() const;
    // The text laid out in its rectangle, in canvas units from the rectangle's bottom-left;
    // redone only when the text, its settings or the rectangle's size changed.
    const UITextLayout& Layout();

    void Draw(UIDrawList& list, float alpha) override;

    // Rasterises the letters of its text at the size it rests at (and, for text with a
    // number in it, every digit at that size).
    void PrepareLetters() override;

private:
    struct LayoutKey {
        std::string Text;
        UITextLayout::Options Options;
        const Font* TextFont = nullptr;
        bool operator==(const LayoutKey&) const = default;
    };
    // A letter's quad for one drawn size: canvas units from the rectangle's bottom-left.
    struct LetterQuad {
        std::size_t Letter = 0; // in the layout
        glm::vec2 Min{0.0f}, Max{0.0f};
        glm::vec2 UvMin{0.0f}, UvMax{0.0f};
        float DistancePerUnit = 0.0f; // atlas distance value per canvas unit
    };
    // Screen pixels per canvas unit without the scale of the element and its parents.
    float RestingPixelsPerUnit() const;

    LayoutKey mKey;
    bool mLaidOut = false;
    std::uint64_t mLayoutVersion = 0;
    UITextLayout mLayout;
    RecycledVector<LetterQuad> mQuads; // from the recycler, like the layout's letters
    float mDrawnPixelsPerUnit = -1.0f; // of the last drawing; -1: never drawn
    struct QuadKey {
        std::uint64_t LayoutVersion = 0;
        float PixelsPerUnit = 0.0f;
        std::uint64_t AtlasGeneration = 0;
        const Font* TextFont = nullptr;
        bool operator==(const QuadKey&) const = default;
    } mQuadKey;
};

} // namespace engine
