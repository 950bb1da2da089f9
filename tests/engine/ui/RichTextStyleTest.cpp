/*
 * Checks how rich text markup is split into styled runs. A table pairs each input with the runs it
 * must give, and one parameterised test parses each entry with the styled tag set and compares the
 * result run by run. A second test covers the default tag set, which reads colour tags and leaves
 * the others in the text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/RichText.h"

namespace {

using engine::RichText;
using engine::RichTextTags;
using engine::TextRun;

// A run as the table writes it: text, colour ("" for the label's own), bold, and the size
// its letters get in a label of size 50.
struct ExpectedRun {
    std::string Text;
    std::string Color;
    bool Bold;
    float Size;
};

struct Case {
    const char* Name;
    std::string Input;
    std::vector<ExpectedRun> Runs;
};

// Percentages are taken of the size around them: 50% inside an absolute 40 gives 20, and 50%
// inside 200% of the label's 50 comes back to 50. Neighbouring runs of equal style are expected as
// one, which is why "xyz" is a single run despite the nested bold tags.
const Case Cases[] = {
    {"Bold", "a<b>b</b>c", {{"a", "", false, 50}, {"b", "", true, 50}, {"c", "", false, 50}}},
    {"BoldNestsAndUpperCase", "<B>x<b>y</b>z</B>w", {{"xyz", "", true, 50}, {"w", "", false, 50}}},
    {"AbsoluteSize", "<size=40>small</size> big", {{"small", "", false, 40}, {" big", "", false, 50}}},
    {"PercentOfTheLabel", "<size=150%>up</size>", {{"up", "", false, 75}}},
    {"PercentOfAnAbsoluteSize", "<size=40><size=50%>x</size>y</size>", {{"x", "", false, 20}, {"y", "", false, 40}}},
    {"PercentOfAPercent", "<size=200%><size=50%>x</size></size>", {{"x", "", false, 50}}},
    {"AbsoluteInsidePercent", "<size=50%><size=30>x</size>y</size>", {{"x", "", false, 30}, {"y", "", false, 25}}},
    {"QuotedSize", "<size=\"30\">x</size>", {{"x", "", false, 30}}},
    {"StylesCombine", "<color=red><b><size=60>$5</size></b></color>!",
        {{"$5", "#FF0000", true, 60}, {"!", "", false, 50}}},
    {"UnreadableSizesStayAsText", "<size=big>a<size=-3>b<size=>c<size=0>d",
        {{"<size=big>a<size=-3>b<size=>c<size=0>d", "", false, 50}}},
    {"StrayClosingTagsAreDropped", "a</b></size>b", {{"ab", "", false, 50}}},
    {"UnknownTagsStayAsText", "<i>x</i> <bold>", {{"<i>x</i> <bold>", "", false, 50}}},
    {"SameStyleNeighboursMerge", "<b>a</b><b>b</b>", {{"ab", "", true, 50}}},
};

class RichTextStyleTest : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextStyleTest, ParsesIntoStyledRuns) {
    const Case& c = GetParam();
    const std::vector<TextRun> runs = RichText::Parse(c.Input, RichTextTags::Styled);
    // Stops the test on a mismatch, because the loop indexes the expected runs by the parsed runs'
    // positions.
    ASSERT_EQ(runs.size(), c.Runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const ExpectedRun& e = c.Runs[i];
        EXPECT_EQ(runs[i].Text, e.Text) << "run " << i;
        EXPECT_EQ(runs[i].HasColor, !e.Color.empty()) << "run " << i;
        // A run without a colour of its own has nothing to compare, so its Color value is left
        // unchecked.
        if (!e.Color.empty()) {
            EXPECT_EQ(runs[i].Color, engine::Color::Hex(e.Color)) << "run " << i;
        }
        EXPECT_EQ(runs[i].Bold, e.Bold) << "run " << i;
        // A run's size is resolved only against a label's size: 150% of 50 gives 75, while an
        // absolute 40 stays 40.
        EXPECT_FLOAT_EQ(runs[i].SizeFor(50.0f), e.Size) << "run " << i;
    }
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tags, RichTextStyleTest, ::testing::ValuesIn(Cases),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.Name); });

TEST(RichTextTagSets, WorldLabelsReadColourTagsOnly) {
    const std::vector<TextRun> runs = RichText::Parse("<b><color=red>x</color></b>");
    // The unread bold tags stay as plain text around the coloured letter: "<b>", "x" and "</b>".
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].Text, "<b>");
    EXPECT_TRUE(runs[1].HasColor);
    EXPECT_FALSE(runs[1].Bold);
    EXPECT_EQ(RichText::StripTags("<b>a</b><size=9>b</size>"), "<b>a</b><size=9>b</size>");
    EXPECT_EQ(RichText::StripTags("<b>a</b><size=9>b</size>", RichTextTags::Styled), "ab");
}

} // namespace
