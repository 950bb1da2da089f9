/*
 * Checks the list of passengers that a waiting zone keeps and the choice of who is served next.
 * Passengers get in by touching the zone's trigger or by a direct PassengerEntered call, and the
 * list must hold each of them once. GetClosestPassenger then picks from it for a unit, passing
 * over those already in a service. Going back to the pool has to clear a passenger from every such
 * list.
 */
#include <gtest/gtest.h>

#include "PassengerScene.h"

namespace game::testing {
namespace {

class WaitingAreaTest : public ::testing::Test {
protected:
    void SetUp() override { Airport.StartAirport(); }
    game::WaitingArea& Zone() { return *Airport.Xray->WaitingArea; }
    // A passenger walking on its own, as the spawner sends one.
    game::Passenger& Walker(const glm::vec3& at) {
        game::Passenger& p = Airport.NewPassenger(at);
        p.Activate(*Airport.Lane->EnterPoint);
        return p;
    }
    PassengerScene Airport;
};

TEST_F(WaitingAreaTest, APassengerTouchingTheZoneTwiceIsListedOnce) {
    game::Passenger& p = Walker({0, 0, 0});
    engine::Collider& body = *p.GetGameObject().GetComponent<engine::Collider>();
    Zone().OnTriggerEnter(body);
    Zone().OnTriggerEnter(body);
    Zone().PassengerEntered(p);
    EXPECT_EQ(Zone().PassengersEntered.size(), 1u);
}

// A passenger being led to a unit has its agent switched off and may still cross the trigger.
// Listing it again would offer it for a second service.
TEST_F(WaitingAreaTest, APassengerLedInByAUnitIsNotListedAgainWhenItCrossesTheZone) {
    game::Passenger& p = Walker({0, 0, 0});
    p.NavMeshAgent->SetEnabled(false); // what a unit does when it takes it
    p.PassengerMovingToUnit();
    Zone().OnTriggerEnter(*p.GetGameObject().GetComponent<engine::Collider>());
    EXPECT_TRUE(Zone().PassengersEntered.empty());
}

TEST_F(WaitingAreaTest, RoomCanBeNegativeAndTheZoneIsFullAtItsLimit) {
    Zone().Limit = 2;
    EXPECT_EQ(Zone().GetAvaliablePassengerCount(), 2);
    Zone().PassengerEntered(Walker({0, 0, 0}));
    EXPECT_FALSE(Zone().IsFull());
    Zone().PassengerEntered(Walker({1, 0, 0}));
    EXPECT_TRUE(Zone().IsFull());
    // PassengerEntered does not enforce the limit, so with 3 inside and a limit of 2 the room is 2
    // - 3 = -1. Callers must treat full as zero or less.
    Zone().PassengerEntered(Walker({2, 0, 0})); // entered during a service, whatever the limit
    EXPECT_EQ(Zone().GetAvaliablePassengerCount(), -1);
    Zone().ResetValues();
    EXPECT_EQ(Zone().GetAvaliablePassengerCount(), 2);
}

TEST_F(WaitingAreaTest, TheClosestPassengerNotInAServiceIsChosenAndTheEarlierOnATie) {
    engine::Transform& target = *Airport.Lane->EnterPoint; // at z 5
    EXPECT_EQ(Zone().GetClosestPassenger(target), nullptr);
    // Distances to the target are 8 for far, 2 for left and right, and 0.5 for nearest. Left wins
    // the tie because it was entered before right.
    game::Passenger& far = Walker({0, 0, -3});
    game::Passenger& left = Walker({-2, 0, 5});
    game::Passenger& right = Walker({2, 0, 5});
    game::Passenger& nearest = Walker({0, 0, 4.5f});
    for (game::Passenger* p : {&far, &left, &right, &nearest}) Zone().PassengerEntered(*p);
    EXPECT_EQ(Zone().GetClosestPassenger(target), &nearest);
    nearest.IsInteracting = true;
    EXPECT_EQ(Zone().GetClosestPassenger(target), &left); // same distance as right, listed first
    Zone().RemovePassenger(left);
    EXPECT_EQ(Zone().GetClosestPassenger(target), &right);
}

// During a service a passenger can be in the next area's list already, so several lists may hold
// it. An entry left behind would point to a passenger that the pool may hand out again.
TEST_F(WaitingAreaTest, APassengerBackInThePoolLeavesEveryQueue) {
    game::Passenger& p = Walker({0, 0, 0});
    Zone().PassengerEntered(p);
    Airport.Gates->WaitingArea->PassengerEntered(p);
    Airport.Lane->AddPassengerToQueue(p);
    Airport.Pool().DeSpawnItem(engine::Ref<PoolObject>(&p));
    EXPECT_TRUE(Zone().PassengersEntered.empty());
    EXPECT_TRUE(Airport.Gates->WaitingArea->PassengersEntered.empty());
    EXPECT_EQ(Airport.Lane->GetPassengerQueueCount(), 0);
}

} // namespace
} // namespace game::testing
