/*
 * Checks who owns loaded fonts and when sized letter atlases are emptied. The library constructed
 * last is the one that Font::Load and Font::Default go through, and its destruction hands the role
 * back to the one before, so lifetimes are nested here like scopes. Tests that need the real font
 * skip when it is not installed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"

namespace {

using engine::Font;
using engine::FontLibrary;

TEST(FontLibraryTest, TheNewestLibraryServesTheFontsUntilItGoes) {
    FontLibrary& before = FontLibrary::Current();
    // A weak pointer does not keep the font alive, so after the scope it shows whether anything
    // besides the library and the local pointer still held it.
    std::weak_ptr<Font> loaded;
    {
        FontLibrary library;
        EXPECT_EQ(&FontLibrary::Current(), &library);
        const std::shared_ptr<Font> font = Font::Load(Font::DefaultFile());
        if (!font) GTEST_SKIP() << "the Quicksand font is not installed (fonts-quicksand)";
        EXPECT_EQ(Font::Load(Font::DefaultFile()), font) << "a file is loaded once";
        EXPECT_EQ(&Font::Default(), font.get());
        EXPECT_EQ(library.Count(), 1u);
        {
            FontLibrary inner;
            EXPECT_NE(Font::Load(Font::DefaultFile()), font) << "a library has fonts of its own";
        }
        EXPECT_EQ(&FontLibrary::Current(), &library);
        loaded = font;
    }
    EXPECT_TRUE(loaded.expired()) << "the library let go of its font and atlases";
    EXPECT_EQ(&FontLibrary::Current(), &before);
}

TEST(FontLibraryTest, AnUnreadableFileIsReportedAndNotKept) {
    FontLibrary library;
    engine::LogCapture log;
    EXPECT_EQ(library.Load("/nonexistent/None.ttf"), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(library.Count(), 0u);
}

// The loading screen compacts the atlases once its letters are made, and makes them
// again when that emptied one: compacting says whether it did.
TEST(FontLibraryTest, CompactingSaysWhetherAnAtlasWasStartedAgain) {
    FontLibrary library;
    const std::shared_ptr<Font> font = Font::Load(Font::DefaultFile());
    if (!font) GTEST_SKIP() << "the Quicksand font is not installed (fonts-quicksand)";
    // One letter has to be made first, or the fill would be zero and leave no lower threshold to
    // try.
    font->Sized(U'A', 40);
    const std::uint64_t generation = font->SizedAtlasGeneration();
    const float fill = font->SizedAtlasFill();
    ASSERT_GT(fill, 0.0f);
    EXPECT_FALSE(Font::CompactSizedAtlases(0.99f)) << "far from full";
    EXPECT_EQ(font->SizedAtlasGeneration(), generation);
    // A threshold just under the present fill forces the emptying; the new generation marks
    // letters made earlier as gone.
    EXPECT_TRUE(Font::CompactSizedAtlases(fill * 0.9f)) << "fuller than asked";
    EXPECT_NE(font->SizedAtlasGeneration(), generation);
    EXPECT_FALSE(Font::CompactSizedAtlases(fill * 0.9f)) << "emptied";
}

} // namespace
