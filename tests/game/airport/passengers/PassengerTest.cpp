/*
 * Follows a single passenger through its life: the random look and bag it gets on leaving the
 * pool, its walking speed, a service in a lane, and its return to the pool. Walking is done by the
 * navigation agent, whereas a service switches the agent off and moves the passenger with a tween.
 * Speed changes therefore have to reach both. Coins are paid when a service ends, so one cut short
 * pays nothing.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "PassengerScene.h"

namespace game::testing {
namespace {

class PassengerTest : public ::testing::Test {
protected:
    void SetUp() override { Airport.StartAirport(); }
    PassengerScene Airport;
};

TEST_F(PassengerTest, FourInFiveCarryABagAndTheirLookRadiusAndBagFollowTheDraw) {
    // A fixed seed makes the 500 draws, and so the bag count checked at the end, the same on every
    // run.
    engine::Random::Seed(11);
    int withBag = 0;
    for (int i = 0; i < 500; ++i) {
        game::Passenger& p = Airport.NewPassenger();
        EXPECT_EQ(p.HasLuggage, game::Passenger::LastLuggageDraw() > 0);
        EXPECT_EQ(p.Luggage->ActiveSelf(), p.HasLuggage);
        EXPECT_FLOAT_EQ(p.NavMeshAgent->Radius, p.HasLuggage ? 0.45f : 0.25f);
        int shown = 0;
        for (std::size_t look = 0; look < p.PassengerObjects.size(); ++look)
            if (p.PassengerObjects[look]->ActiveSelf()) {
                ++shown;
                // The index of the visible look has to equal the numeric value of Gender, so the
                // order of PassengerObjects must match that enum.
                EXPECT_EQ(static_cast<int>(look), static_cast<int>(p.Gender));
            }
        EXPECT_EQ(shown, 1);
        withBag += p.HasLuggage ? 1 : 0;
        Airport.Pool().DeSpawnItem(engine::Ref<PoolObject>(&p));
    }
    // Four in five of 500 is 400; the bounds allow 40 either way, about four and a half standard
    // deviations (roughly 9 each).
    EXPECT_GT(withBag, 360); // 400 expected
    EXPECT_LT(withBag, 440);
}

TEST_F(PassengerTest, RunnerModeSlowsWalkersDownAndIdleModeRestoresTheirSpeed) {
    game::Passenger& p = Airport.NewPassenger();
    EXPECT_FLOAT_EQ(p.NavMeshAgent->Speed, 3.0f);
    Airport.Player().CurrentGameMode = GameMode::Runner;
    Airport.Hub.GameModeChanged(GameMode::Runner);
    EXPECT_FLOAT_EQ(p.NavMeshAgent->Speed, 3.0f / 5.0f);
    Airport.Player().CurrentGameMode = GameMode::Idle;
    Airport.Hub.GameModeChanged(GameMode::Idle);
    EXPECT_FLOAT_EQ(p.NavMeshAgent->Speed, 3.0f);
}

// The agent's speed changes at once, 3 to 6 and back, but the tween's time scale takes up to 0.1 s
// to settle at 2 or 1. The passenger must be in a service first, since otherwise there is no tween
// to read.
TEST_F(PassengerTest, TheTapBoostDoublesTheWalkAndSpeedsTheRunningServiceUpWithinATenthOfASecond) {
    game::Passenger& p = Airport.NewPassenger(Airport.Lane->EnterPoint->Position());
    p.InteractWithUnit(*Airport.Lane);
    ASSERT_TRUE(p.HasMoveTween());
    p.OnClickerStateChanged(true);
    EXPECT_FLOAT_EQ(p.NavMeshAgent->Speed, 6.0f);
    Airport.Seconds(0.1f);
    EXPECT_NEAR(p.MoveTween().TimeScale(), 2.0f, 1e-3f);
    p.OnClickerStateChanged(false);
    EXPECT_FLOAT_EQ(p.NavMeshAgent->Speed, 3.0f);
    Airport.Seconds(0.1f);
    EXPECT_NEAR(p.MoveTween().TimeScale(), 1.0f, 1e-3f);
}

TEST_F(PassengerTest, AServiceMovesThePassengerToTheExitInTheAreasTimeAndPaysOnce) {
    Airport.Gate->SetUnitState(UnitState::Locked, true); // the gate would take it at once
    game::Passenger& p = Airport.NewPassenger(Airport.Lane->EnterPoint->Position());
    const float coins = Airport.Player().GetTotalCoinCount();
    p.InteractWithUnit(*Airport.Lane);
    EXPECT_TRUE(p.IsInteracting);
    EXPECT_FALSE(p.NavMeshAgent->Enabled());
    EXPECT_EQ(Airport.Gates->WaitingArea->PassengersEntered.size(), 1u); // next area's queue at once
    Airport.Seconds(1.9f);
    EXPECT_TRUE(p.IsInteracting);
    Airport.Seconds(0.2f);
    EXPECT_FALSE(p.IsInteracting);
    EXPECT_TRUE(p.NavMeshAgent->Enabled());
    // The service lasts 2 s and the checks come at 2.1 s. The agent is on again by then, and 0.1 s
    // at speed 3 can carry the passenger 0.3 past the exit, hence the tolerance.
    EXPECT_NEAR(p.GetTransform().Position().z, Airport.Lane->ExitPoint->Position().z, 0.3f);
    EXPECT_FLOAT_EQ(Airport.Player().GetTotalCoinCount() - coins, 1.0f);
}

TEST_F(PassengerTest, APassengerReturnedDuringItsServiceIsNotServedFurther) {
    game::Passenger& p = Airport.NewPassenger(Airport.Lane->EnterPoint->Position());
    const float coins = Airport.Player().GetTotalCoinCount();
    p.InteractWithUnit(*Airport.Lane);
    Airport.Seconds(1.0f);
    Airport.Pool().DeSpawnItem(engine::Ref<PoolObject>(&p));
    EXPECT_TRUE(p.Despawned);
    EXPECT_FALSE(p.IsInteracting);
    EXPECT_FALSE(p.HasMoveTween());
    EXPECT_EQ(p.GetTransform().Position(), Airport.Spawner().PassengerSpawnPoint->Position());
    // The service was stopped after 1 s of its 2 s. Waiting 2 s more passes the moment it would
    // have ended, so a leftover tween or payment would show here.
    Airport.Seconds(2.0f);
    EXPECT_FLOAT_EQ(Airport.Player().GetTotalCoinCount(), coins);
    EXPECT_EQ(Airport.Spawner().PassengerInAirport, 0);
}

} // namespace
} // namespace game::testing
