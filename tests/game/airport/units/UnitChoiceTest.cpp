/*
 * Checks which unit of an area is chosen for a passenger and when a unit may take one. The choice
 * prefers unlocked units with the shortest queue and falls back to the lowest ID when none is
 * unlocked. An area can also ask the area after it for that choice, and a unit looks at that next
 * area's waiting zone before taking anyone. Queues and zones are filled by hand, so no frames need
 * to run.
 */
#include <gtest/gtest.h>

#include "game/airport/Passenger.h"
#include "tests/game/airport/units/AirportUnitsScene.h"

namespace game::testing {
namespace {

// Passengers stand in for queue entries; they need not walk for the choice.
game::Passenger& MakePassenger(AirportUnitsScene& airport) {
    return airport.Scene.CreateGameObject("Passenger").AddComponent<game::Passenger>();
}

TEST(UnitChoice, FewestQueuedUnlockedUnitEarliestAmongEquals) {
    AirportUnitsScene airport;
    auto& area = airport.AddArea<XrayArea>(AreaType::Xray, AreaType::Counter);
    auto& locked = airport.AddUnit<XrayUnit>(area, 0, UnitState::Locked);
    auto& a = airport.AddUnit<XrayUnit>(area, 1, UnitState::Unlocked, 1);
    auto& b = airport.AddUnit<XrayUnit>(area, 2, UnitState::Unlocked, 1);
    airport.Start();

    // The locked unit also has an empty queue and comes first, but it is passed over while
    // unlocked ones exist.
    EXPECT_EQ(area.GetFewestPassengerUnit(), &a) << "equal queues: the earlier unlocked unit";
    game::Passenger& p1 = MakePassenger(airport);
    a.AddPassengerToQueue(p1);
    a.AddPassengerToQueue(p1); // listed once
    EXPECT_EQ(a.GetPassengerQueueCount(), 1);
    // The queues now hold 1 and 0, so the choice moves to the second unit.
    EXPECT_EQ(area.GetFewestPassengerUnit(), &b);
    b.AddPassengerToQueue(MakePassenger(airport));
    // At 1 against 1 the tie goes back to the earlier unit.
    EXPECT_EQ(area.GetFewestPassengerUnit(), &a);
    EXPECT_NE(area.GetFewestPassengerUnit(), &locked);
}

TEST(UnitChoice, WithoutAnUnlockedUnitTheLowestIdEarliestAmongEquals) {
    AirportUnitsScene airport;
    auto& area = airport.AddArea<CounterArea>(AreaType::Counter, AreaType::Escalator);
    airport.AddUnit<CounterUnit>(area, 4);
    // Two units share ID 2, so the checks compare addresses to tell which of them was picked.
    auto& firstOfTwo = airport.AddUnit<CounterUnit>(area, 2);
    airport.AddUnit<CounterUnit>(area, 2);
    airport.Start();

    EXPECT_EQ(area.GetFewestPassengerUnit(), &firstOfTwo);
    EXPECT_EQ(area.GetFirstUnit(), &firstOfTwo);
    // With no unit unlocked the answer is null, which a caller has to expect.
    EXPECT_EQ(area.GetRandomUnlockedUnit(), nullptr);
    EXPECT_EQ(area.GetFirstLockedUnit(), nullptr);
}

TEST(UnitChoice, NextAreaAnswersWithItsOwnChoice) {
    AirportUnitsScene airport;
    auto& xray = airport.AddArea<XrayArea>(AreaType::Xray, AreaType::Counter);
    auto& counters = airport.AddArea<CounterArea>(AreaType::Counter, AreaType::Escalator);
    airport.AddUnit<XrayUnit>(xray, 0, UnitState::Unlocked, 1);
    auto& lowId = airport.AddUnit<CounterUnit>(counters, 0, UnitState::Locked);
    auto& serving = airport.AddUnit<CounterUnit>(counters, 1, UnitState::Locked);
    airport.Start();

    // Both counters are locked, so the fallback picks the one with ID 0.
    EXPECT_EQ(xray.GetAvaliablePosFromNextArea(), &lowId);
    // Unlock refuses a unit that is fully locked, so the state is moved one step on first.
    serving.UnitData->UnitState = UnitState::PartiallyUnlocked;
    serving.Unlock();
    // The only unlocked counter now wins over the lower ID.
    EXPECT_EQ(xray.GetAvaliablePosFromNextArea(), &serving);
    // No escalator area was added to this airport, so the lookup by type finds none.
    EXPECT_EQ(airport.Areas().GetAreaByType(AreaType::Escalator), nullptr);
}

// A lane, a counter and an escalator each take a passenger only while the waiting zone of
// the area after theirs has room; which area that is comes from the airport data.
TEST(UnitChoice, AUnitTakesPassengersOnlyWhileTheNextAreasZoneHasRoom) {
    AirportUnitsScene airport;
    auto& xrays = airport.AddArea<XrayArea>(AreaType::Xray, AreaType::Counter);
    auto& counters = airport.AddArea<CounterArea>(AreaType::Counter, AreaType::Escalator, 2.0f, 1);
    auto& escalators = airport.AddArea<EscalatorArea>(AreaType::Escalator, AreaType::Ticket, 2.0f, 1);
    auto& gates = airport.AddArea<TicketArea>(AreaType::Ticket, AreaType::Xray, 2.0f, 1);
    auto& lane = airport.AddUnit<XrayUnit>(xrays, 0, UnitState::Unlocked, 1);
    auto& counter = airport.AddUnit<CounterUnit>(counters, 0, UnitState::Unlocked, 1);
    auto& escalator = airport.AddUnit<EscalatorUnit>(escalators, 0, UnitState::Unlocked, 1);
    airport.Start();

    // Holds references to the base classes, so one loop can run the same check on three kinds of
    // unit.
    const struct {
        const char* Name;
        Unit& Taker;
        Area& Next;
    } cases[] = {{"x-ray lane", lane, counters}, {"counter", counter, escalators}, {"escalator", escalator, gates}};
    for (const auto& c : cases) {
        EXPECT_TRUE(c.Taker.IsNextAreaAvaliable()) << c.Name;
        // The zones after the takers have a limit of 1, so a single passenger fills them.
        c.Next.WaitingArea->PassengerEntered(MakePassenger(airport));
        EXPECT_FALSE(c.Taker.IsNextAreaAvaliable()) << c.Name << ": the next zone is full";
        // Emptied again, because the zones are used once more below.
        c.Next.WaitingArea->ResetValues();
    }

    // Routed elsewhere by the data, the lane follows its area's NextArea.
    xrays.NextArea = AreaType::Escalator;
    escalators.WaitingArea->PassengerEntered(MakePassenger(airport));
    // The counter zone is empty here, so the refusal can only come from the escalator zone.
    EXPECT_FALSE(lane.IsNextAreaAvaliable());
    escalators.WaitingArea->ResetValues();
    // The reverse situation: the former next zone is full, and that no longer matters to the lane.
    counters.WaitingArea->PassengerEntered(MakePassenger(airport));
    EXPECT_TRUE(lane.IsNextAreaAvaliable());
}

} // namespace
} // namespace game::testing
