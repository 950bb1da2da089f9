/*
 * Checks the short boost a tap gives the airport: when it starts and ends, who may start one, and
 * how particles, walking passengers and running service moves follow it. A tap enters through
 * Clicked, or through TapOnFreeSpace, which looks at the game mode and the input state first. The
 * scene records each raised state in Raised, so a test can compare the whole sequence of starts
 * and ends, not just the current flag. Time passes only when a test runs frames, so taps without
 * frames between them fall at the same moment.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/core/Constants.h"
#include "tests/game/airport/clicker/ClickerScene.h"

namespace game::testing {
namespace {

using Boosts = std::vector<bool>;

// --- the boost and its timing

TEST(ClickerBoost, ATapStartsOneBoostThatEndsAfterAQuarterSecond) {
    ClickerScene airport;
    airport.Clicker().Clicked();
    EXPECT_TRUE(airport.Clicker().isClicked);
    EXPECT_EQ(airport.Raised, Boosts{true});
    EXPECT_EQ(airport.Haptics.Count(engine::HapticTypes::LightImpact), 1);

    // 12 frames of 1/60 s; the boost lasts 15, and the 6 frames run next take it past its end.
    airport.Seconds(0.2f);
    EXPECT_TRUE(airport.Clicker().isClicked) << "still within its quarter second";
    airport.Seconds(0.1f);
    EXPECT_FALSE(airport.Clicker().isClicked);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(airport.Raised, (Boosts{true, false}));
}

TEST(ClickerBoost, TapsDuringABoostNeitherExtendNorQueueIt) {
    ClickerScene airport;
    airport.Clicker().Clicked();
    airport.Clicker().Clicked(); // the same frame
    airport.Seconds(0.1f);
    airport.Clicker().Clicked(); // 0.1 s after the first
    EXPECT_EQ(airport.Raised, Boosts{true});
    EXPECT_EQ(airport.Haptics.Count(engine::HapticTypes::LightImpact), 1);

    // Had the tap at 0.1 s restarted the clock, the boost would last until 0.35 s and the closing
    // false would still be absent here.
    airport.Seconds(0.2f); // 0.3 s after the first tap: the first boost has ended on time
    EXPECT_EQ(airport.Raised, (Boosts{true, false}));
    EXPECT_FALSE(airport.Clicker().isClicked);
    // Long enough for a queued boost to show up as a further true in Raised.
    airport.Seconds(0.5f);
    EXPECT_EQ(airport.Raised, (Boosts{true, false})) << "no boost was queued";
}

TEST(ClickerBoost, ATapAfterTheBoostEndedGivesASecondBoost) {
    ClickerScene airport;
    airport.Clicker().Clicked();
    airport.Seconds(0.1f);
    airport.Clicker().Clicked();
    airport.Seconds(0.2f);
    // The tap at 0.1 s fell inside the first boost and left no entry; this one comes after the end
    // at 0.25 s and raises the second true.
    airport.Clicker().Clicked(); // 0.3 s after the first
    EXPECT_EQ(airport.Raised, (Boosts{true, false, true}));
    EXPECT_TRUE(airport.Clicker().isClicked);
    airport.Seconds(0.3f);
    EXPECT_EQ(airport.Raised, (Boosts{true, false, true, false}));
}

TEST(ClickerBoost, TheBoostRunsInGameTime) {
    ClickerScene airport;
    // At half speed 0.4 s of frames is 0.2 s of game time. A boost timed by the real clock would
    // already be over by then, so the first reading tells the two apart.
    engine::Time::SetTimeScale(0.5f);
    airport.Clicker().Clicked();
    airport.Seconds(0.4f); // 0.2 s of game time
    // The readings are kept in locals so that the time scale, which is shared by the whole
    // program, is back at 1 before anything is checked.
    const bool runningAtHalfSpeed = airport.Clicker().isClicked;
    airport.Seconds(0.2f); // 0.3 s of game time
    const bool runningAfter = airport.Clicker().isClicked;
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(runningAtHalfSpeed);
    EXPECT_FALSE(runningAfter);
}

// Any stored vibration switch but 1 reads as off, here as everywhere.
TEST(ClickerBoost, NoVibrationWhenThePlayerSwitchedItOff) {
    for (int stored : {0, 2}) {
        SCOPED_TRACE(stored);
        // A new scene for each value, because the switch is stored in the settings before the
        // managers are created.
        ClickerScene airport(stored);
        airport.Clicker().Clicked();
        EXPECT_EQ(airport.Raised, Boosts{true}) << "the boost itself still runs";
        EXPECT_TRUE(airport.Haptics.Played().empty());
    }
}

TEST(ClickerBoost, DeactivatingTheManagerEndsTheBoostAndLaterTapsStillWork) {
    ClickerScene airport;
    airport.Clicker().Clicked();
    airport.Clicker().GetGameObject().SetActive(false);
    // No frame has run since the tap, so the end is raised by the deactivation itself and not by
    // the boost's timer.
    EXPECT_EQ(airport.Raised, (Boosts{true, false}));
    EXPECT_FALSE(airport.Clicker().isClicked);
    EXPECT_EQ(airport.PlayingParticles(), 0);

    airport.Clicker().Clicked(); // inactive: no boost it could not end
    EXPECT_EQ(airport.Raised, (Boosts{true, false}));
    airport.Clicker().GetGameObject().SetActive(true);
    airport.Clicker().Clicked();
    EXPECT_EQ(airport.Raised, (Boosts{true, false, true}));
}

// --- who may start one: the free-space tap of the full-screen panels

struct TapCase {
    const char* Name;
    GameMode Mode;
    bool Interactable;
    // The expected outcome; it decides the returned value, the flag, the number of raised states
    // and the particles alike.
    bool Boosts;
};

class FreeSpaceTap : public ::testing::TestWithParam<TapCase> {};

TEST_P(FreeSpaceTap, BoostsOnlyInIdleModeWhileInputIsAccepted) {
    const TapCase c = GetParam();
    ClickerScene airport;
    airport.Hub.GameModeChanged(c.Mode);
    // Set after the mode change, so the case's own value is the one in force when the tap comes.
    airport.Input().Interactable = c.Interactable;
    EXPECT_EQ(airport.Clicker().TapOnFreeSpace(), c.Boosts);
    EXPECT_EQ(airport.Clicker().isClicked, c.Boosts);
    EXPECT_EQ(airport.Raised.size(), c.Boosts ? 1u : 0u);
    // One effect for each of the two areas, already playing although no frame has run since the
    // tap.
    EXPECT_EQ(airport.PlayingParticles(), c.Boosts ? 2 : 0);
}

// All four combinations of mode and accepted input; only idle mode with input accepted may boost.
INSTANTIATE_TEST_SUITE_P(Modes, FreeSpaceTap,
    ::testing::Values(TapCase{"IdleAccepting", GameMode::Idle, true, true},
        TapCase{"RunnerAccepting", GameMode::Runner, true, false},
        TapCase{"IdleNotAccepting", GameMode::Idle, false, false},
        TapCase{"RunnerNotAccepting", GameMode::Runner, false, false}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.Name); });

// --- how the airport follows it

TEST(ClickerReactions, TheBoostParticlesPlayForTheBoostOnly) {
    ClickerScene airport;
    ASSERT_EQ(airport.PlayingParticles(), 0);
    airport.Clicker().Clicked();
    airport.Frames(1);
    EXPECT_EQ(airport.PlayingParticles(), 2);
    airport.Seconds(0.3f);
    EXPECT_EQ(airport.PlayingParticles(), 0);
}

TEST(ClickerReactions, PassengersWalkTwiceAsFastDuringTheBoost) {
    ClickerScene airport;
    game::Passenger& walking = airport.NewPassenger();
    game::Passenger& parked = airport.NewPassenger({2.0f, 0.0f, 0.0f});
    // Back in the pool before the boost starts, to show that parked passengers follow it as well.
    // One that missed the end of a boost would keep the doubled multiplier when handed out again.
    airport.Pool().DeSpawnItem(&parked);
    ASSERT_FLOAT_EQ(walking.NavMeshAgent->Speed, 3.0f);

    airport.Clicker().Clicked();
    EXPECT_FLOAT_EQ(walking.ClickerMultiplier, 2.0f);
    // The base speed of 3 times the multiplier of 2, applied within the tap itself, without a
    // frame in between.
    EXPECT_FLOAT_EQ(walking.NavMeshAgent->Speed, 6.0f);
    EXPECT_FLOAT_EQ(parked.ClickerMultiplier, 2.0f) << "a parked passenger hears the boost too";

    airport.Seconds(0.3f);
    EXPECT_FLOAT_EQ(walking.ClickerMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(walking.NavMeshAgent->Speed, 3.0f);
    EXPECT_FLOAT_EQ(parked.ClickerMultiplier, 1.0f) << "and walks at the base speed when handed out again";
}

TEST(ClickerReactions, ARunningServiceMoveSpeedsUpToTwiceItsRateAndBack) {
    ClickerScene airport;
    // Placed on the lane's enter point, so the service move is already running when the boost
    // starts.
    game::Passenger& passenger = airport.NewPassenger(airport.Lane->EnterPoint->Position());
    passenger.InteractWithUnit(*airport.Lane);
    ASSERT_TRUE(passenger.HasMoveTween());
    ASSERT_FLOAT_EQ(passenger.MoveTween().TimeScale(), 1.0f);

    airport.Clicker().Clicked();
    airport.Seconds(0.05f);
    const float halfway = passenger.MoveTween().TimeScale();
    EXPECT_GT(halfway, 1.0f);
    EXPECT_LT(halfway, 2.0f) << "the rate is tweened in 0.1 s, not set";
    airport.Seconds(0.1f);
    EXPECT_FLOAT_EQ(passenger.MoveTween().TimeScale(), 2.0f);

    // Now 0.05 + 0.1 + 0.25 = 0.4 s after the tap, past the 0.35 s at which the rate is back at 1.
    airport.Seconds(0.25f); // the boost ended at 0.25 s, its tween back took 0.1 s
    // The move must still be running here, or there would be no rate left to read.
    ASSERT_TRUE(passenger.HasMoveTween());
    EXPECT_FLOAT_EQ(passenger.MoveTween().TimeScale(), 1.0f);
}

TEST(ClickerReactions, RunnerModeKeepsPassengersSlowedEvenDuringABoost) {
    ClickerScene airport;
    game::Passenger& passenger = airport.NewPassenger();
    airport.Hub.GameModeChanged(GameMode::Runner);
    // Read from the agent instead of written as a number, so the test depends only on the runner
    // speed being below 3 and staying unchanged.
    const float runnerSpeed = passenger.NavMeshAgent->Speed;
    ASSERT_LT(runnerSpeed, 3.0f);
    airport.Clicker().Clicked(); // as a caller that skipped the mode check would
    EXPECT_FLOAT_EQ(passenger.NavMeshAgent->Speed, runnerSpeed);
}

} // namespace
} // namespace game::testing
