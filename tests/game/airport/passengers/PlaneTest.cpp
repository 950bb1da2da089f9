/*
 * Takes the plane through its cycle of reserving seats, boarding, departing, flying and reopening,
 * and through its upgrades. NewPassengerEntered reserves a seat for a passenger on the way, while
 * Board completes boardings; the one that fills the last seat triggers the departure and its pay.
 * Reserved seats count against the capacity, which is how a gate knows to hold passengers back.
 * The flight tests step whole frames at 60 per second, so their checks fall on exact moments of
 * the countdown.
 */
#include <gtest/gtest.h>

#include "PassengerScene.h"
#include "engine/physics/BoxCollider.h"
#include "game/airport/PlaneUpgradeButton.h"
#include "tests/CaseName.h"

namespace game::testing {
namespace {

class PlaneTest : public ::testing::Test {
protected:
    PassengerScene Airport;
};

// One row of the capacity table. Each boarding level adds 5 seats and 0.2 coins per seat: level 1
// pays 30 x 1.0 = 30, level 3 pays 40 x 1.4 = 56 and level 5 pays 50 x 1.8 = 90.
struct CapacityCase {
    int BoardingLevel;
    int Capacity;
    float Pay; // a full departure in idle mode
};

class PlaneCapacityTest : public ::testing::TestWithParam<CapacityCase> {
protected:
    PassengerScene Airport;
};

TEST_P(PlaneCapacityTest, CapacityFollowsTheBoardingLevelAndADepartureInIdleModePaysEverySeat) {
    const CapacityCase c = GetParam();
    Airport.StartAirport();
    // The level is written straight into the upgrade record, so the plane keeps its old capacity
    // until UpdateCurrentCapacity is called.
    Airport.Idle(IdleIncrementalTypes::Boarding).Level = c.BoardingLevel;
    Airport.Plane->UpdateCurrentCapacity();
    ASSERT_EQ(Airport.Plane->Capacity, c.Capacity);

    const float before = Airport.Player().GetTotalCoinCount();
    // With one seat still free nothing is paid; the whole sum arrives with the departure, not
    // passenger by passenger.
    Airport.Board(c.Capacity - 1);
    EXPECT_TRUE(Airport.Plane->isAvaliable);
    EXPECT_FLOAT_EQ(Airport.Player().GetTotalCoinCount(), before);
    Airport.Board(1);
    EXPECT_FALSE(Airport.Plane->isAvaliable);
    EXPECT_EQ(Airport.Plane->DepartureCount(), 1);
    EXPECT_NEAR(Airport.Player().GetTotalCoinCount() - before, c.Pay, 1e-3f);
    EXPECT_EQ(Airport.Label(Airport.Plane->PlaneStateText), "DEPARTED");
}

INSTANTIATE_TEST_SUITE_P(BoardingLevels, PlaneCapacityTest,
    ::testing::Values(CapacityCase{1, 30, 30.0f}, CapacityCase{3, 40, 56.0f}, CapacityCase{5, 50, 90.0f}),
    [](const auto& info) { return "BoardingLevel" + std::to_string(info.param.BoardingLevel); });

// The same 30 seats at 1 coin each go to IdleMoneyCount instead of the player's coins, and the
// passengers are added to the served count as well.
TEST_F(PlaneTest, ADepartureInRunnerModeLeavesTheCoinsAndAddsToTheIdleMoney) {
    Airport.StartAirport();
    Airport.Player().CurrentGameMode = GameMode::Runner;
    const float coins = Airport.Player().GetTotalCoinCount();
    const int served = Airport.Rewards().ServedPassengersCount;
    Airport.Board(Airport.Plane->Capacity);
    EXPECT_EQ(Airport.Plane->DepartureCount(), 1);
    EXPECT_FLOAT_EQ(Airport.Player().GetTotalCoinCount(), coins);
    EXPECT_FLOAT_EQ(Airport.Rewards().IdleMoneyCount, 30.0f);
    EXPECT_EQ(Airport.Rewards().ServedPassengersCount - served, 30); // boarded while away
}

TEST_F(PlaneTest, TheFlightCountsDownArrivesWithThreeSecondsLeftAndReopensBoarding) {
    Airport.StartAirport();
    ASSERT_EQ(Airport.Plane->FlightTime(), 30);
    Airport.Board(Airport.Plane->Capacity);
    Airport.Frames(1);
    // The label shows the seconds left rounded up: after one frame 29.98 s remain and it reads 30.
    // In the same way frame 1619 leaves 3.02 s and reads 4, and frame 1620 leaves exactly 3.
    EXPECT_EQ(Airport.Label(Airport.Plane->CooldownText), "30 sec.");
    EXPECT_FALSE(Airport.Plane->isArriving);

    // Taxiing out: 3 s to the first path point (frame 180), 2 s more to the second.
    Airport.Frames(179);
    EXPECT_NEAR(Airport.Plane->GetTransform().Position().z, 60.0f, 0.01f);

    // Whole seconds left: 4 until 27 s have passed, then 3, when the plane reappears at
    // the start of the arrival path.
    Airport.Frames(1619 - 180);
    EXPECT_EQ(Airport.Label(Airport.Plane->CooldownText), "4 sec.");
    EXPECT_FALSE(Airport.Plane->isArriving);
    Airport.Frames(1);
    EXPECT_EQ(Airport.Label(Airport.Plane->CooldownText), "3 sec.");
    EXPECT_TRUE(Airport.Plane->isArriving);
    EXPECT_NEAR(Airport.Plane->GetTransform().Position().z, 80.0f, 0.01f);
    // Arriving and available are separate states: the plane is back in view but takes nobody until
    // the last 3 s of the flight are over.
    EXPECT_FALSE(Airport.Plane->isAvaliable);

    Airport.Frames(179);
    EXPECT_FALSE(Airport.Plane->isAvaliable);
    Airport.Frames(1); // 30 s
    EXPECT_TRUE(Airport.Plane->isAvaliable);
    EXPECT_FALSE(Airport.Plane->isArriving);
    EXPECT_EQ(Airport.Plane->PassengerDespawner->PassengerCounter, 0);
    EXPECT_EQ(Airport.Label(Airport.Plane->PlaneStateText), "READY");
    EXPECT_EQ(Airport.Label(Airport.Plane->PlaneCapacityText), "0/30");
    // The label that showed the countdown is used for the earnings once boarding is open again.
    EXPECT_EQ(Airport.Label(Airport.Plane->CooldownText), "EARNINGS: $0");
    EXPECT_NEAR(Airport.Plane->GetTransform().Position().z, 40.0f, 0.05f); // landed at point 3
}

// A 2 s flight is already inside the 3 s arrival window when it starts. The departure moves take 3
// + 2 = 5 s, though, and boarding waits for them: it is still closed after about 4.92 s and open
// after about 5.12 s.
TEST_F(PlaneTest, AShortFlightArrivesAtOnceButReopensOnlyAfterTheDepartureMoves) {
    Airport.StartAirport();
    Airport.Plane->Level = 1; // 2 s flight
    Airport.Board(Airport.Plane->Capacity);
    Airport.Frames(1);
    EXPECT_TRUE(Airport.Plane->isArriving); // 2 s left at the first update
    Airport.Seconds(4.9f);
    EXPECT_FALSE(Airport.Plane->isAvaliable);
    Airport.Seconds(0.2f);
    EXPECT_TRUE(Airport.Plane->isAvaliable);
}

TEST_F(PlaneTest, AGateTakesNoPassengerWhileItsReservedSeatsFillThePlane) {
    Airport.StartAirport();
    // Reservations alone are enough here, as nobody has boarded. With 29 of 30 seats reserved the
    // gate may still send one; the thirtieth closes it.
    for (int i = 0; i < Airport.Plane->Capacity - 1; ++i) Airport.Plane->NewPassengerEntered(Airport.NewPassenger());
    EXPECT_TRUE(Airport.Gate->IsNextAreaAvaliable());
    Airport.Plane->NewPassengerEntered(Airport.NewPassenger());
    EXPECT_FALSE(Airport.Plane->IsPlaneAvaliable());
    EXPECT_FALSE(Airport.Gate->IsNextAreaAvaliable());
}

TEST_F(PlaneTest, AnAirportResetInTheMiddleOfBoardingLetsThePlaneFillUpAndDepart) {
    Airport.StartAirport();
    const int capacity = Airport.Plane->Capacity;
    Airport.Board(10);
    // With 30 seats, 10 are boarded and 20 reserved. The reset must free those 20, or the plane
    // would look full while waiting for passengers who no longer come.
    for (int i = 0; i < capacity - 10; ++i) Airport.Plane->NewPassengerEntered(Airport.NewPassenger());
    ASSERT_FALSE(Airport.Plane->IsPlaneAvaliable()); // every seat taken or reserved

    Airport.Areas().ResetAirport(); // the passengers on their way go back to the pool
    EXPECT_EQ(Airport.Spawner().PassengerInAirport, 0);
    EXPECT_EQ(Airport.Plane->ReservedSeatCount(), 10); // the boarded ones still count
    EXPECT_TRUE(Airport.Plane->IsPlaneAvaliable());

    // The 10 boarded ones stay, so 19 more make 29 and no departure, and the last one makes 30.
    Airport.Board(capacity - 11);
    EXPECT_EQ(Airport.Plane->DepartureCount(), 0);
    Airport.Board(1);
    EXPECT_EQ(Airport.Plane->DepartureCount(), 1);
}

TEST_F(PlaneTest, TheCapacityLabelShowsReservedSeatsAfterABoardingPurchase) {
    Airport.StartAirport();
    Airport.Board(2);
    for (int i = 0; i < 3; ++i) Airport.Plane->NewPassengerEntered(Airport.NewPassenger());
    Airport.Idle(IdleIncrementalTypes::Boarding).Level = 2;
    Airport.Plane->UpdateCurrentCapacity();
    // Boarding level 2 gives 35 seats. The refresh counts 2 boarded plus 3 reserved, whereas a
    // boarding writes just the boarded number, 2 + 1 = 3.
    EXPECT_EQ(Airport.Label(Airport.Plane->PlaneCapacityText), "5/35");
    Airport.Board(1); // the next boarding shows the boarded count again
    EXPECT_EQ(Airport.Label(Airport.Plane->PlaneCapacityText), "3/35");
}

// A single boarding sets isPlaneUpgraded; no upgrade is bought here. The flag must also reach the
// stored record, not just the one in memory.
TEST_F(PlaneTest, TheFirstBoardingSetsTheTutorialFlagAndSavesOnce) {
    Airport.StartAirport();
    ASSERT_FALSE(Airport.Record().TutorialBooleans.isPlaneUpgraded);
    Airport.Board(1);
    EXPECT_TRUE(Airport.Record().TutorialBooleans.isPlaneUpgraded);
    ASSERT_FALSE(Airport.Saved().is_null());
    EXPECT_TRUE(Airport.Saved()["TutorialBooleans"]["isPlaneUpgraded"].get<bool>());
}

TEST_F(PlaneTest, AnUpgradeIsRefusedWithoutCoinsOrPriceAndOtherwiseRaisesTheGatesLevel) {
    Airport.StartAirport();
    // CoinCountUpdated adds to the balance. The first upgrade costs 100, so 99 is refused with
    // nothing taken, and one coin more buys it and leaves 0.
    Airport.Player().CoinCountUpdated(99.0f);
    Airport.Plane->UpgradePlane();
    EXPECT_EQ(Airport.Plane->Level, 0);
    EXPECT_FLOAT_EQ(Airport.Player().GetTotalCoinCount(), 99.0f);

    Airport.Player().CoinCountUpdated(1.0f);
    Airport.Plane->UpgradePlane();
    EXPECT_EQ(Airport.Plane->Level, 1);
    // The plane's level is kept in its gate's unit record as RelatedUnitLevel, which is how it
    // gets into the saved airport data.
    EXPECT_EQ(Airport.Gate->UnitData->RelatedUnitLevel, 1);
    EXPECT_FLOAT_EQ(Airport.Player().GetTotalCoinCount(), 0.0f);
    const auto saved = nlohmann::json::parse(Airport.SavedAreaText());
    EXPECT_EQ(saved["UnitsDatas"][1]["Data"][0]["RelatedUnitLevel"].get<int>(), 1);

    Airport.Player().CoinCountUpdated(1000.0f); // no price for level 1
    Airport.Plane->UpgradePlane();
    EXPECT_EQ(Airport.Plane->Level, 1);
    EXPECT_FLOAT_EQ(Airport.Player().GetTotalCoinCount(), 1000.0f);
}

TEST_F(PlaneTest, TheShownModelFollowsTheBoardingStars) {
    Airport.StartAirport();
    Airport.Plane->UpdatePlaneMesh(2);
    EXPECT_EQ(Airport.Plane->ShownPlaneIndex(), 2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Airport.Plane->Planes[i]->ActiveSelf(), i == 2);
}

TEST_F(PlaneTest, TheUpgradeButtonShowsPriceAndLevelBuysOnPressAndGoesOutAtMax) {
    Airport.StartAirport();
    auto& go = Airport.Scene.CreateGameObject("PlaneUpgradeButton");
    auto& collider = go.AddComponent<engine::BoxCollider>();
    auto& button = go.AddComponent<game::PlaneUpgradeButton>();
    button.ValueText = &Airport.Scene.CreateGameObject("Value").AddComponent<engine::TextLabel>();
    button.LevelText = &Airport.Scene.CreateGameObject("Level").AddComponent<engine::TextLabel>();
    button.SetParent(*Airport.Plane);
    // This sets the shown text and not the price charged: the press further down goes through with
    // 100 coins although the label says $1.5K.
    button.SetValueText(1500.0f);
    button.SetLevelText(3);
    EXPECT_EQ(button.ValueText->Text, "$1.5K");
    EXPECT_EQ(button.LevelText->Text, "Lv.3");
    button.ActivateButton();
    EXPECT_TRUE(collider.Enabled());

    Airport.Player().CoinCountUpdated(100.0f);
    button.OnButtonPressed();
    EXPECT_EQ(Airport.Plane->Level, 1);
    // At the maximum the collider is switched off too, so the button can no longer be touched.
    button.SetButtonToMax();
    EXPECT_EQ(button.ValueText->Text, "MAX");
    EXPECT_FALSE(collider.Enabled());
    EXPECT_FALSE(button.IsButtonActive());
}

} // namespace
} // namespace game::testing
