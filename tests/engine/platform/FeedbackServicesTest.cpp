/*
 * Checks how reports reach the analytics and haptics backends through Services, and what the
 * in-memory and logging backends make of them. Services refers to one installed backend of each
 * kind, and installing nullptr removes it. A test that installs a local object has to remove it
 * before the object goes out of scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/LogAnalytics.h"
#include "engine/platform/LogHaptics.h"
#include "engine/platform/MemoryAnalytics.h"
#include "engine/platform/MemoryHaptics.h"
#include "engine/platform/Services.h"

namespace engine {
namespace {

TEST(FeedbackServices, WithoutABackendReportsAndHapticsGoNowhere) {
    // Removing first makes the test independent of what ran before it. The getters must still
    // return something callable, so callers need no null check.
    Services::InstallAnalytics(nullptr);
    Services::InstallHaptics(nullptr);
    LogCapture log;
    Services::GetAnalytics().LevelStarted(1);
    Services::GetAnalytics().Event("haptick_enabled", 2);
    Services::GetHaptics().Play(HapticTypes::LightImpact);
    Services::GetHaptics().Vibrate();
    EXPECT_TRUE(log.Lines().empty());
}

TEST(FeedbackServices, TheInstalledBackendHearsEverythingUntilItIsRemoved) {
    MemoryAnalytics analytics;
    MemoryHaptics haptics;
    Services::InstallAnalytics(&analytics);
    Services::InstallHaptics(&haptics);
    Services::GetAnalytics().LevelStarted(3);
    Services::GetAnalytics().LevelCompleted(3);
    Services::GetAnalytics().LevelFailed(4);
    Services::GetAnalytics().Event("haptick_disabled", 5);
    Services::GetHaptics().Play(HapticTypes::LightImpact);
    Services::GetHaptics().Play(HapticTypes::Failure);
    Services::GetHaptics().Vibrate();
    // Removal takes effect at once: the two calls after it must not arrive, so level 9 is missing
    // from the reports and the vibration count is 1, not 2.
    Services::InstallAnalytics(nullptr);
    Services::InstallHaptics(nullptr);
    Services::GetAnalytics().LevelStarted(9);
    Services::GetHaptics().Vibrate();

    using Kind = MemoryAnalytics::Kind;
    // The comparison covers the order of the reports as well. Level reports leave the name empty.
    const std::vector<MemoryAnalytics::Report> expected = {{Kind::LevelStarted, {}, 3},
        {Kind::LevelCompleted, {}, 3}, {Kind::LevelFailed, {}, 4}, {Kind::Event, "haptick_disabled", 5}};
    EXPECT_EQ(analytics.Reports(), expected);
    EXPECT_EQ(haptics.Played(), (std::vector<HapticTypes>{HapticTypes::LightImpact, HapticTypes::Failure}));
    EXPECT_EQ(haptics.Vibrations(), 1);
}

TEST(FeedbackServices, TheLoggingBackendsWriteOneLinePerReport) {
    LogAnalytics analytics;
    LogHaptics haptics;
    // The backends are called directly here, without Services, and the capture is in place before
    // the first call.
    LogCapture log;
    analytics.LevelStarted(2);
    analytics.LevelCompleted(2);
    analytics.LevelFailed(7);
    analytics.Event("haptick_enabled", 3);
    haptics.Play(HapticTypes::Warning);
    haptics.Vibrate();
    std::vector<std::string> lines;
    for (const LogLine& line : log.Lines()) lines.push_back(line.Message);
    const std::vector<std::string> expected = {"Analytics: level started 2", "Analytics: level completed 2",
        "Analytics: level failed 7", "Analytics: event haptick_enabled 3", "Haptic: Warning", "Haptic: vibrate"};
    EXPECT_EQ(lines, expected);
    // Analytics wrote the first four lines, so index 4 is the first haptic one, logged at Debug
    // instead of Info.
    EXPECT_EQ(log.Lines()[0].Level, LogLevel::Info);
    EXPECT_EQ(log.Lines()[4].Level, LogLevel::Debug);
}

} // namespace
} // namespace engine
