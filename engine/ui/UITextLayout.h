#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Font.h"

namespace engine {

// Text laid out in a UI rectangle, in canvas units, the same on every window: which
// letter goes where, at what size and in which style. Drawing turns each letter into a
// quad of the font's sized atlas (UIText::Draw).
class UITextLayout {
public:
    struct Options {
        float FontSize = 56.0f; // canvas units
        TextAlignment Alignment = TextAlignment::Center;
        TextVerticalAlignment VerticalAlignment = TextVerticalAlignment::Middle;
        float LineSpacing = 1.0f;
        bool Wrap = false;       // wrap at spaces to the box's width
        bool BestFit = false;    // shrink down to MinFontSize until the text fits the box
        float MinFontSize = 20.0f;
        bool RichText = true;    // read <color>, <b> and <size> tags
        glm::vec2 Box{0.0f};     // the rectangle's size, canvas units
        bool operator==(const Options&) const = default;
    };

    struct Letter {
        char32_t Code = 0;
        glm::vec2 Pen{0.0f};  // on the baseline, from the box's bottom-left corner
        float Size = 0.0f;    // em size, canvas units
        bool Bold = false;
        bool HasColor = false; // a colour tag's colour (else the label's)
        glm::vec4 Color{1.0f};
    };

    // How far bold letters' edges move out, in ems; their advance grows by twice that.
    static constexpr float BoldWeight = 0.025f;

    RecycledVector<Letter> Letters; // letters with ink and spaces alike, in reading order (a text that grows in play does not go to the heap)
    glm::vec2 Min{0.0f};         // the text block (the font's line boxes), box coordinates
    glm::vec2 Max{0.0f};
    int LineCount = 0;
    float FontSize = 0.0f;       // the size used: FontSize, or smaller when best fit shrank it

    glm::vec2 Size() const { return Max - Min; }
    // True when the block lies within a box of `box` (a hair of slack for rounding).
    bool FitsIn(const glm::vec2& box) const;

    static UITextLayout Build(Font& font, std::string_view text, const Options& options);
    // The layout at one font size, without best fit.
    static UITextLayout AtSize(Font& font, std::string_view text, const Options& options, float fontSize);
    // The same into `out`, whose memory is used again: a text laid out again whenever it
    // changes (a counter) does not go to the heap once it has had its longest text.
    static void Build(Font& font, std::string_view text, const Options& options, UITextLayout& out);
    static void AtSize(Font& font, std::string_view text, const Options& options, float fontSize, UITextLayout& out);
};

} // namespace engine
