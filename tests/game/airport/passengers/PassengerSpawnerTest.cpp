/*
 * Checks when, and how fast, the spawner lets passengers into the airport. Passengers still owed
 * enter one per frame; once none are owed, a real-time cooldown paces the arrivals, and in both
 * cases a full waiting zone stops them. Nothing spawns until the hub starts the game in idle mode,
 * so the tests that expect arrivals go through StartIdle. Where exact counts matter the lane is
 * locked, because serving passengers would disturb the zone's room.
 */
#include <gtest/gtest.h>

#include "PassengerScene.h"

namespace game::testing {
namespace {

class PassengerSpawnerTest : public ::testing::Test {
protected:
    // Start-up in idle mode, then the play button.
    void StartIdle(int remaining) {
        // StartAirport adds the rewards' passengers to RemainingPassenger, so the test's own
        // number must be written after it, and before StartGame lets the spawning begin.
        Airport.StartAirport();
        Airport.Spawner().RemainingPassenger = remaining;
        Airport.Hub.StartGame();
    }
    game::WaitingArea& Zone() { return *Airport.Xray->WaitingArea; }
    PassengerScene Airport;
};

TEST_F(PassengerSpawnerTest, TheStartAddsTheRewardsPassengersAndNothingComesBeforeTheIdleGameStarts) {
    Airport.StartAirport();
    EXPECT_EQ(Airport.Spawner().RemainingPassenger, Airport.Rewards().FinalPassengerCount);
    Airport.Frames(30);
    EXPECT_EQ(Airport.Spawner().SpawnedCount(), 0);
    Airport.Player().CurrentGameMode = GameMode::Runner;
    Airport.Hub.StartGame(); // started in runner mode: still nothing
    Airport.Frames(30);
    EXPECT_FALSE(Airport.Spawner().isIdleGameStarted);
}

TEST_F(PassengerSpawnerTest, ThePassengersStillToComeEnterOnePerFrameUntilTheZoneIsFull) {
    StartIdle(20);
    Airport.Lane->SetUnitState(UnitState::Locked, true); // nobody is served meanwhile
    // Three entered by hand leave 10 - 3 = 7 places, so each of the next seven frames brings one
    // passenger. The starting count is read after them, which keeps them out of the difference.
    for (int i = 0; i < 3; ++i) Zone().PassengerEntered(Airport.NewPassenger());
    const int before = Airport.Spawner().SpawnedCount();
    for (int frame = 1; frame <= 7; ++frame) {
        Airport.Frames(1);
        EXPECT_EQ(Airport.Spawner().SpawnedCount() - before, frame);
    }
    EXPECT_TRUE(Zone().IsFull());
    Airport.Frames(10);
    EXPECT_EQ(Airport.Spawner().SpawnedCount() - before, 7);
    // Of the 20 owed, 20 - 7 = 13 remain. With 3 + 7 = 10 inside, the counter shows 13 + 10 = 23,
    // while the lane's queue holds just the 7 that the spawner sent.
    EXPECT_EQ(Airport.Spawner().RemainingPassenger, 13);
    EXPECT_EQ(Airport.Spawner().PassengerInAirport, 10);
    EXPECT_EQ(Airport.Spawner().ActivePassengerCounter->ShownCount(), 23);
    EXPECT_EQ(Airport.Lane->GetPassengerQueueCount(), 7);
}

TEST_F(PassengerSpawnerTest, WithNoPassengersLeftOneComesEveryCooldownOfRealTime) {
    StartIdle(0);
    Airport.Lane->SetUnitState(UnitState::Locked, true);
    // The last timed spawn counts from 0: the first comes once more than 4 s have passed.
    Airport.RunUntilRealtime(4.0f);
    EXPECT_EQ(Airport.Spawner().SpawnedCount(), 0);
    Airport.Frames(1);
    EXPECT_EQ(Airport.Spawner().SpawnedCount(), 1);
    // The cooldown restarts at the spawn: 3.9 s later is still short of 4 s, and 0.2 s more makes
    // 4.1 s.
    Airport.Seconds(3.9f);
    EXPECT_EQ(Airport.Spawner().SpawnedCount(), 1);
    Airport.Seconds(0.2f);
    EXPECT_EQ(Airport.Spawner().SpawnedCount(), 2);
    EXPECT_EQ(Airport.Spawner().RemainingPassenger, 0);
}

TEST_F(PassengerSpawnerTest, AZeroCooldownSpawnsInEveryFrameWithRoom) {
    Airport.Remote.Set("PassengerSpawnCooldown", "0");
    StartIdle(0);
    Airport.Lane->SetUnitState(UnitState::Locked, true);
    Airport.Frames(1); // the real clock has not moved past 0 yet at the first frame
    const int first = Airport.Spawner().SpawnedCount();
    Airport.Frames(5);
    EXPECT_EQ(Airport.Spawner().SpawnedCount(), first + 5);
    Airport.Frames(20);
    EXPECT_EQ(Airport.Spawner().SpawnedCount(), 10); // the zone's limit
}

TEST_F(PassengerSpawnerTest, SwitchingToIdleBringsTheLastLevelsPassengers) {
    Airport.StartAirport();
    Airport.Rewards().FinalPassengerCount = 7;
    const int before = Airport.Spawner().RemainingPassenger;
    Airport.Hub.GameModeChanged(GameMode::Runner);
    EXPECT_EQ(Airport.Spawner().RemainingPassenger, before);
    Airport.Hub.GameModeChanged(GameMode::Idle);
    EXPECT_EQ(Airport.Spawner().RemainingPassenger, before + 7);
}

TEST_F(PassengerSpawnerTest, DespawningEveryoneEmptiesTheAirportTheQueuesAndTheSeats) {
    StartIdle(5);
    Airport.Frames(5);
    ASSERT_EQ(Airport.Spawner().PassengerInAirport, 5);
    // One passenger also holds a seat on the plane, so the despawn has to give back that
    // reservation as well as clear the lists.
    Airport.Plane->NewPassengerEntered(*Airport.Spawner().ActivePassengers.back());
    Airport.Spawner().DespawnAllPassengers();
    EXPECT_TRUE(Airport.Spawner().ActivePassengers.empty());
    EXPECT_EQ(Airport.Spawner().PassengerInAirport, 0);
    EXPECT_EQ(Airport.Lane->GetPassengerQueueCount(), 0);
    EXPECT_TRUE(Zone().PassengersEntered.empty());
    EXPECT_EQ(Airport.Plane->ReservedSeatCount(), 0);
    EXPECT_EQ(Airport.Spawner().GetTotalPassengerCount(), 0);
}

} // namespace
} // namespace game::testing
