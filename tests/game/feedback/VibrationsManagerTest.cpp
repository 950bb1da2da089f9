/*
 * Checks the vibration switch and the timing of the two haptic patterns. Calls go through
 * VibrationsManager into a haptics backend that keeps plain vibrations as a count and typed
 * haptics as a list, and time moves only when frames are run. Most tests use a fixture that has
 * already started the managers; the one on calls before initialisation builds its scenes itself
 * and leaves Start out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/feedback/FeedbackScene.h"

namespace game::testing {
namespace {

using engine::HapticTypes;
using Kind = engine::MemoryAnalytics::Kind;
using Report = engine::MemoryAnalytics::Report;

class VibrationsManagerTest : public ::testing::Test {
protected:
    VibrationsManagerTest() { mGame.Start(); }

    // Runs frames for `seconds` and gives the times (from now) at which the plain
    // vibrations after the first `felt` ones came; those already felt count as now.
    std::vector<double> VibrationTimes(float seconds, int felt) {
        // The count is read before each frame is run, so a pulse given at the moment of the call
        // lands at time 0. Adding 0.5 rounds to whole frames: 2 s gives 120, and the loop looks at
        // frames 0 to 120 inclusive.
        std::vector<double> times;
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int frame = 0; frame <= frames; ++frame) {
            for (; felt < mGame.Haptics.Vibrations(); ++felt) times.push_back(frame / 60.0);
            mGame.Frames(1);
        }
        return times;
    }

    FeedbackScene mGame;
};

// Units unlocked from the airport record ask for haptics before the manager's turn in
// start-up: the stored switch already decides.
TEST(VibrationsBeforeInitialisation, FollowTheStoredSwitch) {
    for (int stored : {0, 2}) {
        FeedbackScene game;
        game.Store(Constants::VIBRATION_STATE, stored);
        game.Vibrations().PlayVibration(HapticTypes::LightImpact);
        game.Vibrations().Vibrate();
        EXPECT_TRUE(game.Haptics.Played().empty()) << stored;
        EXPECT_EQ(game.Haptics.Vibrations(), 0) << stored;
    }
    FeedbackScene fresh;
    fresh.Vibrations().PlayVibration(HapticTypes::LightImpact);
    EXPECT_EQ(fresh.Haptics.Played(), std::vector<HapticTypes>{HapticTypes::LightImpact}) << "nothing stored: on";
}

TEST_F(VibrationsManagerTest, ToggleReportsTheLevelNumberAfterTheCurrentOneAndSavesTheSwitch) {
    mGame.Hub.LevelManager->CurrentLevelNumber = 4;
    mGame.Vibrations().ToggleVibration();
    EXPECT_FALSE(mGame.Vibrations().IsVibrationOn);
    EXPECT_EQ(mGame.Saved(Constants::VIBRATION_STATE), 0);
    mGame.Vibrations().ToggleVibration();
    EXPECT_TRUE(mGame.Vibrations().IsVibrationOn);
    EXPECT_EQ(mGame.Saved(Constants::VIBRATION_STATE), 1);
    EXPECT_EQ(mGame.Analytics.Reports(),
        (std::vector<Report>{{Kind::Event, "haptick_disabled", 5}, {Kind::Event, "haptick_enabled", 5}}));
}

TEST_F(VibrationsManagerTest, SwitchedOffNothingStartsButARunningPatternFinishes) {
    mGame.Vibrations().LongVibrate();
    mGame.Vibrations().ToggleVibration();
    mGame.Vibrations().PlayVibration(HapticTypes::LightImpact);
    mGame.Vibrations().Vibrate();
    mGame.Vibrations().LongVibrate();
    mGame.Vibrations().PlayPowerOff();
    // Two seconds outlast the long pattern, whose last pulse comes at about 0.9 s.
    mGame.Frames(120);
    EXPECT_TRUE(mGame.Haptics.Played().empty());
    EXPECT_EQ(mGame.Haptics.Vibrations(), 3) << "only the long vibration started before the switch";
}

TEST_F(VibrationsManagerTest, LongVibrationIsThreePulsesAndARestartBeginsAgain) {
    mGame.Vibrations().LongVibrate();
    const std::vector<double> once = VibrationTimes(2.0f, 0);
    ASSERT_EQ(once.size(), 3u);
    // Pulses are due at 0, 0.45 and 0.9 s. They can only be seen on a frame, so the tolerance is
    // just over one frame.
    for (std::size_t i = 0; i < once.size(); ++i) EXPECT_NEAR(once[i], 0.45 * static_cast<double>(i), 1.01 / 60.0);

    mGame.Vibrations().LongVibrate();
    mGame.Frames(30); // after two pulses
    // Read before the restart, so that the new pattern's immediate pulse is counted as its first.
    // The old pattern's third pulse was due about 0.4 s from here and would show up as a fourth
    // entry.
    const int felt = mGame.Haptics.Vibrations();
    mGame.Vibrations().LongVibrate();
    const std::vector<double> restarted = VibrationTimes(2.0f, felt);
    ASSERT_EQ(restarted.size(), 3u) << "the first pattern's third pulse never comes";
    for (std::size_t i = 0; i < restarted.size(); ++i)
        EXPECT_NEAR(restarted[i], 0.45 * static_cast<double>(i), 1.01 / 60.0);
}

TEST_F(VibrationsManagerTest, PowerOffIsFailureThenWarningInRealTimeEvenWhenTheGameIsPaused) {
    engine::Time::SetTimeScale(0.0f);
    mGame.Vibrations().PlayPowerOff();
    EXPECT_EQ(mGame.Haptics.Played(), std::vector<HapticTypes>{HapticTypes::Failure});
    mGame.Frames(12);
    mGame.Vibrations().PlayPowerOff(); // a new pattern replaces the first
    // Now 25 frames, about 0.417 s, after the second call and 37 after the first. The Warning
    // arrives within the next three frames, so it is due by 28 frames; the first pattern's would
    // already have come had it not been replaced.
    mGame.Frames(25);
    EXPECT_EQ(mGame.Haptics.Played(), (std::vector<HapticTypes>{HapticTypes::Failure, HapticTypes::Failure}));
    mGame.Frames(3);
    EXPECT_EQ(mGame.Haptics.Played(),
        (std::vector<HapticTypes>{HapticTypes::Failure, HapticTypes::Failure, HapticTypes::Warning}));
    // Another half second shows that the Warning comes once and does not repeat.
    mGame.Frames(30);
    EXPECT_EQ(mGame.Haptics.Count(HapticTypes::Warning), 1);
}

} // namespace
} // namespace game::testing
