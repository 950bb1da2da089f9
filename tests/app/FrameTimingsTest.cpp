/*
 * Tests the frame statistics: percentiles over known samples, zeros when nothing was recorded, and
 * the startup and loading times that the first game frame fixes.
 */
#include <gtest/gtest.h>

#include <thread>

#include "app/FrameTimings.h"

namespace app {
namespace {

using Clock = FrameTimings::Clock;

// Frames whose update took 1, 2, ..., 100 ms (recorded out of order).
FrameTimings HundredFrames() {
    FrameTimings timings(100);
    // 37 and 100 share no factor, so i * 37 % 100 takes each value from 0 to 99 once: the updates
    // run 1, 38, 75, 12 ms and so on. Times are passed in seconds and read back in milliseconds.
    for (int i = 0; i < 100; ++i) timings.GameFrame(Clock::now(), ((i * 37) % 100 + 1) / 1000.0);
    return timings;
}

TEST(FrameTimingsTest, PercentilesAreNearestRankSamplesOfEveryFrame) {
    const FrameTimings timings = HundredFrames();
    EXPECT_EQ(timings.Frames(), 100);
    // With 100 samples the rank is the fraction times 100, rounded up and at least 1: 0.5 gives
    // the 50th sample, 0.001 gives rank 1, and so does 0.0.
    struct Case {
        double Fraction;
        double Expected;
    };
    for (const Case& c : {Case{0.5, 50.0}, Case{0.99, 99.0}, Case{1.0, 100.0}, Case{0.0, 1.0}, Case{0.001, 1.0}})
        EXPECT_NEAR(timings.UpdateMsPercentile(c.Fraction), c.Expected, 1e-3) << "fraction " << c.Fraction;
}

TEST(FrameTimingsTest, NothingRecordedReadsZero) {
    const FrameTimings timings;
    EXPECT_EQ(timings.UpdateMsPercentile(0.5), 0.0);
    EXPECT_EQ(timings.FrameMsPercentile(0.99), 0.0);
    EXPECT_EQ(timings.FrameMsMax(), 0.0);
    EXPECT_EQ(timings.StartupMs(), 0.0);
    EXPECT_EQ(timings.LoadingOverrunMs(), 0.0);
}

TEST(FrameTimingsTest, StartupAndLoadingOverrunEndAtTheFirstGameFrame) {
    FrameTimings headless;
    headless.GameFrame(Clock::now(), 0.0);
    EXPECT_GT(headless.StartupMs(), 0.0);
    EXPECT_EQ(headless.LoadingOverrunMs(), 0.0); // no loading screen ran

    FrameTimings windowed;
    windowed.LoadingCountDone();
    // The pause separates the two calls: had the second one restarted the count, the overrun could
    // come out below 5 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    windowed.LoadingCountDone(); // the first time counts
    const Clock::time_point begin = Clock::now();
    windowed.GameFrame(begin, 0.0);
    const double overrun = windowed.LoadingOverrunMs();
    EXPECT_GE(overrun, 5.0);
    EXPECT_GE(windowed.FrameMsMax(), 0.0);
    EXPECT_GE(windowed.StartupMs(), overrun);
    windowed.GameFrame(Clock::now(), 0.0);
    EXPECT_EQ(windowed.LoadingOverrunMs(), overrun); // later frames change nothing
}

} // namespace
} // namespace app
