/*
 * Checks which values --analytics-url accepts: http and https addresses pass unchanged into
 * AnalyticsUrl, and other values are refused with exit code 2. ParseArgs puts a program name
 * first, because the parser takes a full argv.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/CommandLine.h"

namespace {

app::ParseResult ParseArgs(std::vector<const char*> args, app::CommandLine& out) {
    args.insert(args.begin(), "skyport");
    return app::ParseCommandLine(static_cast<int>(args.size()), args.data(), out);
}

TEST(AnalyticsUrlOption, TakesAnHttpOrHttpsEndpoint) {
    for (const char* url : {"http://127.0.0.1:8080/events", "https://collect.example.com/skyport"}) {
        app::CommandLine cl;
        ASSERT_TRUE(ParseArgs({"--analytics-url", url}, cl).Ok) << url;
        EXPECT_EQ(cl.AnalyticsUrl, url);
    }
    app::CommandLine none;
    ASSERT_TRUE(ParseArgs({"--headless"}, none).Ok);
    EXPECT_EQ(none.AnalyticsUrl, "");
}

TEST(AnalyticsUrlOption, RefusesAnyOtherValue) {
    // Covers an empty value, two other schemes and a host without a scheme. The message must name
    // the option.
    for (const char* url : {"", "ftp://collect.example.com/", "file:///tmp/events", "collect.example.com/events"}) {
        app::CommandLine cl;
        const app::ParseResult r = ParseArgs({"--analytics-url", url}, cl);
        EXPECT_FALSE(r.Ok) << url;
        EXPECT_EQ(r.ExitCode, 2) << url;
        EXPECT_NE(r.Message.find("--analytics-url"), std::string::npos) << r.Message;
    }
}

} // namespace
