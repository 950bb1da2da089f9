/*
 * Tests the command line parser through Parse, which adds the program name that a real argv starts
 * with. Accepted input is checked field by field, and refused input by its exit code and message.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/CommandLine.h"

using namespace app;

namespace {
ParseResult Parse(std::vector<const char*> args, CommandLine& out) {
    args.insert(args.begin(), "skyport");
    return ParseCommandLine(static_cast<int>(args.size()), args.data(), out);
}
} // namespace

TEST(CommandLineTest, ReadsEveryOption) {
    CommandLine cl;
    const auto r = Parse({"--headless", "--fresh", "--frames", "2", "--seed", "42", "--log-level", "warning",
                             "--dump-settings"},
        cl);
    ASSERT_TRUE(r.Ok) << r.Message;
    EXPECT_TRUE(cl.Headless);
    EXPECT_TRUE(cl.Fresh);
    // The fallbacks differ from the expected values, so an option that was not stored fails the
    // comparison: -1 is not 2, and 0 is not 42.
    EXPECT_EQ(cl.Frames.value_or(-1), 2);
    EXPECT_EQ(cl.Seed.value_or(0), 42u);
    EXPECT_EQ(cl.LogLevel, engine::LogLevel::Warning);
    EXPECT_TRUE(cl.DumpSettings);

    CommandLine other;
    ASSERT_TRUE(Parse({"--data-dir", "/tmp/x y", "--import-settings", "b.json"}, other).Ok);
    EXPECT_EQ(other.DataDir, "/tmp/x y");
    EXPECT_EQ(other.ImportSettings, "b.json");
    EXPECT_FALSE(other.Frames.has_value());
}

TEST(CommandLineTest, BadArgumentsExitWithCodeTwo) {
    // Holds malformed and negative numbers, an unknown level, an unknown option and one forbidden
    // pair: --fresh and --data-dir are each accepted elsewhere in these tests, but not together.
    const std::vector<std::vector<const char*>> cases = {
        {"--frames", "-3"}, {"--frames", "many"}, {"--log-level", "loud"}, {"--seed", "-1"},
        {"--no-such-option"}, {"--fresh", "--data-dir", "/tmp/a"},
    };
    for (const auto& args : cases) {
        CommandLine cl;
        const auto r = Parse(args, cl);
        EXPECT_FALSE(r.Ok) << args[0];
        EXPECT_EQ(r.ExitCode, 2) << args[0];
        EXPECT_FALSE(r.Message.empty());
    }
}

TEST(CommandLineTest, AnEmptyFolderOrFileIsRefusedNotIgnored) {
    struct Case {
        std::vector<const char*> Args;
        const char* Message;
    };
    // Messages are compared whole, so rewording one in the parser means changing it here too.
    const Case cases[] = {
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--import-settings", ""}, "--import-settings needs a file"},
        {{"--frames", "1", "--screenshot", ""}, "--screenshot needs a file name"},
    };
    for (const auto& c : cases) {
        CommandLine cl;
        const auto r = Parse(c.Args, cl);
        EXPECT_FALSE(r.Ok) << c.Message;
        EXPECT_EQ(r.ExitCode, 2) << c.Message;
        EXPECT_EQ(r.Message, c.Message);
    }
}
