/*
 * Follows a passenger's exit from a counter to the money sign that appears for it. The fixture
 * gives the pool an entry and the scene a template for the sign; the test then places a coin
 * point, lets a passenger exit and inspects the one sign found in the scene. It runs once in idle
 * and once in runner mode, with the same expectations for both.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/airport/Passenger.h"
#include "game/runner/RewardSign.h"
#include "tests/game/airport/units/AirportUnitsScene.h"
#include "tests/CaseName.h"

namespace game::testing {
namespace {

// A unit that lets a passenger go spawns the pooled money sign at its coin point, with
// the amount it earned, in both modes (in runner mode the money is held, the sign shows).
class MoneySign : public ::testing::TestWithParam<GameMode> {
protected:
    MoneySign() {
        auto& prefabs = airport.Pool().PoolPrefabs;
        // The list is indexed by object type, so it needs one slot more than the type's value.
        prefabs.resize(static_cast<std::size_t>(ObjectTypes::RewardSign) + 1);
        prefabs[static_cast<std::size_t>(ObjectTypes::RewardSign)] = {"RewardSign", ObjectTypes::RewardSign};
        // Builds the sign with its label and coin renderer already wired, as the test reads the
        // amount from RewardText.
        airport.Scene.RegisterTemplate("RewardSign", [](engine::Scene& s) -> engine::GameObject& {
            auto& go = s.CreateGameObject("RewardSign");
            auto& sign = go.AddComponent<RewardSign>();
            sign.RewardText = &go.AddComponent<engine::TextLabel>();
            sign.MoneyMeshRenderer = &s.CreateGameObject("Coin", &go.GetTransform())
                                          .AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), engine::Material::Create("Coin"));
            return go;
        });
    }

    AirportUnitsScene airport;
};

TEST_P(MoneySign, RisesFromTheCoinPointWithTheAmountEarned) {
    auto& area = airport.AddArea<CounterArea>(AreaType::Counter, AreaType::Escalator);
    auto& unit = airport.AddUnit<CounterUnit>(area, 0, UnitState::Unlocked, 1);
    auto& coin = airport.Scene.CreateGameObject("CoinGain", &unit.GetTransform());
    coin.GetTransform().SetPosition({3.0f, 2.5f, 7.0f});
    unit.CoinGainT = &coin.GetTransform();
    airport.Start();
    // A counter earns by the Ticketing level: 1 + 0.2 * (2 - 1) = 1.2.
    airport.Idle(IdleIncrementalTypes::Ticketing).Level = 2; // 1.2 a passenger
    airport.Player().CurrentGameMode = GetParam();
    auto& passenger = airport.Scene.CreateGameObject("Passenger").AddComponent<Passenger>();
    // A passenger still marked as despawned would earn nothing.
    passenger.Despawned = false;

    unit.PassengerExited(passenger);

    auto signs = airport.Scene.FindObjectsOfType<RewardSign>();
    ASSERT_EQ(signs.size(), 1u);
    EXPECT_EQ(signs[0]->RewardText->Text, "$1.2");
    EXPECT_EQ(signs[0]->GetTransform().Position(), glm::vec3(3.0f, 2.5f, 7.0f));
    // The sign hangs under the pool, not under the unit, although it stands at the unit's coin
    // point.
    EXPECT_TRUE(signs[0]->GetTransform().IsChildOf(airport.Pool().GetTransform()));
}

INSTANTIATE_TEST_SUITE_P(Modes, MoneySign, ::testing::Values(GameMode::Idle, GameMode::Runner),
    [](const auto& info) { return std::string(info.param == GameMode::Idle ? "Idle" : "Runner"); });

} // namespace
} // namespace game::testing
