/*
 * Checks how airport units go from locked to purchasable to unlocked, and what a change of state
 * sets off: saved records, camera moves, waiting limits and the opening of further tiers. The
 * tests build areas and units in an AirportUnitsScene, wire in tiers or initial units, and call
 * Start, which settles the start-up states by force. Play is then driven through UnlockNext,
 * Unlock, stars or a reset. The wiring must precede Start, because start-up reads it to decide
 * which units open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/airport/units/AirportUnitsScene.h"
#include "tests/CaseName.h"

namespace game::testing {
namespace {

// These aliases keep the case tables readable as rows of letters. In the saved record the same
// states read 0, 1 and 2, the numbers SavedUnitState is compared with below.
constexpr UnitState L = UnitState::Locked;
constexpr UnitState P = UnitState::PartiallyUnlocked;
constexpr UnitState U = UnitState::Unlocked;

// Tiers of two units each, with the given start states, in an x-ray area whose first
// unit (ID 0) serves already.
struct TierCase {
    std::string Name;
    std::vector<UnitState> Start;    // units 1..6, tiers of two in order
    std::vector<UnitState> Expected; // after start-up
};

class UnlockTiers : public ::testing::TestWithParam<TierCase> {};

// For the start {U, U, U, L, L, L} the last complete tier is the first, so the second opens: unit
// 4 goes from L to P, while unit 3 is unlocked already and must not fall back to P.
TEST_P(UnlockTiers, OpensTheTierAfterTheLastCompleteOne) {
    AirportUnitsScene airport;
    auto& area = airport.AddArea<XrayArea>(AreaType::Xray, AreaType::Counter);
    airport.AddUnit<XrayUnit>(area, 0, U, 1);
    std::vector<Unit*> units;
    for (int i = 0; i < 6; ++i) units.push_back(&airport.AddUnit<XrayUnit>(area, i + 1, GetParam().Start[i], 1));
    // Pairs neighbours into tiers: t = 1 takes units[2] and units[3], the units with IDs 3 and 4.
    // Unit 0 belongs to no tier.
    for (int t = 0; t < 3; ++t) area.UnlockHierarchies.push_back({{units[2 * t], units[2 * t + 1]}});

    airport.Start();

    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(units[i]->GetUnitState(), GetParam().Expected[i]) << GetParam().Name << ", unit " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Tiers, UnlockTiers,
    ::testing::Values(
        TierCase{"none complete: the first tier opens", {L, L, L, L, L, L}, {P, P, L, L, L, L}},
        TierCase{"first complete: the second opens", {U, U, L, L, L, L}, {U, U, P, P, L, L}},
        TierCase{"partly bought second tier keeps its unlocked unit", {U, U, U, L, L, L}, {U, U, U, P, L, L}},
        // The last complete tier is the third: nothing comes after it, and the second
        // tier's remaining unit keeps its state.
        TierCase{"complete, incomplete, complete", {U, U, U, L, U, U}, {U, U, U, L, U, U}},
        TierCase{"all complete", {U, U, U, U, U, U}, {U, U, U, U, U, U}}),
    [](const auto& info) { return tests::CaseName(info.param.Name); });

// Walks two tiers to their end. The first holds one unit, so a single unlock completes it and
// makes both units of the second purchasable.
TEST(UnlockNext, UnlocksTheFirstPurchasableUnitAndOpensTheNextTier) {
    AirportUnitsScene airport;
    auto& area = airport.AddArea<XrayArea>(AreaType::Xray, AreaType::Counter);
    airport.AddUnit<XrayUnit>(area, 0, U, 1);
    auto& a = airport.AddUnit<XrayUnit>(area, 1);
    auto& b = airport.AddUnit<XrayUnit>(area, 2);
    auto& c = airport.AddUnit<XrayUnit>(area, 3);
    area.UnlockHierarchies = {{{&a}}, {{&b, &c}}};
    airport.Start();
    ASSERT_EQ(a.GetUnitState(), P);
    ASSERT_TRUE(airport.SavedAreaText().empty()) << "forced start-up changes do not save";

    area.UnlockNext();

    EXPECT_EQ(a.GetUnitState(), U);
    EXPECT_EQ(a.UnitData->Level, 1);
    EXPECT_EQ(b.GetUnitState(), P);
    EXPECT_EQ(c.GetUnitState(), P);
    // The stored record shows the unlock and the tier it opened.
    EXPECT_EQ(airport.SavedUnitState(0, 1), 2);
    EXPECT_EQ(airport.SavedUnitState(0, 2), 1);
    EXPECT_EQ(airport.SavedUnitState(0, 3), 1);

    // Two calls buy b and c, one unit per call; the third finds the last tier complete and must
    // neither fail nor raise the level of c again.
    area.UnlockNext();
    area.UnlockNext();
    area.UnlockNext(); // nothing purchasable any more: no change
    EXPECT_EQ(b.GetUnitState(), U);
    EXPECT_EQ(c.GetUnitState(), U);
    EXPECT_EQ(c.UnitData->Level, 1);
}

TEST(InitialUnits, AreUnlockedByForceWithoutSaving) {
    AirportUnitsScene airport;
    auto& area = airport.AddArea<XrayArea>(AreaType::Xray, AreaType::Counter);
    auto& first = airport.AddUnit<XrayUnit>(area, 0);
    area.InitialUnlockedUnitBases = {&first};
    airport.Start();
    EXPECT_EQ(first.GetUnitState(), U);
    EXPECT_TRUE(airport.SavedAreaText().empty());
}

TEST(StateChange, ForcedReshowsTheSameStateNonForcedDoesNothing) {
    AirportUnitsScene airport;
    auto& area = airport.AddArea<XrayArea>(AreaType::Xray, AreaType::Counter);
    auto& unit = airport.AddUnit<XrayUnit>(area, 1, P);
    airport.Start();
    // Without this wait the scale would still be growing, and the checks for 1 below could not
    // tell a finished pop from a new one.
    airport.Scene.RunFrames(30); // the pop has ended
    engine::Transform& shown = unit.StateObjects[1]->GetTransform();
    ASSERT_FLOAT_EQ(shown.LocalScale().x, 1.0f);

    unit.SetUnitState(P, false);
    EXPECT_FLOAT_EQ(shown.LocalScale().x, 1.0f) << "a non-forced change to the current state does nothing";

    // No frame runs between this call and the check, so the scale of 0 is the start value the pop
    // sets at once.
    unit.SetUnitState(P, true);
    EXPECT_FLOAT_EQ(shown.LocalScale().x, 0.0f) << "a forced one pops the state object again";
    EXPECT_EQ(ShownStateObject(unit), 1);
    airport.Scene.RunFrames(30);
    EXPECT_FLOAT_EQ(shown.LocalScale().x, 1.0f);
}

TEST(StateChange, AnUnlockDuringPlayMovesTheCameraUnlessItIsTheFirstUnit) {
    AirportUnitsScene airport;
    auto& area = airport.AddArea<XrayArea>(AreaType::Xray, AreaType::Counter);
    auto& first = airport.AddUnit<XrayUnit>(area, 0, P, 0, 12.0f);
    auto& other = airport.AddUnit<XrayUnit>(area, 3, P, 0, 20.0f);
    std::vector<float> moves;
    engine::Subscription sub = airport.Areas().OnIdleCameraMoveRequested.Subscribe([&](float z) { moves.push_back(z); });
    airport.Start();
    ASSERT_TRUE(moves.empty()) << "start-up states are forced";

    first.Unlock();
    EXPECT_TRUE(moves.empty());
    other.Unlock();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(moves[0], 20.0f - 30.0f);
    // The second index is the unit's place in the area, not its ID: the unit with ID 3 was added
    // second and is found at 1.
    EXPECT_EQ(airport.SavedUnitState(0, 1), 2);
}

TEST(WaitingZone, UnlockedUnitsOtherThanTheFirstRaiseTheLimit) {
    AirportUnitsScene airport;
    auto& area = airport.AddArea<TicketArea>(AreaType::Ticket, AreaType::Ticket, 2.0f, 10);
    airport.AddUnit<TicketUnit>(area, 0, U, 1);
    airport.AddUnit<TicketUnit>(area, 1, U, 1);
    auto& later = airport.AddUnit<TicketUnit>(area, 3, P);
    airport.Start();
    // The scene limit is 10 and an unlocked gate adds 60. Unit 0 adds nothing, so unit 1 alone
    // gives 10 + 60 = 70; unlocking the unit with ID 3 makes it 130.
    EXPECT_EQ(area.WaitingArea->Limit, 70) << "scene limit plus one gate with an ID";
    later.Unlock();
    EXPECT_EQ(area.WaitingArea->Limit, 130);
}

// The ticketing stars open a counter first, then escalators.
TEST(Stars, TicketingOpensCounterThenEscalators) {
    AirportUnitsScene airport;
    auto& counters = airport.AddArea<CounterArea>(AreaType::Counter, AreaType::Escalator);
    auto& escalators = airport.AddArea<EscalatorArea>(AreaType::Escalator, AreaType::Ticket);
    auto& c1 = airport.AddUnit<CounterUnit>(counters, 1);
    auto& c2 = airport.AddUnit<CounterUnit>(counters, 2);
    auto& e1 = airport.AddUnit<EscalatorUnit>(escalators, 1);
    auto& e2 = airport.AddUnit<EscalatorUnit>(escalators, 2);
    counters.UnlockHierarchies = {{{&c1, &c2}}};
    escalators.UnlockHierarchies = {{{&e1, &e2}}};
    airport.Upgrades().IdleIncrementalDataList[1].MaxStarCount = 5;
    airport.Start();

    airport.GiveStar(IdleIncrementalTypes::Ticketing);
    EXPECT_EQ(c1.GetUnitState(), U);
    EXPECT_EQ(c2.GetUnitState(), P);
    EXPECT_EQ(e1.GetUnitState(), P);

    // c2 is still purchasable, yet the second star goes to the escalators: the counters get one
    // unit from these stars, not their whole tier.
    airport.GiveStar(IdleIncrementalTypes::Ticketing);
    EXPECT_EQ(c2.GetUnitState(), P);
    EXPECT_EQ(e1.GetUnitState(), U);
    EXPECT_EQ(e2.GetUnitState(), P);

    airport.GiveStar(IdleIncrementalTypes::Xray); // another upgrade's star: ignored
    EXPECT_EQ(e2.GetUnitState(), P);
}

TEST(Reset, LeavesTheFirstUnitTheInitialUnitsAndTheOpenTier) {
    AirportUnitsScene airport;
    auto& area = airport.AddArea<XrayArea>(AreaType::Xray, AreaType::Counter, 2.0f);
    auto& first = airport.AddUnit<XrayUnit>(area, 0, U, 4);
    auto& a = airport.AddUnit<XrayUnit>(area, 1, U, 3);
    auto& b = airport.AddUnit<XrayUnit>(area, 2, U, 2);
    // Both tiers are complete before the reset. Afterwards the first is the open one again, so a
    // returns to purchasable at level 0 and b, one tier further, is locked.
    area.UnlockHierarchies = {{{&a}}, {{&b}}};
    airport.Start();
    area.SetCurrentInteractionSpeed(0.7f);

    airport.Areas().ResetAirport();

    EXPECT_EQ(first.GetUnitState(), U);
    EXPECT_EQ(first.UnitData->Level, 1);
    EXPECT_EQ(a.GetUnitState(), P);
    EXPECT_EQ(a.UnitData->Level, 0);
    EXPECT_EQ(b.GetUnitState(), L);
    EXPECT_EQ(b.UnitData->Level, 0);
    EXPECT_FLOAT_EQ(area.GetCurrentInteractionSpeed(), 2.0f);
    EXPECT_EQ(airport.SavedUnitState(0, 0), 2);
    EXPECT_EQ(airport.SavedUnitState(0, 1), 1);
    EXPECT_EQ(airport.SavedUnitState(0, 2), 0);
}

} // namespace
} // namespace game::testing
