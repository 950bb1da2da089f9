#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A stretch of text drawn in one colour. Without a colour of its own it takes the
// label's colour.
struct TextRun {
    std::string Text;
    bool HasColor = false;
    glm::vec4 Color{1.0f};
};

// The colour tags of labels: "<color=green>", "<color=#FF0000>", "<color=#FF000080>",
// "<color=\"red\">", closed by "</color>"; tags nest. A tag the parser does not know
// (or a colour it cannot read) stays in the text as written; a "</color>" with nothing
// open is dropped.
class RichText {
public:
    // Runs in reading order, empty runs left out, neighbours of one colour merged.
    static std::vector<TextRun> Parse(std::string_view text);
    // The text without its colour tags.
    static std::string StripTags(std::string_view text);
};

} // namespace engine
