#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A stretch of text drawn in one style. Without a colour of its own it takes the
// label's colour; without a size of its own, the label's size.
struct TextRun {
    std::string Text;
    bool HasColor = false;
    glm::vec4 Color{1.0f};
    bool Bold = false;      // inside "<b>"
    float Size = 0.0f;      // from "<size=40>", in the label's units; 0: the label's own size
    float SizeScale = 1.0f; // from "<size=150%>" (1.5), times the size above

    // The letters' size in a label of `labelSize`.
    float SizeFor(float labelSize) const { return (Size > 0.0f ? Size : labelSize) * SizeScale; }
};

// Which tags a label reads: world labels colour tags only, UI text also bold and size.
enum class RichTextTags { Color, Styled };

// The tags of labels: "<color=green>", "<color=#FF0000>", "<color=#FF000080>",
// "<color=\"red\">", closed by "</color>"; with RichTextTags::Styled also "<b>...</b>",
// "<size=40>...</size>" and "<size=150%>...</size>" (a percentage of the size around it).
// Tags nest and are matched without regard to case. A tag the parser does not know (or a
// colour or size it cannot read) stays in the text as written; a closing tag with nothing
// open is dropped.
class RichText {
public:
    // Runs in reading order, empty runs left out, neighbours of one style merged.
    static std::vector<TextRun> Parse(std::string_view text, RichTextTags tags = RichTextTags::Color);
    // The same into `runs` (emptied first), whose memory is used again: text laid out
    // every time it changes does not go to the heap for it.
    static void Parse(std::string_view text, RichTextTags tags, std::vector<TextRun>& runs);
    // The text without its tags.
    static std::string StripTags(std::string_view text, RichTextTags tags = RichTextTags::Color);
};

} // namespace engine
