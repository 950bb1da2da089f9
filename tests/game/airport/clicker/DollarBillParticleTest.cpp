/*
 * Plays a pooled particle burst for its full length and checks that the object switches itself off
 * afterwards and is handed out again by the next spawn. The template is built here with a short
 * effect, so the lifetime under test is known.
 */
#include <gtest/gtest.h>

#include "engine/effects/ParticleSystem.h"
#include "game/airport/DollarBillParticle.h"
#include "tests/game/save/EconomyScene.h"

namespace game::testing {
namespace {

// A bill burst from the pool parks itself once its effect has played, and the next burst
// reuses it.
TEST(DollarBillParticle, ParksAfterItsEffectAndIsReused) {
    EconomyScene game;
    game.Pool().PoolPrefabs = {{"Passenger", ObjectTypes::Passenger}, {"RewardSign", ObjectTypes::RewardSign},
        {"Luggage", ObjectTypes::Luggage}, {"Ticket", ObjectTypes::Ticket},
        {"RunnerLuggage", ObjectTypes::RunnerLuggage}, {"PassengerRewardSign", ObjectTypes::PassengerRewardSign},
        {"WhirlwindParticle", ObjectTypes::WhirlwindParticle}};
    // Registered under the same name as the pool's entry for this type.
    game.Scene.RegisterTemplate("WhirlwindParticle", [](engine::Scene& s) -> engine::GameObject& {
        auto& go = s.CreateGameObject("WhirlwindParticle");
        auto& bills = go.AddComponent<engine::ParticleSystem>();
        bills.Duration = 0.5f;
        // A looping effect would have no end after which the object could park.
        bills.Looping = false;
        bills.Bursts = {{0.0f, 5}};
        go.AddComponent<game::DollarBillParticle>();
        return go;
    });
    game.Start();

    auto* first = game.Pool().SpawnItem<game::DollarBillParticle>(ObjectTypes::WhirlwindParticle, {1.0f, 2.0f, 3.0f},
        nullptr, true);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->CloseTime, 0.5f) << "the effect's duration";
    // With frames of 1/60 s this is about 0.33 s, before the effect's end; the next 20 reach about
    // 0.67 s, past it.
    game.Scene.RunFrames(20);
    EXPECT_TRUE(first->GetGameObject().ActiveSelf());
    EXPECT_TRUE(first->GetComponent<engine::ParticleSystem>()->IsAlive());
    game.Scene.RunFrames(20);
    EXPECT_FALSE(first->GetGameObject().ActiveSelf()) << "parked after 0.5 s";

    auto* second = game.Pool().SpawnItem<game::DollarBillParticle>(ObjectTypes::WhirlwindParticle, {0.0f, 0.0f, 0.0f},
        nullptr, true);
    // The same object, not merely an equal one: the pool took the parked burst back into use.
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->GetGameObject().ActiveSelf());
}

} // namespace
} // namespace game::testing
