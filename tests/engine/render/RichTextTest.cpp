/*
 * Checks how text with colour tags is split into runs, how the tags are stripped, and how colour
 * strings are read. A table pairs each input with its expected runs, and the parameterised test
 * parses the input and compares run by run. Expected colours go through the engine's own hex
 * reader, which the last test checks against plain numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/RichText.h"

namespace {

using engine::RichText;
using engine::TextRun;

// A run as written in the table: text, and its colour as a hex string ("" for the label's own).
struct ExpectedRun {
    std::string Text;
    std::string Color;
};

struct Case {
    const char* Name;
    std::string Input;
    std::vector<ExpectedRun> Runs;
};

// Text that is not a readable colour tag is kept as written. In the unreadable colour case the
// opening tag stays as text and so opens nothing, which makes its closing tag a stray one that is
// dropped. Runs merge by resulting colour, not by spelling: red and #F00 give one run.
const Case Cases[] = {
    {"Plain", "Income: $1", {{"Income: $1", ""}}},
    {"NamedColour", "Income: $1 --> <color=green>$1.2</color>", {{"Income: $1 --> ", ""}, {"$1.2", "#00FF00"}}},
    {"HexColour", "<color=#FF0000>hot</color> cold", {{"hot", "#FF0000"}, {" cold", ""}}},
    {"HexWithAlpha", "<color=#FF000080>faint</color>", {{"faint", "#FF000080"}}},
    {"ShortHex", "<color=#0F0>ok</color>", {{"ok", "#00FF00"}}},
    {"QuotedAndUpperCase", "<COLOR=\"Red\">a</Color>", {{"a", "#FF0000"}}},
    {"Nested", "<color=red>a<color=blue>b</color>c</color>d",
        {{"a", "#FF0000"}, {"b", "#0000FF"}, {"c", "#FF0000"}, {"d", ""}}},
    {"UnclosedRunsToTheEnd", "x<color=yellow>y", {{"x", ""}, {"y", "#FFFF00"}}},
    {"StrayCloseIsDropped", "a</color>b", {{"ab", ""}}},
    {"UnknownTagStaysAsText", "<b>bold</b>", {{"<b>bold</b>", ""}}},
    {"UnreadableColourStaysAsText", "<color=nope>x</color>", {{"<color=nope>x", ""}}},
    {"LoneAngleBracket", "1 < 2 > 0", {{"1 < 2 > 0", ""}}},
    {"SameColourNeighboursMerge", "<color=red>a</color><color=#F00>b</color>", {{"ab", "#FF0000"}}},
    {"Empty", "", {}},
};

class RichTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextTest, ParsesIntoColourRuns) {
    const Case& c = GetParam();
    const std::vector<TextRun> runs = RichText::Parse(c.Input);
    // Stops here on a mismatch, since the loop indexes both lists by the same i.
    ASSERT_EQ(runs.size(), c.Runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].Text, c.Runs[i].Text) << "run " << i;
        EXPECT_EQ(runs[i].HasColor, !c.Runs[i].Color.empty()) << "run " << i;
        if (!c.Runs[i].Color.empty()) {
            const glm::vec4 expected = engine::Color::Hex(c.Runs[i].Color);
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(runs[i].Color[k], expected[k], 1e-6f) << "run " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, RichTextTest, ::testing::ValuesIn(Cases),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.Name); });

TEST(RichTextStrip, LeavesTheTextWithoutItsTags) {
    EXPECT_EQ(RichText::StripTags("Income: $1 --> <color=green>$1.2</color>"), "Income: $1 --> $1.2");
    // Only colour tags are removed; other markup counts as text, just as in Parse.
    EXPECT_EQ(RichText::StripTags("<i>x</i>"), "<i>x</i>");
}

TEST(ColorParse, ReadsHexAndNamesAndRejectsTheRest) {
    glm::vec4 c{0.5f};
    ASSERT_TRUE(engine::Color::TryParse("#6EC6FF", c));
    EXPECT_NEAR(c.r, 0x6E / 255.0f, 1e-6f);
    EXPECT_NEAR(c.g, 0xC6 / 255.0f, 1e-6f);
    EXPECT_NEAR(c.b, 1.0f, 1e-6f);
    EXPECT_EQ(c.a, 1.0f);
    // Short forms double each digit, so the fourth digit 4 becomes alpha 0x44, or 68 of 255.
    // Without an alpha digit, as above, alpha is 1.
    ASSERT_TRUE(engine::Color::TryParse("#1234", c));
    EXPECT_NEAR(c.a, 0x44 / 255.0f, 1e-6f);
    ASSERT_TRUE(engine::Color::TryParse("Orange", c));
    EXPECT_NEAR(c.g, 128 / 255.0f, 1e-6f);
    // Covers wrong digit counts (0, 5 and 7), digits that are not hex, an unknown name and a
    // missing #. A failed parse must leave the output as it was, so a caller can preset a default.
    for (const char* bad : {"", "#", "#12345", "#GG0000", "chartreuse", "FF0000", "#FF00000"}) {
        glm::vec4 untouched{0.25f};
        EXPECT_FALSE(engine::Color::TryParse(bad, untouched)) << bad;
        EXPECT_EQ(untouched, glm::vec4(0.25f)) << bad;
    }
    EXPECT_EQ(engine::Color::Hex("#zz"), glm::vec4(1, 0, 1, 1)) << "a typo shows as magenta";
}

} // namespace
