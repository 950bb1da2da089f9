/*
 * Checks how a window size travels as text: parsed from a width and height, kept in the settings,
 * and given on the command line. Parsing refuses a side outside 160 to 16384, while storing and
 * loading pull it into that range instead. Each test builds its own settings or command line, so
 * the tests share no state and may run in any order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/WindowSizeSetting.h"
#include "engine/platform/MemorySettings.h"

using namespace app;

namespace {

// Puts a program name in front because a command line's first argument is by convention the
// program itself. The list is taken by value, so the insertion leaves the caller's list alone, and
// an empty list still passes one argument.
ParseResult Parse(std::vector<const char*> args, CommandLine& out) {
    args.insert(args.begin(), "skyport");
    return ParseCommandLine(static_cast<int>(args.size()), args.data(), out);
}

TEST(WindowSizeSettingTest, ReadsWidthByHeightAndNothingElse) {
    struct Case {
        const char* Text;
        std::optional<WindowSize> Size;
    };
    // Both limits are inclusive: 160 and 16384 pass, 159 and 16385 do not. The whole text has to
    // match, so a leading space, a sign or a third number makes it no size, and a width too long
    // for a 32-bit int is refused instead of wrapping.
    const Case cases[] = {
        {"540x960", WindowSize{540, 960}},
        {"1200X700", WindowSize{1200, 700}},
        {"160x16384", WindowSize{160, 16384}},
        {"159x960", std::nullopt},   // smaller than a usable window
        {"540x16385", std::nullopt}, // larger than any display
        {"540", std::nullopt},
        {"540x", std::nullopt},
        {"x960", std::nullopt},
        {"-540x960", std::nullopt},
        {"540x960x2", std::nullopt},
        {" 540x960", std::nullopt},
        {"5.4x9", std::nullopt},
        {"99999999999x960", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(WindowSizeSetting::Parse(c.Text), c.Size) << '"' << c.Text << '"';
    EXPECT_EQ(WindowSizeSetting::Format({540, 960}), "540x960");
}

// The stored size is the player's last window; a value from elsewhere (an edited or old
// save) is brought into range rather than trusted, and junk is no size at all.
TEST(WindowSizeSettingTest, TheStoredSizeComesBackClampedAndJunkIsIgnored) {
    engine::MemorySettings settings;
    EXPECT_EQ(WindowSizeSetting::Load(settings), std::nullopt) << "nothing stored yet";

    WindowSizeSetting::Store(settings, {600, 900});
    EXPECT_EQ(settings.GetString(WindowSizeSetting::Key), "600x900");
    ASSERT_EQ(settings.Committed().count(WindowSizeSetting::Key), 1u) << "committed at once";
    EXPECT_EQ(settings.Committed().at(WindowSizeSetting::Key), engine::Settings::Value(std::string("600x900")));
    EXPECT_EQ(WindowSizeSetting::Load(settings), (WindowSize{600, 900}));
    // Compared with a count taken here, so the check does not depend on how many saves the first
    // store made.
    const int saves = settings.SaveCount();
    WindowSizeSetting::Store(settings, {600, 900});
    EXPECT_EQ(settings.SaveCount(), saves) << "the same size again writes nothing";

    // Each side is clamped on its own: 40 rises to 160 and 90000 falls to 16384.
    WindowSizeSetting::Store(settings, {40, 90000});
    EXPECT_EQ(settings.GetString(WindowSizeSetting::Key), "160x16384");

    struct Stored {
        const char* Text;
        std::optional<WindowSize> Loaded;
    };
    // These texts go in through SetString, past the clamping in Store, so the result shows what
    // Load does by itself.
    const Stored stored[] = {
        {"0x0", WindowSize{160, 160}},
        {"999999x20", WindowSize{16384, 160}},
        {"big", std::nullopt},
        {"", std::nullopt},
    };
    for (const Stored& s : stored) {
        settings.SetString(WindowSizeSetting::Key, s.Text);
        EXPECT_EQ(WindowSizeSetting::Load(settings), s.Loaded) << s.Text;
    }
    settings.SetInt(WindowSizeSetting::Key, 540);
    EXPECT_EQ(WindowSizeSetting::Load(settings), std::nullopt) << "an integer is no size";
}

TEST(WindowSizeSettingTest, TheCommandLineTakesAWindowSizeAndFullscreen) {
    CommandLine cl;
    ASSERT_TRUE(Parse({"--window", "720x1280", "--fullscreen"}, cl).Ok);
    EXPECT_EQ(cl.Window, (WindowSize{720, 1280}));
    EXPECT_TRUE(cl.Fullscreen);

    CommandLine plain;
    ASSERT_TRUE(Parse({}, plain).Ok);
    EXPECT_EQ(plain.Window, std::nullopt) << "no --window: the remembered size decides";
    EXPECT_FALSE(plain.Fullscreen);

    // A bad size, a size left out, and a window option combined with --headless all end the same
    // way: exit code 2 and a message.
    const std::vector<std::vector<const char*>> bad = {
        {"--window", "720"}, {"--window", "0x0"}, {"--window", ""}, {"--window"},
        {"--window", "540x960", "--headless"}, {"--fullscreen", "--headless"},
    };
    for (const auto& args : bad) {
        CommandLine out;
        const ParseResult r = Parse(args, out);
        EXPECT_FALSE(r.Ok) << args.back();
        EXPECT_EQ(r.ExitCode, 2) << args.back();
        EXPECT_FALSE(r.Message.empty());
    }
}

} // namespace
