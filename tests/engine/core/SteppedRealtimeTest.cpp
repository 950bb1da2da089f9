#include <gtest/gtest.h>

#include "engine/core/Time.h"

namespace {

using engine::Time;

class SteppedRealtimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Time::SetFixedStep(false);
    }
    void TearDown() override {
        Time::EndSteppedRealtime();
        Time::SetFixedStep(true);
        Time::Reset();
    }
};

// A recorded window run and its replay must read the same real time: it moves only with
// the frames, by their real durations (uncapped, unlike the frame delta), from the start
// given, and reads the same however often a frame asks.
TEST_F(SteppedRealtimeTest, RealTimeMovesByTheFramesRealDurationsOnly) {
    Time::StepRealtimeFrom(100.0);
    EXPECT_EQ(Time::RealtimeSinceStartupPrecise(), 100.0);
    const float frames[] = {0.016f, 1.5f, -0.2f, 0.02f}; // a stall beyond the cap; a clock that went back
    double expected = 100.0;
    for (float real : frames) {
        Time::Advance(real);
        expected += real > 0.0f ? real : 0.0f;
        EXPECT_EQ(Time::RealtimeSinceStartupPrecise(), expected);
        EXPECT_EQ(Time::RealtimeSinceStartupPrecise(), expected); // the same all through the frame
    }
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.02f);
    EXPECT_NEAR(Time::UnscaledTimePrecise(), 0.016 + Time::MaxDeltaTime + 0.0 + 0.02, 1e-6);
}

// A new scene resets the clocks, not real time; ending the stepping gives the wall clock back.
TEST_F(SteppedRealtimeTest, GoesOnThroughAResetUntilEnded) {
    Time::StepRealtimeFrom(5.0);
    Time::Advance(0.5f);
    Time::Reset();
    EXPECT_TRUE(Time::SteppedRealtime());
    EXPECT_EQ(Time::RealtimeSinceStartupPrecise(), 5.5);
    EXPECT_EQ(Time::UnscaledTimePrecise(), 0.0);
    Time::EndSteppedRealtime();
    EXPECT_FALSE(Time::SteppedRealtime());
    const double wall = Time::RealtimeSinceStartupPrecise();
    Time::Advance(10.0f);
    EXPECT_LT(Time::RealtimeSinceStartupPrecise() - wall, 5.0); // the wall clock, not the frames
}

} // namespace
