/*
 * Checks what a unit does when a passenger leaves it, and how units are unlocked, upgraded and
 * coloured. An exit pays by the level of the unit kind's upgrade, straight into the coins in idle
 * mode and into a held sum in runner mode, and flashes the x-ray lamp. A unit's own level is a
 * separate number: it is raised by purchases, unlocking or the button, and selects the unit's
 * colours.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/airport/Passenger.h"
#include "game/airport/UpgradeButton.h"
#include "tests/game/airport/units/AirportUnitsScene.h"
#include "tests/CaseName.h"

namespace game::testing {
namespace {

// A passenger leaving a unit: it is in the airport (not in the pool).
game::Passenger& LeavingPassenger(AirportUnitsScene& airport) {
    auto& p = airport.Scene.CreateGameObject("Passenger").AddComponent<game::Passenger>();
    // Cleared because an exit by a despawned passenger is ignored.
    p.Despawned = false;
    return p;
}

struct MoneyCase {
    int UpgradeLevel;
    // Both the unit's price per passenger and the coins expected from one exit.
    float Money;
};

class XrayMoney : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(XrayMoney, OnePlusAFifthPerUpgradeLevelIntoTheCoinsInIdleMode) {
    AirportUnitsScene airport;
    auto& area = airport.AddArea<XrayArea>(AreaType::Xray, AreaType::Counter);
    auto& unit = airport.AddUnit<XrayUnit>(area, 0, UnitState::Unlocked, 1);
    airport.Start();
    // This is the level of the shared upgrade, not the unit's own level, which stays at 1.
    airport.Idle(IdleIncrementalTypes::Xray).Level = GetParam().UpgradeLevel;
    // Comparing the difference keeps the check independent of the starting balance.
    const float before = airport.Player().GetTotalCoinCount();

    unit.PassengerExited(LeavingPassenger(airport));

    EXPECT_FLOAT_EQ(unit.GetMoney(), GetParam().Money);
    EXPECT_FLOAT_EQ(airport.Player().GetTotalCoinCount() - before, GetParam().Money);
    // In idle mode the money is paid out at once, so nothing is held back.
    EXPECT_FLOAT_EQ(airport.Rewards().IdleMoneyCount, 0.0f);
}

// 1 + 0.2 * (level - 1): level 3 gives 1.4 and level 6 gives 2.0.
INSTANTIATE_TEST_SUITE_P(Levels, XrayMoney, ::testing::Values(MoneyCase{1, 1.0f}, MoneyCase{3, 1.4f}, MoneyCase{6, 2.0f}),
    [](const auto& info) { return "Level" + std::to_string(info.param.UpgradeLevel); });

TEST(Money, RunnerModeHoldsTheMoneyForTheIdleSummary) {
    AirportUnitsScene airport;
    auto& area = airport.AddArea<CounterArea>(AreaType::Counter, AreaType::Escalator);
    auto& unit = airport.AddUnit<CounterUnit>(area, 0, UnitState::Unlocked, 1);
    airport.Start();
    airport.Idle(IdleIncrementalTypes::Ticketing).Level = 2;
    // Set directly, without the mode change event: the exit goes by the player's current mode.
    airport.Player().CurrentGameMode = GameMode::Runner;
    const float before = airport.Player().GetTotalCoinCount();

    unit.PassengerExited(LeavingPassenger(airport));

    EXPECT_FLOAT_EQ(airport.Player().GetTotalCoinCount(), before);
    // Ticketing level 2 earns 1.2, which lands in the held sum while the coins stay as they were.
    EXPECT_FLOAT_EQ(airport.Rewards().IdleMoneyCount, 1.2f);
}

TEST(Money, APassengerBackInThePoolPaysNothing) {
    AirportUnitsScene airport;
    auto& area = airport.AddArea<XrayArea>(AreaType::Xray, AreaType::Counter);
    auto& unit = airport.AddUnit<XrayUnit>(area, 0, UnitState::Unlocked, 1);
    airport.Start();
    auto& gone = LeavingPassenger(airport);
    gone.Despawned = true;
    unit.PassengerExited(gone);
    EXPECT_FLOAT_EQ(airport.Player().GetTotalCoinCount(), 0.0f);
    // The whole exit is skipped, the lamp as well as the money.
    EXPECT_FALSE(unit.LampIsGreen());
}

TEST(Xray, TheLampFlashesGreenForEveryPassengerAndTurnsRedAgain) {
    AirportUnitsScene airport;
    auto& area = airport.AddArea<XrayArea>(AreaType::Xray, AreaType::Counter);
    auto& unit = airport.AddUnit<XrayUnit>(area, 0, UnitState::Unlocked, 1);
    unit.Light = &airport.Scene.CreateGameObject("Lamp", &unit.GetTransform()).AddComponent<engine::MeshRenderer>();
    airport.Start();
    unit.PassengerExited(LeavingPassenger(airport));
    EXPECT_TRUE(unit.LampIsGreen());
    // The colour is set in the renderer's property block, so that is where it has to be read.
    EXPECT_EQ(unit.Light->GetPropertyBlock().GetColor("_BaseColor"), XrayUnit::LampGreen);
    // At 60 frames a second this is a full second, well past the 0.4 s of the pulses.
    airport.Scene.RunFrames(60); // two 0.2 s pulses
    EXPECT_FALSE(unit.LampIsGreen());
    // Once the pulses are over, the lamp is left at its resting scale.
    EXPECT_FLOAT_EQ(unit.Light->GetTransform().LocalScale().x, 0.16f);
}

// With 5 bright colours, levels 1..5 cycle through pairs 0..3; level 0 shows pair 0.
TEST(Colours, LevelsCycleThroughAllButTheLastPair) {
    // The index is (level - 1) modulo (colours - 1), with level 0 treated like level 1. For 5
    // colours, level 5 gives 4 % 4 = 0 and level 6 gives 5 % 4 = 1, so index 4 is not reached.
    const int expected[] = {0, 0, 1, 2, 3, 0, 1};
    for (int level = 0; level <= 6; ++level) EXPECT_EQ(Unit::ColorIndexForLevel(level, 5), expected[level]) << level;
    // One colour would make the divisor 1 - 1 = 0, so this case has to be answered with 0
    // separately.
    EXPECT_EQ(Unit::ColorIndexForLevel(3, 1), 0) << "a single colour never divides by zero";
}

TEST(Colours, AppliedToTheBrightAndPaleRenderers) {
    AirportUnitsScene airport;
    auto& area = airport.AddArea<XrayArea>(AreaType::Xray, AreaType::Counter);
    auto& unit = airport.AddUnit<XrayUnit>(area, 0, UnitState::Unlocked, 3);
    auto& bright = airport.Scene.CreateGameObject("Bright", &unit.GetTransform()).AddComponent<engine::MeshRenderer>();
    auto& pale = airport.Scene.CreateGameObject("Pale", &unit.GetTransform()).AddComponent<engine::MeshRenderer>();
    // Assigned before Start, as the first colouring is expected right after it.
    unit.BrightRenderers = {&bright};
    unit.PaleRenderers = {&pale};
    airport.Start();
    // Level 3 maps to index 2, and the bright and pale lists are read at the same index.
    EXPECT_EQ(bright.GetPropertyBlock().GetColor("_BaseColor"), airport.Areas().BrightColors[2]);
    EXPECT_EQ(pale.GetPropertyBlock().GetColor("_BaseColor"), airport.Areas().PaleColors[2]);

    unit.Upgrade();
    unit.Upgrade(); // level 5: back to the first pair
    // Upgrade repaints the renderers itself; neither a frame nor a restart is needed.
    EXPECT_EQ(bright.GetPropertyBlock().GetColor("_BaseColor"), airport.Areas().BrightColors[0]);
}

TEST(Upgrade, EveryPurchaseOfTheKindsUpgradeRaisesLockedUnitsToo) {
    AirportUnitsScene airport;
    auto& counters = airport.AddArea<CounterArea>(AreaType::Counter, AreaType::Escalator);
    auto& escalators = airport.AddArea<EscalatorArea>(AreaType::Escalator, AreaType::Ticket);
    // Starts at level 0, as it is not unlocked yet, while the escalator below starts at 1.
    auto& counter = airport.AddUnit<CounterUnit>(counters, 1, UnitState::PartiallyUnlocked);
    auto& escalator = airport.AddUnit<EscalatorUnit>(escalators, 1, UnitState::Unlocked, 1);
    auto& xray = airport.AddArea<XrayArea>(AreaType::Xray, AreaType::Counter);
    auto& lane = airport.AddUnit<XrayUnit>(xray, 0, UnitState::Unlocked, 1);
    airport.Start();

    // Ticketing is the upgrade of both counters and escalators, so each purchase raises units in
    // two areas.
    airport.Upgrades().IdleIncrementalPurchased(IdleIncrementalTypes::Ticketing, 0);
    airport.Upgrades().IdleIncrementalPurchased(IdleIncrementalTypes::Ticketing, 0);
    // 0 + 2 purchases for the counter, 1 + 2 for the escalator.
    EXPECT_EQ(counter.UnitData->Level, 2);
    EXPECT_EQ(escalator.UnitData->Level, 3);
    EXPECT_EQ(lane.UnitData->Level, 1) << "another upgrade's purchase";
    counter.Unlock();
    // Unlocking adds one level to what the purchases already gave, instead of resetting it to 1.
    EXPECT_EQ(counter.UnitData->Level, 3);
    // The unlock also saved the record. The counters are entry 0 because their area was added
    // first.
    EXPECT_EQ(nlohmann::json::parse(airport.SavedAreaText())["UnitsDatas"][0]["Data"][0]["Level"], 3);
}

TEST(Upgrade, RefusalsChangeNothing) {
    AirportUnitsScene airport;
    auto& area = airport.AddArea<XrayArea>(AreaType::Xray, AreaType::Counter);
    auto& locked = airport.AddUnit<XrayUnit>(area, 1, UnitState::Locked);
    auto& serving = airport.AddUnit<XrayUnit>(area, 2, UnitState::Unlocked, 2);
    airport.Start();

    // Unlock works only from PartiallyUnlocked; one of these units is before that state and the
    // other already past it.
    locked.Unlock();
    serving.Unlock();
    EXPECT_EQ(locked.GetUnitState(), UnitState::Locked);
    EXPECT_EQ(locked.UnitData->Level, 0);
    EXPECT_EQ(serving.UnitData->Level, 2);
    EXPECT_TRUE(airport.SavedAreaText().empty()) << "a refused unlock saves nothing";

    EXPECT_FALSE(serving.CanUpgrade()) << "no prices";
    serving.UpgradePrices = {10, 20, 30};
    // A unit can be upgraded only while its level is below the number of prices minus one: 2 < 2
    // fails here, and 1 < 2 passes below.
    EXPECT_FALSE(serving.CanUpgrade()) << "level 2 of three prices is the last";
    serving.UnitData->Level = 1;
    EXPECT_TRUE(serving.CanUpgrade());
}

TEST(Upgrade, TheButtonUpgradesWithoutACoinCheck) {
    AirportUnitsScene airport;
    auto& area = airport.AddArea<XrayArea>(AreaType::Xray, AreaType::Counter);
    auto& unit = airport.AddUnit<XrayUnit>(area, 0, UnitState::Unlocked, 1);
    auto& button = airport.Scene.CreateGameObject("Upgrade").AddComponent<UpgradeButton>();
    // Ties the button to the unit that a press will upgrade.
    button.SetParent(unit);
    airport.Start();
    ASSERT_FLOAT_EQ(airport.Player().GetTotalCoinCount(), 0.0f);
    button.OnPressed();
    EXPECT_EQ(unit.UnitData->Level, 2);
    // The press neither requires coins nor takes any: the level rises from 1 to 2 at a balance of
    // 0.
    EXPECT_FLOAT_EQ(airport.Player().GetTotalCoinCount(), 0.0f);
}

} // namespace
} // namespace game::testing
