// Extra passengers for stress and speed runs (`skyport --passengers N`): brought in by the
// game's spawner while the airport is shown, a few a frame, and sent along the route.
#include "GameScenario.h"
#include "game/airport/PassengerSpawnerManager.h"

namespace scenario {
namespace {

class ExtraPassengersScenario : public GameScenario {
protected:
    game::PassengerSpawnerManager& Spawner() { return *Hub().PassengerSpawnerManager; }
};

TEST_F(ExtraPassengersScenario, EnterAFewAFrameInIdleModeWithoutTheGameStartedAndWalkTheRoute) {
    Build(game::GameMode::Idle);
    const int remaining = Spawner().RemainingPassenger;
    Spawner().AddExtraPassengers(10);
    Frames(1);
    EXPECT_EQ(Spawner().SpawnedCount(), game::PassengerSpawnerManager::ExtraPassengersPerFrame);
    Frames(5);
    EXPECT_EQ(Spawner().SpawnedCount(), 10);
    EXPECT_EQ(Spawner().ExtraPassengersToCome(), 0);
    EXPECT_EQ(Spawner().RemainingPassenger, remaining); // the runner's passengers are still to come
    EXPECT_EQ(Spawner().PassengerInAirport, 10);
    // They go through the x-ray lane like any passenger.
    EXPECT_TRUE(RunUntil([&] { return Players().GetTotalCoinCount() > 0.0f; }, 60 * 60));
}

TEST_F(ExtraPassengersScenario, WaitWhileTheRunnerIsPlayed) {
    Build(game::GameMode::Runner);
    Spawner().AddExtraPassengers(3);
    Spawner().AddExtraPassengers(-5); // nothing to take back
    Frames(10);
    EXPECT_EQ(Spawner().SpawnedCount(), 0);
    EXPECT_EQ(Spawner().ExtraPassengersToCome(), 3);
}

} // namespace
} // namespace scenario
