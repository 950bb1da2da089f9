/*
 * Checks the way from an icon's name to its glyph: a name gives an Icon, the Icon gives a text of
 * one UTF-8 character, and that character is the icon's code in the icon font. A refused name must
 * leave the caller's Icon as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/ui/Icons.h"

namespace {

using engine::Icon;

TEST(Icons, EveryNameGivesAnIconTheIconFontHas) {
    const char* names[] = {"coin", "gear", "star", "lock", "sound", "sound-off", "vibration", "music", "play",
        "plane", "person", "arrow", "hand", "running", "check", "cross", "replay"};
    // The glyph lookup is left out where the font did not load; the name and code checks run
    // without it.
    const bool haveFont = engine::Font::Icons().Ok();
    std::vector<Icon> seen;
    for (const char* name : names) {
        Icon icon = Icon::None;
        ASSERT_TRUE(engine::IconFromName(name, icon)) << name;
        EXPECT_NE(icon, Icon::None) << name;
        EXPECT_EQ(std::find(seen.begin(), seen.end(), icon), seen.end()) << name << " names an icon twice";
        seen.push_back(icon);
        const std::u32string codes = engine::Font::DecodeUtf8(engine::IconText(icon));
        ASSERT_EQ(codes.size(), 1u) << name;
        EXPECT_EQ(codes[0], engine::IconCode(icon)) << name;
        if (haveFont) {
            EXPECT_TRUE(engine::Font::Icons().Metrics(codes[0]).Found) << name << " is not in Font Awesome";
        }
    }
    EXPECT_EQ(engine::IconText(Icon::None), "");
    EXPECT_EQ(engine::IconCode(Icon::None), 0u);
}

TEST(Icons, UnknownNamesAreRefusedAndLeaveTheIcon) {
    for (const char* bad : {"", "Coin", "coins", "sound_off", "none"}) {
        // Starts from a real icon, so that a refusal that writes None would show.
        Icon icon = Icon::Star;
        EXPECT_FALSE(engine::IconFromName(bad, icon)) << bad;
        EXPECT_EQ(icon, Icon::Star) << bad;
    }
}

} // namespace
