/*
 * Turns a string into positioned letters inside a box. AtSize does one pass at a given font size:
 * styled letters with their advances, then lines, then baselines, then pens and bounds. Build runs
 * it at the full size and, for best fit, searches for a smaller size by repeating the pass. The
 * working lists live in per-thread scratch that a pass refills, so nothing in them may be relied
 * on after the next one.
 */
#include "engine/ui/UITextLayout.h"

#include <algorithm>
#include <string>

#include "engine/render/RichText.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {

struct Styled {
    char32_t Code;
    float Size;
    bool Bold;
    bool HasColor;
    glm::vec4 Color;
    float Advance;
};

struct Line {
    std::size_t Begin = 0, End = 0; // letters [Begin, End)
    float Width = 0.0f;
    float Size = 0.0f; // the largest letter size on the line
};

// What a layout works with, kept between layouts (one set per thread).
struct Scratch {
    std::vector<TextRun> Runs;
    std::vector<Styled> Letters;
    std::vector<Line> Lines;
    std::vector<float> Baselines;
    UITextLayout Trial; // best fit's tries
};

Scratch& TheScratch() {
    thread_local Scratch scratch;
    return scratch;
}

} // namespace

bool UITextLayout::FitsIn(const glm::vec2& box) const {
    const glm::vec2 size = Size();
    // The slack absorbs rounding, so text that exactly fills the box still counts as fitting.
    return size.x <= box.x + 1e-3f && size.y <= box.y + 1e-3f;
}

UITextLayout UITextLayout::AtSize(Font& font, std::string_view text, const Options& o, float fontSize) {
    UITextLayout layout;
    AtSize(font, text, o, fontSize, layout);
    return layout;
}

void UITextLayout::AtSize(Font& font, std::string_view text, const Options& o, float fontSize, UITextLayout& layout) {
    layout.Letters.clear();
    layout.Min = layout.Max = glm::vec2(0.0f);
    layout.LineCount = 0;
    layout.FontSize = fontSize;
    if (!font.Ok()) return;
    Scratch& scratch = TheScratch();

    // Letters with their styles; tagged sizes shrink with the label under best fit.
    const float shrink = o.FontSize > 0.0f ? fontSize / o.FontSize : 1.0f;
    std::vector<Styled>& letters = scratch.Letters;
    letters.clear();
    const auto add = [&](std::string_view s, float size, bool bold, bool hasColor, const glm::vec4& color) {
        ForEachUtf8Code(s, [&](char32_t c) {
            float advance = c == U'\n' ? 0.0f : font.Metrics(c).Advance * size;
            // The extra width is split evenly: the pen later moves in by one BoldWeight share,
            // which leaves the other after the letter.
            if (bold && c != U'\n') advance += 2.0f * BoldWeight * size;
            letters.push_back({c, size, bold, hasColor, color, advance});
        });
    };
    if (o.RichText) {
        // Run sizes are resolved against the full FontSize and then scaled: trying 20 for a
        // FontSize of 40 turns a run that SizeFor puts at 80 into 40.
        RichText::Parse(text, RichTextTags::Styled, scratch.Runs);
        for (const TextRun& run : scratch.Runs)
            add(run.Text, run.SizeFor(o.FontSize) * shrink, run.Bold, run.HasColor, run.Color);
    } else {
        add(text, fontSize, false, false, glm::vec4(1.0f));
    }

    // Lines: breaks at newlines, and at the last space before the width runs out.
    const float maxWidth = o.Wrap ? std::max(o.Box.x, 0.0f) : 0.0f;
    std::vector<Line>& lines = scratch.Lines;
    lines.clear();
    {
        Line line;
        std::size_t lastSpace = std::string::npos;
        float widthAtSpace = 0.0f;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const Styled& l = letters[i];
            if (l.Code == U'\n') {
                line.End = i;
                lines.push_back(line);
                line = Line{i + 1, i + 1, 0.0f, 0.0f};
                lastSpace = std::string::npos;
                continue;
            }
            if (l.Code == U' ') {
                lastSpace = i;
                widthAtSpace = line.Width;
            }
            // A break needs an earlier space on the line, so a single long word overflows instead,
            // and best fit then sees that in the bounds. A space never triggers a break itself.
            // With advances of 10 and a width of 35, "AB CD" breaks on reaching C: the first line
            // is AB, 20 wide, and the second starts at C.
            if (o.Wrap && line.Width + l.Advance > maxWidth + 1e-3f && lastSpace != std::string::npos && l.Code != U' ') {
                Line done = line;
                done.End = lastSpace;
                done.Width = widthAtSpace;
                lines.push_back(done);
                line = Line{lastSpace + 1, lastSpace + 1, 0.0f, 0.0f};
                // Letters already passed since that space move to the new line, so their advances
                // are summed again; the space itself belongs to neither line.
                for (std::size_t k = line.Begin; k < i; ++k) line.Width += letters[k].Advance;
                lastSpace = std::string::npos;
            }
            line.Width += l.Advance;
        }
        line.End = letters.size();
        // Pushed even when it holds no letters, so the first and last lines used below exist for
        // empty text too.
        lines.push_back(line);
    }
    for (Line& line : lines) {
        line.Size = 0.0f;
        for (std::size_t k = line.Begin; k < line.End; ++k) line.Size = std::max(line.Size, letters[k].Size);
        // An empty line has no letter to size it, so it takes the label's size and still gets its
        // height.
        if (line.Size <= 0.0f) line.Size = fontSize;
    }

    // Baselines from the block's top (0) down.
    std::vector<float>& baselines = scratch.Baselines;
    baselines.assign(lines.size(), 0.0f);
    float baseline = -font.Ascender() * lines[0].Size;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // The step uses the lower line's own largest size, so big letters push their line further
        // from the one above.
        if (k > 0) baseline -= font.LineHeight() * o.LineSpacing * lines[k].Size;
        baselines[k] = baseline;
    }
    const float blockHeight = -(baselines.back() - font.Descender() * lines.back().Size);
    float top = 0.0f;
    // The top is measured up from the box's bottom: a block 40 high centred in a box of 100 gives
    // 70, so it spans 30 to 70.
    switch (o.VerticalAlignment) {
    case TextVerticalAlignment::Top: top = o.Box.y; break;
    case TextVerticalAlignment::Middle: top = (o.Box.y + blockHeight) * 0.5f; break;
    case TextVerticalAlignment::Bottom: top = blockHeight; break;
    }

    layout.Min = glm::vec2(1e30f, top - blockHeight);
    layout.Max = glm::vec2(-1e30f, top);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const Line& line = lines[k];
        const float left = o.Alignment == TextAlignment::Left     ? 0.0f
                           : o.Alignment == TextAlignment::Center ? (o.Box.x - line.Width) * 0.5f
                                                                  : o.Box.x - line.Width;
        layout.Min.x = std::min(layout.Min.x, left);
        layout.Max.x = std::max(layout.Max.x, left + line.Width);
        float pen = left;
        for (std::size_t i = line.Begin; i < line.End; ++i) {
            const Styled& l = letters[i];
            Letter out;
            out.Code = l.Code;
            out.Pen = {pen + (l.Bold ? BoldWeight * l.Size : 0.0f), top + baselines[k]};
            out.Size = l.Size;
            out.Bold = l.Bold;
            out.HasColor = l.HasColor;
            out.Color = l.Color;
            layout.Letters.push_back(out);
            pen += l.Advance;
        }
    }
    layout.LineCount = static_cast<int>(lines.size());
}

UITextLayout UITextLayout::Build(Font& font, std::string_view text, const Options& o) {
    UITextLayout layout;
    Build(font, text, o, layout);
    return layout;
}

void UITextLayout::Build(Font& font, std::string_view text, const Options& o, UITextLayout& out) {
    AtSize(font, text, o, o.FontSize, out);
    if (!o.BestFit || out.FitsIn(o.Box) || o.MinFontSize >= o.FontSize) return;
    // The biggest size that fits, to a quarter of a unit (fitting shrinks as the size does).
    float lo = std::max(o.MinFontSize, 0.0f), hi = o.FontSize;
    UITextLayout& trial = TheScratch().Trial;
    // The smallest size is tried first: if even that overflows, the search is skipped and it is
    // used anyway.
    AtSize(font, text, o, lo, trial);
    if (trial.FitsIn(o.Box)) {
        // Here lo fits and hi does not, and each step keeps it so. From 20 to 56 the first try is
        // 38, and eight halvings end the search.
        while (hi - lo > 0.25f) {
            const float mid = (lo + hi) * 0.5f;
            AtSize(font, text, o, mid, trial);
            if (trial.FitsIn(o.Box))
                lo = mid;
            else
                hi = mid;
        }
    }
    // The trial holds the last size tried, which may not fit, so the result is laid out again at
    // lo.
    AtSize(font, text, o, lo, out);
}

} // namespace engine
