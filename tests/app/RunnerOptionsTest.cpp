/*
 * Feeds argument lists to the command line parser and checks the options that start a run in a
 * chosen mode, play it automatically and print a summary. No game is started: the checks look at
 * the filled CommandLine and at the returned ParseResult.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/CommandLine.h"

namespace {

// Puts the program name in front, as in a real argv, so the tests list the options alone.
app::ParseResult Parse(std::vector<const char*> args, app::CommandLine& out) {
    args.insert(args.begin(), "skyport");
    return app::ParseCommandLine(static_cast<int>(args.size()), args.data(), out);
}

TEST(RunnerOptions, StartModeAutoplayAndSummary) {
    app::CommandLine none;
    ASSERT_TRUE(Parse({}, none).Ok);
    EXPECT_FALSE(none.StartMode.has_value()) << "without the option the game data decides";
    EXPECT_FALSE(none.Autoplay);
    EXPECT_FALSE(none.Summary);

    app::CommandLine runner;
    ASSERT_TRUE(Parse({"--start-mode", "runner", "--autoplay", "--summary"}, runner).Ok);
    EXPECT_EQ(runner.StartMode, game::GameMode::Runner);
    EXPECT_TRUE(runner.Autoplay);
    EXPECT_TRUE(runner.Summary);

    app::CommandLine idle;
    // The value may also be joined to the option with an equals sign.
    ASSERT_TRUE(Parse({"--start-mode=idle"}, idle).Ok);
    EXPECT_EQ(idle.StartMode, game::GameMode::Idle);
}

TEST(RunnerOptions, AnUnknownStartModeIsAUsageError) {
    // Mode names are case-sensitive: "runner" is accepted above, "Runner" is not.
    for (const char* mode : {"Runner", "airport", ""}) {
        app::CommandLine cl;
        const app::ParseResult r = Parse({"--start-mode", mode}, cl);
        EXPECT_FALSE(r.Ok) << mode;
        EXPECT_EQ(r.ExitCode, 2);
        EXPECT_FALSE(r.Message.empty());
    }
}

} // namespace
