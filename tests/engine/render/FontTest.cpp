#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace {

using engine::Font;
using engine::TextAlignment;
using engine::TextLayoutOptions;
using engine::TextVerticalAlignment;

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Font::Default().Ok()) GTEST_SKIP() << "the Quicksand font is not installed (fonts-quicksand)";
    }
    Font& font = Font::Default();
};

float InkLeft(const engine::TextLayout& l) {
    float x = 1e9f;
    for (const auto& g : l.Glyphs) x = std::min(x, g.Min.x);
    return x;
}
float InkRight(const engine::TextLayout& l) {
    float x = -1e9f;
    for (const auto& g : l.Glyphs) x = std::max(x, g.Max.x);
    return x;
}

TEST_F(FontTest, AlignmentPlacesTheBlockAroundTheOrigin) {
    TextLayoutOptions o;
    o.Size = 2.0f;
    struct Row {
        TextAlignment Align;
        float BlockMin;
    };
    const float width = font.MeasureWidth("Gate 12") * 2.0f;
    ASSERT_GT(width, 1.0f);
    for (Row r : {Row{TextAlignment::Left, 0.0f}, Row{TextAlignment::Center, -width / 2}, Row{TextAlignment::Right, -width}}) {
        o.Alignment = r.Align;
        const auto layout = font.Layout("Gate 12", o);
        ASSERT_EQ(layout.Glyphs.size(), 6u) << "one quad per letter, none for the space";
        EXPECT_NEAR(layout.Min.x, r.BlockMin, 1e-4f);
        EXPECT_NEAR(layout.Size().x, width, 1e-4f);
        // The letters' ink stays within the block, give or take the distance-field margin.
        const float margin = 0.2f * o.Size;
        EXPECT_GT(InkLeft(layout), layout.Min.x - margin);
        EXPECT_LT(InkRight(layout), layout.Max.x + margin);
    }
    o.Alignment = TextAlignment::Center;
    for (auto [v, top] : {std::pair{TextVerticalAlignment::Top, 0.0f}, {TextVerticalAlignment::Bottom, -1.0f}}) {
        o.VerticalAlignment = v;
        const auto layout = font.Layout("Gate", o);
        if (top == 0.0f)
            EXPECT_NEAR(layout.Max.y, 0.0f, 1e-4f);
        else
            EXPECT_NEAR(layout.Min.y, 0.0f, 1e-4f);
    }
    o.VerticalAlignment = TextVerticalAlignment::Middle;
    const auto middle = font.Layout("Gate", o);
    EXPECT_NEAR(middle.Min.y + middle.Max.y, 0.0f, 1e-4f);
}

TEST_F(FontTest, LinesBreakAtNewlinesAndWrapAtSpaces) {
    TextLayoutOptions o;
    EXPECT_EQ(font.Layout("one\ntwo\nthree", o).LineCount, 3);
    const auto one = font.Layout("x", o);
    const auto three = font.Layout("x\nx\nx", o);
    EXPECT_NEAR(three.Size().y - one.Size().y, 2.0f * font.LineHeight(), 1e-4f);

    o.MaxWidth = font.MeasureWidth("luggage") * 1.2f;
    const auto wrapped = font.Layout("luggage luggage luggage", o);
    EXPECT_EQ(wrapped.LineCount, 3);
    EXPECT_LE(wrapped.Size().x, o.MaxWidth + 1e-4f);
}

TEST_F(FontTest, ColourTagsColourTheirLettersAndTheLabelAlphaFadesAll) {
    TextLayoutOptions o;
    o.Color = {1, 1, 1, 0.5f};
    const auto layout = font.Layout("a<color=#FF0000>bc</color>d", o);
    ASSERT_EQ(layout.Glyphs.size(), 4u);
    EXPECT_EQ(layout.Glyphs[0].Color, glm::vec4(1, 1, 1, 0.5f));
    EXPECT_EQ(layout.Glyphs[1].Color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(layout.Glyphs[2].Color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(layout.Glyphs[3].Color, glm::vec4(1, 1, 1, 0.5f));
    o.RichText = false;
    EXPECT_EQ(font.Layout("a<color=#FF0000>bc</color>d", o).Glyphs.size(), 27u) << "tags drawn as text, one quad per character";
}

TEST_F(FontTest, GlyphsAreDistanceFieldsInTheAtlas) {
    TextLayoutOptions o;
    const auto layout = font.Layout("O", o);
    ASSERT_EQ(layout.Glyphs.size(), 1u);
    const auto& q = layout.Glyphs[0];
    const auto& atlas = *font.Atlas();
    EXPECT_EQ(atlas.Format(), engine::TextureFormat::R8);
    const auto texel = [&](glm::vec2 uv) {
        return atlas.PixelAt(static_cast<int>(uv.x * static_cast<float>(atlas.Width())),
            static_cast<int>(uv.y * static_cast<float>(atlas.Height()))).r;
    };
    // Outside the ring of the O the distance is low, in its middle (the hole) too, on the ring high.
    EXPECT_LT(texel(q.UvMin + glm::vec2(1e-3f)), 0.2f);
    EXPECT_LT(texel((q.UvMin + q.UvMax) * 0.5f), 0.5f);
    const glm::vec2 ring{q.UvMin.x + (q.UvMax.x - q.UvMin.x) * 0.5f, q.UvMin.y + (q.UvMax.y - q.UvMin.y) * 0.22f};
    EXPECT_GT(texel(ring), 0.5f);
}

// Letters made ahead (while the game loads) are all a later label needs: laying it out
// then leaves the atlas as it was. Made under a time limit, they come a part at a time.
TEST_F(FontTest, LettersMadeAheadLeaveNothingForALaterLabel) {
    const std::u32string_view ascii = Font::PrintableAscii();
    ASSERT_EQ(ascii.size(), 95u);
    EXPECT_EQ(ascii.front(), U' ');
    EXPECT_EQ(ascii.back(), U'~');

    std::size_t next = 0;
    EXPECT_FALSE(font.PrepareLetters(ascii, next, 0.0)) << "no time left after the first letter";
    EXPECT_EQ(next, 1u);
    EXPECT_TRUE(font.PrepareLetters(ascii, next, -1.0));
    EXPECT_EQ(next, ascii.size());
    EXPECT_TRUE(font.PrepareLetters(ascii, next, 0.0)) << "nothing left to make";

    TextLayoutOptions o;
    const std::uint64_t version = font.Atlas()->Version();
    const auto gate = font.Layout("Fire Rate 0/2 {~|} x1.5 $12K", o);
    EXPECT_EQ(gate.Glyphs.size(), 23u);
    EXPECT_EQ(font.Atlas()->Version(), version);
    font.Layout("\u00e9t\u00e9", o); // beyond ASCII: made when first laid out
    EXPECT_GT(font.Atlas()->Version(), version);
}

// A label laid out again into its layout (a floating "+$12" whose number changes) gets
// what a fresh layout gives, colour tags and wrapping included, in the memory it had.
TEST_F(FontTest, LayingOutAgainIntoALayoutMatchesAFreshOneAndKeepsItsMemory) {
    TextLayoutOptions o;
    o.Size = 0.5f;
    o.MaxWidth = 3.0f;
    engine::TextLayout reused;
    font.Layout("A longer label that wraps onto a second line", o, reused);
    const engine::GlyphQuad* memory = reused.Glyphs.data();
    for (const char* text : {"+$12", "<color=#FFD700>+$1.2K</color>", "Gate\n12"}) {
        SCOPED_TRACE(text);
        font.Layout(text, o, reused);
        const engine::TextLayout fresh = font.Layout(text, o);
        EXPECT_EQ(reused.LineCount, fresh.LineCount);
        EXPECT_EQ(reused.Min, fresh.Min);
        EXPECT_EQ(reused.Max, fresh.Max);
        ASSERT_EQ(reused.Glyphs.size(), fresh.Glyphs.size());
        for (std::size_t i = 0; i < fresh.Glyphs.size(); ++i) {
            EXPECT_EQ(reused.Glyphs[i].Min, fresh.Glyphs[i].Min);
            EXPECT_EQ(reused.Glyphs[i].Color, fresh.Glyphs[i].Color);
        }
    }
    EXPECT_EQ(reused.Glyphs.data(), memory) << "shorter texts fit the glyphs' memory";
}

TEST(FontLoad, AMissingFileLogsOneErrorAndGivesNothing) {
    engine::LogCapture log;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
}

} // namespace

namespace {

// Frames with their time for new letters spent show the letter at a size already made and
// make the asked size in a later frame; a letter made at no size yet is made at once.
TEST_F(FontTest, SpentLetterTimeShowsAnotherSizeUntilTheLetterIsMade) {
    const engine::SizedGlyph made = font.Sized(U'Q', 37);
    ASSERT_TRUE(made.Visible);
    const std::uint64_t before = font.SizedRenderCount();

    Font::LimitSizedRendering(0.0); // spent from the start
    const engine::SizedGlyph standIn = font.Sized(U'Q', 39);
    EXPECT_TRUE(standIn.StandIn);
    EXPECT_EQ(standIn.UvMin, made.UvMin) << "the size that is made";
    EXPECT_FLOAT_EQ(standIn.DistancePerEm, made.DistancePerEm);
    EXPECT_EQ(font.SizedRenderCount(), before) << "nothing rendered";
    const engine::SizedGlyph first = font.Sized(U'%', 39);
    EXPECT_TRUE(first.Visible);
    EXPECT_FALSE(first.StandIn) << "with no size to stand in, the letter is made";
    EXPECT_EQ(font.SizedRenderCount(), before + 1);

    Font::LimitSizedRendering(-1.0);
    const engine::SizedGlyph own = font.Sized(U'Q', 39);
    EXPECT_FALSE(own.StandIn);
    EXPECT_NE(own.UvMin, made.UvMin);
    EXPECT_EQ(font.SizedRenderCount(), before + 2);

    Font::LimitSizedRendering(1e9); // a limit that is never reached
    EXPECT_FALSE(font.Sized(U'Q', 41).StandIn);
    Font::LimitSizedRendering(-1.0);
}

} // namespace
