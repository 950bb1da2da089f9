/*
 * Checks what sets an area's service duration and the pause between passengers. Stars shorten the
 * duration, both from the stored count at start and one by one while the game runs. The pause is
 * that duration divided by the unit's line count and stretched by the area's runner mode
 * multiplier. The last case covers the escalator, whose stairs follow both the service duration
 * and the room in its waiting zone.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "tests/game/airport/units/AirportUnitsScene.h"
#include "tests/CaseName.h"

namespace game::testing {
namespace {

// Start-up duration: base times the factor of the stars the record holds.
struct StartCase {
    int Stars;
    int MaxStars;
    float XrayFactor;    // all stars: one half
    float CounterFactor; // no all-stars rule
};

class StarFactorAtStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(StarFactorAtStart, BaseTimesTheFactorOfTheStoredStars) {
    const StartCase c = GetParam();
    AirportUnitsScene airport;
    // Every upgrade gets the same counts, so the three areas can be compared in one run.
    for (auto& data : airport.Upgrades().IdleIncrementalDataList) {
        data.MaxStarCount = c.MaxStars;
        data.StarCount = c.Stars; // a new record starts from these
    }
    auto& xray = airport.AddArea<XrayArea>(AreaType::Xray, AreaType::Counter, 10.0f);
    auto& counter = airport.AddArea<CounterArea>(AreaType::Counter, AreaType::Escalator, 10.0f);
    auto& gates = airport.AddArea<TicketArea>(AreaType::Ticket, AreaType::Ticket, 10.0f);
    airport.Start();
    // X-ray and ticket gates share the all-stars rule; the counter goes without it.
    EXPECT_FLOAT_EQ(xray.GetCurrentInteractionSpeed(), 10.0f * c.XrayFactor);
    EXPECT_FLOAT_EQ(gates.GetCurrentInteractionSpeed(), 10.0f * c.XrayFactor);
    EXPECT_FLOAT_EQ(counter.GetCurrentInteractionSpeed(), 10.0f * c.CounterFactor);
}

INSTANTIATE_TEST_SUITE_P(Stars, StarFactorAtStart,
    ::testing::Values(StartCase{0, 5, 1.0f, 1.0f}, StartCase{2, 5, 0.8f, 0.8f}, StartCase{4, 5, 0.6f, 0.6f},
        StartCase{5, 5, 0.5f, 0.5f}, StartCase{3, 3, 0.5f, 0.7f}),
    [](const auto& info) { return std::to_string(info.param.Stars) + "Of" + std::to_string(info.param.MaxStars) + "Stars"; });

TEST(StarFactor, SuccessiveStarsAccumulateWhileTheGameRuns) {
    AirportUnitsScene airport;
    airport.Upgrades().IdleIncrementalDataList[0].MaxStarCount = 5;
    auto& xray = airport.AddArea<XrayArea>(AreaType::Xray, AreaType::Counter, 10.0f);
    airport.Start();
    ASSERT_FLOAT_EQ(xray.GetCurrentInteractionSpeed(), 10.0f);

    airport.GiveStar(IdleIncrementalTypes::Xray);
    airport.GiveStar(IdleIncrementalTypes::Xray);
    airport.GiveStar(IdleIncrementalTypes::Xray);
    // Each new star multiplies the current duration by the factor for the new star count: 10
    // becomes 9, then 7.2, then 5.04.
    EXPECT_FLOAT_EQ(xray.GetCurrentInteractionSpeed(), 10.0f * 0.9f * 0.8f * 0.7f);

    airport.GiveStar(IdleIncrementalTypes::Boarding); // not this area's upgrade
    EXPECT_FLOAT_EQ(xray.GetCurrentInteractionSpeed(), 10.0f * 0.9f * 0.8f * 0.7f);
}

TEST(GameMode, RunnerModeStretchesThePauseByTheRemoteMultiplier) {
    AirportUnitsScene airport;
    airport.Remote.Set("IdlePassengerSlowMultiplier", "3");
    airport.Player().CurrentGameMode = GameMode::Runner; // a game that starts in runner mode
    auto& area = airport.AddArea<XrayArea>(AreaType::Xray, AreaType::Counter, 2.0f);
    auto& unit = airport.AddUnit<XrayUnit>(area, 0, UnitState::Unlocked, 1);
    airport.Start();
    // Starting in runner mode does not stretch anything by itself; the multiplier is set by the
    // mode change event.
    EXPECT_FLOAT_EQ(area.GetCurrentInteractionSpeedMultiplier(), 1.0f) << "1 until the mode changes once";
    EXPECT_FLOAT_EQ(unit.PauseBetweenPassengers(), 0.5f) << "2 s service over a line of 4";

    // The mode is the same as before, but raising the event still applies the remote value: 0.5 s
    // * 3 = 1.5 s.
    airport.Hub.GameModeChanged(GameMode::Runner);
    EXPECT_FLOAT_EQ(area.GetCurrentInteractionSpeedMultiplier(), 3.0f);
    EXPECT_FLOAT_EQ(unit.PauseBetweenPassengers(), 1.5f);

    airport.Hub.GameModeChanged(GameMode::Idle);
    EXPECT_FLOAT_EQ(area.GetCurrentInteractionSpeedMultiplier(), 1.0f);
}

TEST(GameMode, DefaultSlowDownIsFive) {
    AirportUnitsScene airport;
    auto& area = airport.AddArea<XrayArea>(AreaType::Xray, AreaType::Counter, 2.0f);
    auto& unit = airport.AddUnit<XrayUnit>(area, 0, UnitState::Unlocked, 1);
    airport.Start();
    airport.Hub.GameModeChanged(GameMode::Runner);
    // Without a remote value the factor is 5: 2 s / 4 * 5 = 2.5 s.
    EXPECT_FLOAT_EQ(unit.PauseBetweenPassengers(), 2.5f);
}

TEST(Pause, DividedByTheLineCountWhichNeverDividesByZero) {
    AirportUnitsScene airport;
    auto& area = airport.AddArea<XrayArea>(AreaType::Xray, AreaType::Counter, 2.0f);
    auto& unit = airport.AddUnit<XrayUnit>(area, 0, UnitState::Unlocked, 1);
    airport.Start();
    unit.PassengerCountOnTheLine = 2;
    EXPECT_FLOAT_EQ(unit.PauseBetweenPassengers(), 1.0f);
    // A count of 0 divides as 1 would, so the pause is the full 2 s.
    unit.PassengerCountOnTheLine = 0;
    EXPECT_FLOAT_EQ(unit.PauseBetweenPassengers(), 2.0f);
}

TEST(Escalator, StairsStopWhileTheQueueIsFullAndRunFasterWithShorterService) {
    AirportUnitsScene airport;
    auto& area = airport.AddArea<EscalatorArea>(AreaType::Escalator, AreaType::Ticket, 2.0f, 0);
    auto& unit = airport.AddUnit<EscalatorUnit>(area, 0, UnitState::Unlocked, 1);
    unit.ChildAnimator = &airport.Scene.CreateGameObject("Stairs", &unit.GetTransform()).AddComponent<engine::Animator>();
    airport.Start();
    // The stair speed is brought up to date by running a frame, so one is needed after each
    // change.
    airport.Scene.RunFrames(1);
    EXPECT_FLOAT_EQ(unit.StairSpeed(), 0.0f) << "a zone of limit 0 is full";
    area.WaitingArea->Limit = 5;
    area.SetCurrentInteractionSpeed(1.0f);
    airport.Scene.RunFrames(1);
    // Service went from 2 s to 1 s, and the speed of 2 is the ratio of the two.
    EXPECT_FLOAT_EQ(unit.StairSpeed(), 2.0f);
}

} // namespace
} // namespace game::testing
