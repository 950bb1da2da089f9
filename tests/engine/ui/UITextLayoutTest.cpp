#include <gtest/gtest.h>

#include <string>

#include "engine/render/Font.h"
#include "engine/ui/UITextLayout.h"

namespace {

using engine::Font;
using engine::TextAlignment;
using engine::TextVerticalAlignment;
using engine::UITextLayout;

class UITextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Font::Default().Ok()) GTEST_SKIP() << "the Quicksand font is not installed (fonts-quicksand)";
    }
    // Width of a line of plain text at `size`.
    float Width(const std::string& text, float size) {
        UITextLayout::Options o;
        o.FontSize = size;
        return UITextLayout::Build(font, text, o).Size().x;
    }
    Font& font = Font::Default();
};

TEST_F(UITextLayoutTest, AlignmentPlacesTheBlockInTheBox) {
    struct Row {
        TextAlignment Align;
        TextVerticalAlignment Vertical;
        float X;   // where the block's left edge must be, given its width w
        float Y;   // where its bottom edge must be, given its height h
    };
    UITextLayout::Options o;
    o.Box = {600, 300};
    const UITextLayout probe = UITextLayout::Build(font, "Gate 12", o);
    const float w = probe.Size().x, h = probe.Size().y;
    ASSERT_GT(w, 100.0f);
    ASSERT_GT(h, 40.0f);
    for (const Row& r : {Row{TextAlignment::Left, TextVerticalAlignment::Top, 0.0f, 300.0f - h},
             Row{TextAlignment::Center, TextVerticalAlignment::Middle, (600.0f - w) / 2, (300.0f - h) / 2},
             Row{TextAlignment::Right, TextVerticalAlignment::Bottom, 600.0f - w, 0.0f}}) {
        o.Alignment = r.Align;
        o.VerticalAlignment = r.Vertical;
        const UITextLayout l = UITextLayout::Build(font, "Gate 12", o);
        EXPECT_NEAR(l.Min.x, r.X, 1e-3f);
        EXPECT_NEAR(l.Min.y, r.Y, 1e-3f);
        EXPECT_NEAR(l.Size().x, w, 1e-3f);
        ASSERT_EQ(l.Letters.size(), 7u);
        EXPECT_NEAR(l.Letters.front().Pen.x, l.Min.x, 1e-3f) << "the first letter starts the block";
        // Baselines lie inside the block, above its bottom by the descender.
        EXPECT_NEAR(l.Letters.front().Pen.y, l.Min.y + font.Descender() * o.FontSize, 1e-3f);
    }
}

TEST_F(UITextLayoutTest, WrapsAtSpacesToTheBoxWidthAndBreaksAtNewlines) {
    UITextLayout::Options o;
    o.FontSize = 40.0f;
    o.Box = {Width("luggage", 40.0f) * 1.3f, 400.0f};
    EXPECT_EQ(UITextLayout::Build(font, "luggage luggage luggage", o).LineCount, 1) << "no wrapping unless asked";
    o.Wrap = true;
    const UITextLayout wrapped = UITextLayout::Build(font, "luggage luggage luggage", o);
    EXPECT_EQ(wrapped.LineCount, 3);
    EXPECT_LE(wrapped.Size().x, o.Box.x);
    // Lines step down by the font's line height.
    EXPECT_NEAR(wrapped.Letters[0].Pen.y - wrapped.Letters[7].Pen.y, font.LineHeight() * 40.0f, 1e-3f);
    EXPECT_NEAR(wrapped.Letters[7].Pen.x, wrapped.Letters[0].Pen.x, 1e-3f);

    o.Box.x = 2000.0f;
    EXPECT_EQ(UITextLayout::Build(font, "two words", o).LineCount, 1);
    EXPECT_EQ(UITextLayout::Build(font, "one\ntwo\n\nfour", o).LineCount, 4);
    o.Box.x = 10.0f;
    const UITextLayout longWord = UITextLayout::Build(font, "unbreakable", o);
    EXPECT_EQ(longWord.LineCount, 1) << "a word wider than the box stays whole";
}

TEST_F(UITextLayoutTest, BestFitShrinksUntilTheTextFitsTheBox) {
    UITextLayout::Options o;
    o.FontSize = 56.0f;
    o.MinFontSize = 10.0f;
    o.BestFit = true;
    const std::string line = "A LONG LINE THAT DOES NOT FIT";
    o.Box = {Width(line, 56.0f) * 0.5f, 200.0f};
    const UITextLayout fitted = UITextLayout::Build(font, line, o);
    EXPECT_LT(fitted.FontSize, 56.0f);
    EXPECT_TRUE(fitted.FitsIn(o.Box));
    EXPECT_NEAR(fitted.FontSize, 28.0f, 0.5f) << "the biggest size that fits";
    EXPECT_FLOAT_EQ(fitted.Letters.front().Size, fitted.FontSize);

    // Height counts too: wrapped lines that overflow the box shrink.
    o.Wrap = true;
    o.Box = {Width("WORD", 56.0f) * 1.2f, 100.0f};
    const UITextLayout tall = UITextLayout::Build(font, "WORD WORD WORD", o);
    EXPECT_TRUE(tall.FitsIn(o.Box));
    EXPECT_LT(tall.FontSize, 56.0f);

    // Never below the minimum, and text that fits keeps its size.
    o.Wrap = false;
    o.Box = {20.0f, 20.0f};
    EXPECT_FLOAT_EQ(UITextLayout::Build(font, line, o).FontSize, 10.0f);
    o.Box = {5000.0f, 200.0f};
    EXPECT_FLOAT_EQ(UITextLayout::Build(font, line, o).FontSize, 56.0f);
}

TEST_F(UITextLayoutTest, SizeAndBoldTagsStyleTheirLetters) {
    UITextLayout::Options o;
    o.FontSize = 40.0f;
    o.Alignment = TextAlignment::Left;
    const UITextLayout l = UITextLayout::Build(font, "a<size=200%>b</size><b>c</b>", o);
    ASSERT_EQ(l.Letters.size(), 3u);
    EXPECT_FLOAT_EQ(l.Letters[0].Size, 40.0f);
    EXPECT_FLOAT_EQ(l.Letters[1].Size, 80.0f);
    EXPECT_TRUE(l.Letters[2].Bold);
    // The line is as tall as its biggest letters.
    EXPECT_NEAR(l.Size().y, (font.Ascender() + font.Descender()) * 80.0f, 1e-3f);
    // Bold letters take more room.
    EXPECT_GT(Width("<b>mmm</b>", 40.0f), Width("mmm", 40.0f) + 4.0f * UITextLayout::BoldWeight * 40.0f);

    o.RichText = false;
    EXPECT_EQ(UITextLayout::Build(font, "<b>c</b>", o).Letters.size(), 8u) << "tags read as letters";
}

} // namespace

namespace {

// A layout made again into the same one (a counter whose text changes) gives what a fresh
// layout gives, best fit and tags included, and keeps its letters' memory once it has had
// its longest text.
TEST_F(UITextLayoutTest, LayingOutAgainIntoALayoutMatchesAFreshOneAndKeepsItsMemory) {
    UITextLayout::Options o;
    o.Box = {300, 80};
    o.BestFit = true;
    UITextLayout reused;
    UITextLayout::Build(font, "A much longer line that has to shrink", o, reused);
    const UITextLayout::Letter* memory = reused.Letters.data();
    for (const char* text : {"<b>Coins</b> <color=#FFD700>88888888</color>", "<b>Coins</b> 12", "<size=150%>7</size>"}) {
        SCOPED_TRACE(text);
        UITextLayout::Build(font, text, o, reused);
        const UITextLayout fresh = UITextLayout::Build(font, text, o);
        EXPECT_EQ(reused.FontSize, fresh.FontSize);
        EXPECT_EQ(reused.LineCount, fresh.LineCount);
        EXPECT_EQ(reused.Min, fresh.Min);
        EXPECT_EQ(reused.Max, fresh.Max);
        ASSERT_EQ(reused.Letters.size(), fresh.Letters.size());
        for (std::size_t i = 0; i < fresh.Letters.size(); ++i) {
            EXPECT_EQ(reused.Letters[i].Code, fresh.Letters[i].Code);
            EXPECT_EQ(reused.Letters[i].Pen, fresh.Letters[i].Pen);
            EXPECT_EQ(reused.Letters[i].Bold, fresh.Letters[i].Bold);
        }
    }
    EXPECT_EQ(reused.Letters.data(), memory) << "shorter texts fit the letters' memory";
}

} // namespace
