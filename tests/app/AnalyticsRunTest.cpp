// The game's analytics as a run sends them: queued in the data folder, delivered to the
// endpoint the command line names.
#include <gtest/gtest.h>

#include "engine/platform/AnalyticsQueue.h"
#include "tests/app/GameProcess.h"
#include "tests/engine/analytics/AnalyticsTestServer.h"

namespace {

TEST(AnalyticsRun, EventsOfARunWithoutAnEndpointAreDeliveredByTheNextRunWithOne) {
    TestDirectory dir;
    AnalyticsTestServer server;
    server.Up();
    const std::vector<std::string> run = {"--headless", "--data-dir", dir.Path(), "--frames", "30", "--start-mode",
                                          "runner"};
    const GameProcess::Result first = GameProcess::Run(run);
    ASSERT_TRUE(first.Exited && first.ExitCode == 0) << first.Err;
    EXPECT_EQ(server.Arrived(), 0);

    std::vector<std::string> withEndpoint = run;
    withEndpoint.insert(withEndpoint.end(), {"--analytics-url", server.Url()});
    const GameProcess::Result second = GameProcess::Run(withEndpoint);
    ASSERT_TRUE(second.Exited && second.ExitCode == 0) << second.Err;

    // Each run started level 1; the run with the endpoint sent both before it quit.
    const std::vector<nlohmann::json> kept = server.Kept();
    ASSERT_EQ(kept.size(), 2u) << second.Err;
    for (const auto& e : kept) {
        EXPECT_EQ(e.value("name", ""), "level_started");
        EXPECT_EQ(e.value("level", 0), 1);
        EXPECT_EQ(e.value("version", ""), "0.1");
        EXPECT_EQ(e.value("install", ""), kept[0].value("install", "")) << "one install";
    }
    EXPECT_NE(kept[0].value("session", ""), kept[1].value("session", "")) << "a session per launch";
    EXPECT_EQ(engine::AnalyticsQueue::Open(dir.Path())->Count(), 0);
}

} // namespace
