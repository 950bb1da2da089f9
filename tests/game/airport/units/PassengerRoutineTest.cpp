#include <gtest/gtest.h>

#include <algorithm>

#include "game/airport/Passenger.h"
#include "tests/game/airport/units/AirportUnitsScene.h"

namespace game::testing {
namespace {

// An x-ray lane with two passengers already standing at its entry point (so leading in
// takes no time), and a counter zone with room. The lane takes one, then waits the pause
// (service 2 s over a line of 4) before it takes the other.
struct LaneWithTwoWaiting {
    AirportUnitsScene Airport;
    XrayArea& Xray = Airport.AddArea<XrayArea>(AreaType::Xray, AreaType::Counter, 2.0f);
    CounterArea& Counter = Airport.AddArea<CounterArea>(AreaType::Counter, AreaType::Escalator, 2.0f, 50);
    XrayUnit& Lane = Airport.AddUnit<XrayUnit>(Xray, 0, UnitState::Unlocked, 1);
    CounterUnit& Desk = Airport.AddUnit<CounterUnit>(Counter, 0, UnitState::Locked);

    game::Passenger& AddWaiting(const char* name) {
        auto& p = Airport.Scene.CreateGameObject(name).AddComponent<game::Passenger>();
        p.Despawned = false;
        Xray.WaitingArea->PassengerEntered(p);
        return p;
    }
    bool Waiting(const game::Passenger& p) const {
        const auto& list = Xray.WaitingArea->PassengersEntered;
        return std::any_of(list.begin(), list.end(), [&](const auto& ref) { return ref.Get() == &p; });
    }
    // Frames until `p` leaves the x-ray zone; -1 when it has not within `limit` frames.
    int FramesUntilTaken(const game::Passenger& p, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            Airport.Scene.RunFrames(1);
            if (!Waiting(p)) return frame;
        }
        return -1;
    }
};

TEST(PassengerRoutine, PausesBetweenPassengersByDurationOverLineCount) {
    LaneWithTwoWaiting lane;
    game::Passenger& first = lane.AddWaiting("First");
    game::Passenger& second = lane.AddWaiting("Second");
    lane.Airport.Start();

    const int taken = lane.FramesUntilTaken(first, 10);
    ASSERT_GT(taken, 0);
    EXPECT_TRUE(lane.Waiting(second));
    // Entered in the counter's queue at once, while the lane still serves it.
    EXPECT_TRUE(std::any_of(lane.Counter.WaitingArea->PassengersEntered.begin(),
        lane.Counter.WaitingArea->PassengersEntered.end(), [&](const auto& r) { return r.Get() == &first; }));

    // 0.5 s at 60 frames a second, give or take the frames of the waits themselves.
    const int pause = lane.FramesUntilTaken(second, 120);
    EXPECT_GE(pause, 30);
    EXPECT_LE(pause, 33);
}

TEST(PassengerRoutine, RunnerModeStretchesThePauseFiveTimes) {
    LaneWithTwoWaiting lane;
    game::Passenger& first = lane.AddWaiting("First");
    game::Passenger& second = lane.AddWaiting("Second");
    lane.Airport.Start();
    lane.Airport.Hub.GameModeChanged(GameMode::Runner);

    ASSERT_GT(lane.FramesUntilTaken(first, 10), 0);
    const int pause = lane.FramesUntilTaken(second, 400);
    EXPECT_GE(pause, 150);
    EXPECT_LE(pause, 153);
}

TEST(PassengerRoutine, NoPassengerIsTakenWhileTheNextZoneIsFull) {
    LaneWithTwoWaiting lane;
    game::Passenger& first = lane.AddWaiting("First");
    lane.Counter.WaitingArea->Limit = 0;
    lane.Airport.Start();
    EXPECT_EQ(lane.FramesUntilTaken(first, 30), -1);
    lane.Counter.WaitingArea->Limit = 5;
    EXPECT_GT(lane.FramesUntilTaken(first, 5), 0);
}

TEST(PassengerRoutine, APassengerSentBackToThePoolIsDroppedAndTheLaneGoesOn) {
    LaneWithTwoWaiting lane;
    game::Passenger& gone = lane.AddWaiting("Gone");
    gone.Despawned = true;
    lane.Airport.Start();
    lane.Airport.Scene.RunFrames(5);
    EXPECT_EQ(lane.Lane.GetSelectedPassenger(), nullptr);
    EXPECT_FALSE(lane.Waiting(gone)) << "left listed it would stay the closest and block the lane";
    EXPECT_FALSE(gone.IsInteracting);

    game::Passenger& next = lane.AddWaiting("Next");
    EXPECT_GT(lane.FramesUntilTaken(next, 5), 0);
}

} // namespace
} // namespace game::testing
