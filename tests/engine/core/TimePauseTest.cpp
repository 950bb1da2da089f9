#include <gtest/gtest.h>

#include "engine/core/Time.h"

namespace {

using engine::Time;

class TimePauseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Time::SetFixedStep(true);
    }
    void TearDown() override {
        Time::SetPaused(false);
        Time::Reset();
    }
};

TEST_F(TimePauseTest, PausedScaledTimeStandsStillWhileUnscaledTimeRuns) {
    Time::Advance(0.0f);
    const double scaledBefore = Time::TimePrecise();
    const double unscaledBefore = Time::UnscaledTimePrecise();
    Time::SetPaused(true);
    for (int i = 0; i < 30; ++i) Time::Advance(0.0f);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_EQ(Time::TimePrecise(), scaledBefore);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), Time::FixedDeltaTime);
    EXPECT_NEAR(Time::UnscaledTimePrecise() - unscaledBefore, 30 * Time::FixedDeltaTime, 1e-6);
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "the game's own scale is not touched";
}

// The game's slow motion survives a pause, and so does a scale the game sets meanwhile.
TEST_F(TimePauseTest, UnpausedTimeGoesOnAtTheScaleTheGameLastSet) {
    Time::SetTimeScale(0.3f);
    Time::SetPaused(true);
    Time::Advance(0.0f);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    Time::SetPaused(false);
    Time::Advance(0.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.3f * Time::FixedDeltaTime);

    Time::SetPaused(true);
    Time::SetTimeScale(0.5f); // a routine on unscaled time ends the slow motion
    Time::Advance(0.0f);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_EQ(Time::TimeScale(), 0.5f);
    Time::SetPaused(false);
    Time::Advance(0.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f * Time::FixedDeltaTime);
}

// A new scene's clocks start while the window is still out of focus: they stay paused.
TEST_F(TimePauseTest, ResetLeavesThePauseOfTheWindow) {
    Time::SetPaused(true);
    Time::Reset();
    EXPECT_TRUE(Time::Paused());
    Time::Advance(0.0f);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
}

} // namespace
