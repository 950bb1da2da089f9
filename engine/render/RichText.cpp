/*
 * Splits text with inline colour, bold and size tags into runs of one style, in a single pass from
 * left to right. Text between tags is appended in the style the open tags give, and each accepted
 * tag then changes that style for what follows. A tag that is not accepted stays in the text as
 * written. A closing tag with nothing open is dropped, and a tag left open lasts to the end of the
 * text.
 */
#include "engine/render/RichText.h"

#include <charconv>

#include "engine/render/Color.h"

namespace engine {

namespace {

// Only `text` is lowered, and only its ASCII letters, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char a = text[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (a != prefix[i]) return false;
    }
    return true;
}

bool EqualsNoCase(std::string_view text, std::string_view word) {
    return text.size() == word.size() && StartsWithNoCase(text, word);
}

// A size tag's value: "40" (absolute) or "150%" (relative). False for anything else.
bool ParseSize(std::string_view value, float& size, bool& percent) {
    // Quotes come off only as a pair around the whole value, so "150%" in quotes reads the same as
    // without them.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    percent = !value.empty() && value.back() == '%';
    if (percent) value.remove_suffix(1);
    if (value.empty()) return false;
    const char* end = value.data() + value.size();
    const auto [ptr, ec] = std::from_chars(value.data(), end, size);
    // The number must use up the whole value, so 40px fails. The range test also turns away zero,
    // negatives, infinity and NaN, which from_chars can produce.
    return ec == std::errc() && ptr == end && size > 0.0f && size < 1e6f;
}

// The style in force at a point of the text.
struct Style {
    bool HasColor = false;
    glm::vec4 Color{1.0f};
    bool Bold = false;
    float Size = 0.0f;
    float SizeScale = 1.0f;
};

// Each level holds the full result of the size tags open at that point, so closing one is a plain
// pop. Size 0 means that no absolute size is in force.
struct SizeLevel {
    float Size;
    float Scale;
};

// The open tags' colours and sizes, kept between parses (one set per thread).
struct TagStacks {
    std::vector<glm::vec4> Colors;
    std::vector<SizeLevel> Sizes;
};

class Parser {
public:
    Parser(std::vector<TextRun>& runs, TagStacks& stacks) : Runs(runs), Colors(stacks.Colors), Sizes(stacks.Sizes) {
        // The caller's old runs are destroyed here, before any text is read, so the parsed text
        // must not point into their strings.
        Runs.clear();
        Colors.clear();
        Sizes.clear();
    }

    std::vector<TextRun>& Runs;
    std::vector<glm::vec4>& Colors;
    int BoldDepth = 0;
    std::vector<SizeLevel>& Sizes;

    Style Current() const {
        Style s;
        s.HasColor = !Colors.empty();
        if (s.HasColor) s.Color = Colors.back();
        s.Bold = BoldDepth > 0;
        if (!Sizes.empty()) {
            s.Size = Sizes.back().Size;
            s.SizeScale = Sizes.back().Scale;
        }
        return s;
    }

    void Append(std::string_view text) {
        if (text.empty()) return;
        const Style s = Current();
        if (!Runs.empty()) {
            TextRun& last = Runs.back();
            // Equal neighbours are joined, so a run ends only where the style really changes:
            // "a<b></b>c" gives the single run "ac". Colours count only when both have one.
            if (last.HasColor == s.HasColor && (!s.HasColor || last.Color == s.Color) && last.Bold == s.Bold &&
                last.Size == s.Size && last.SizeScale == s.SizeScale) {
                last.Text.append(text);
                return;
            }
        }
        Runs.push_back({std::string(text), s.HasColor, s.Color, s.Bold, s.Size, s.SizeScale});
    }

    // Applies a tag (the text between '<' and '>'); false when it is not one to read.
    bool Apply(std::string_view tag, RichTextTags tags) {
        if (StartsWithNoCase(tag, "color=")) {
            std::string_view value = tag.substr(6);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
            glm::vec4 color;
            if (!Color::TryParse(value, color)) return false;
            Colors.push_back(color);
            return true;
        }
        if (EqualsNoCase(tag, "/color")) {
            if (!Colors.empty()) Colors.pop_back();
            return true;
        }
        // Without Styled only the colour tags are read; bold and size tags stay visible as text.
        if (tags != RichTextTags::Styled) return false;
        if (EqualsNoCase(tag, "b")) {
            ++BoldDepth;
            return true;
        }
        if (EqualsNoCase(tag, "/b")) {
            if (BoldDepth > 0) --BoldDepth;
            return true;
        }
        if (StartsWithNoCase(tag, "size=")) {
            float value = 0.0f;
            bool percent = false;
            if (!ParseSize(tag.substr(5), value, percent)) return false;
            // A percentage multiplies the enclosing scale, while an absolute size starts again at
            // scale 1. Inside size=40, 150% gives 40 at 1.5, and 50% within that gives 40 at 0.75.
            SizeLevel level = Sizes.empty() ? SizeLevel{0.0f, 1.0f} : Sizes.back();
            if (percent)
                level.Scale *= value / 100.0f;
            else
                level = {value, 1.0f};
            Sizes.push_back(level);
            return true;
        }
        if (EqualsNoCase(tag, "/size")) {
            if (!Sizes.empty()) Sizes.pop_back();
            return true;
        }
        return false;
    }
};

} // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, RichTextTags tags) {
    std::vector<TextRun> runs;
    Parse(text, tags, runs);
    return runs;
}

void RichText::Parse(std::string_view text, RichTextTags tags, std::vector<TextRun>& runs) {
    // One set per thread lets parses run in parallel without a lock; the Parser empties it before
    // use.
    thread_local TagStacks stacks;
    Parser parser(runs, stacks);
    std::size_t plainStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::size_t close = text.find('>', i);
        // With no '>' left there can be no more tags, so the rest goes out as text after the loop.
        if (close == std::string_view::npos) break;
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        // The text before the tag keeps the style before it.
        parser.Append(text.substr(plainStart, i - plainStart));
        // The text up to here has been appended. Starting again at the '<' keeps it for the next
        // append if the tag is refused.
        plainStart = i;
        if (parser.Apply(tag, tags)) {
            i = close + 1;
            plainStart = i;
        } else {
            // Moving on by one character, not past the '>', still finds a tag that begins inside
            // the refused one: in "1 < 2 <b>x</b>" the first '<' pairs with the '>' of <b>, is
            // refused, and <b> is then read by itself.
            ++i; // not a tag of ours: the '<' is text
        }
    }
    parser.Append(text.substr(plainStart));
}

// Removes just the tags that Parse accepts under the same `tags`, so refused ones remain in the
// result.
std::string RichText::StripTags(std::string_view text, RichTextTags tags) {
    std::string out;
    for (const TextRun& run : Parse(text, tags)) out += run.Text;
    return out;
}

} // namespace engine
