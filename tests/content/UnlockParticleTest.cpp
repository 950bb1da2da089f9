/*
 * Builds the shipped airport for each test and inspects the particle system that each unit refers
 * to through UnlockParticle. The first test looks at the hierarchy and at the idle state after a
 * few frames; the second plays the bursts in turn and measures their particles frame by frame.
 * SetUp gathers the units of all areas into one list, which both tests walk. Time runs at a fixed
 * step, so frame counts stand for known durations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <glm/glm.hpp>

#include "content/AirportBuilder.h"
#include "content/AirportData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/effects/ParticleSystem.h"
#include "game/airport/Area.h"
#include "game/airport/AreaManager.h"
#include "game/airport/PassengerSpawnerManager.h"
#include "game/airport/Unit.h"

namespace content {
namespace {

// The shipped airport built into a bare scene, looked at for the units' unlock bursts.
class UnlockParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Time::SetFixedStep(true);
        const AirportDataResult data = LoadAirportData(AirportDataPath());
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so the tests can rely on a
        // built airport.
        ASSERT_TRUE(data.Ok) << data.Error;
        areas = &scene.CreateGameObject("AreaManager").AddComponent<game::AreaManager>();
        spawner = &scene.CreateGameObject("Spawner").AddComponent<game::PassengerSpawnerManager>();
        BuildAirport(scene, data.Data, *areas, *spawner);
        for (const auto& area : areas->AirportArea.AreaList)
            for (const auto& unit : area->UnitList) units.push_back(unit.Get());
    }

    // Declared first and so destroyed last; the raw pointers below refer to objects that live in
    // it.
    engine::Scene scene{"Airport"};
    game::AreaManager* areas = nullptr;
    game::PassengerSpawnerManager* spawner = nullptr;
    std::vector<game::Unit*> units;
};

TEST_F(UnlockParticleTest, EveryUnitHasItsOwnStillBurstHangingUnderItButOutsideItsStateLooks) {
    // The count guards the loops: with an empty list they would pass without checking a thing.
    ASSERT_EQ(units.size(), 12u);
    // A set drops repeats, so if two of the twelve units shared a burst it would end with at most
    // 11 entries and fail the size check after the loop.
    std::set<const engine::ParticleSystem*> bursts;
    for (const game::Unit* unit : units) {
        const engine::ParticleSystem* burst = unit->UnlockParticle.Get();
        ASSERT_NE(burst, nullptr) << unit->GetGameObject().Name();
        bursts.insert(burst);
        const engine::Transform& t = burst->GetTransform();
        EXPECT_TRUE(t.IsChildOf(unit->GetTransform())) << "the burst would not play where the unit stands";
        // A state object is hidden and popped from scale 0 on every state change: a burst
        // under one would vanish or shrink to nothing with it.
        for (const auto& state : unit->StateObjects)
            EXPECT_FALSE(t.IsChildOf(state->GetTransform())) << unit->GetGameObject().Name();
        EXPECT_FALSE(burst->Looping);
    }
    EXPECT_EQ(bursts.size(), units.size()) << "two units share one burst";

    // Gives a burst that plays by itself time to start before the idle checks.
    scene.RunFrames(3);
    for (const game::Unit* unit : units) {
        EXPECT_FALSE(unit->UnlockParticle->IsPlaying()) << unit->GetGameObject().Name() << " bursts at start";
        EXPECT_FALSE(unit->UnlockParticle->IsAlive()) << unit->GetGameObject().Name() << " shows sparks at start";
    }
}

// Played, a burst goes up from the unit, stays over it and is over within a second and a
// half, so it reads as a short pop and never lingers.
TEST_F(UnlockParticleTest, APlayedBurstRisesOverTheUnitAndIsGoneSoon) {
    for (game::Unit* unit : units) {
        engine::ParticleSystem& burst = *unit->UnlockParticle;
        // Taken before Play as the fixed point from which height and spread are measured.
        const glm::vec3 origin = burst.GetTransform().Position();
        const glm::vec3 unitAt = unit->GetTransform().Position();
        const std::string name = unit->GetGameObject().Name();
        // Compares ground distance only and leaves height out: an offset of 1.5 in x and 2 in z is
        // exactly 2.5 and would already fail.
        EXPECT_LT(glm::length(glm::vec2(origin.x - unitAt.x, origin.z - unitAt.z)), 2.5f) << name << " starts off its unit";
        burst.Play();
        EXPECT_TRUE(burst.IsPlaying());
        float highest = 0.0f;
        float widest = 0.0f;
        std::size_t most = 0;
        // Runs at most 90 frames, 1.5 s at 60 per second, and stops early once the burst has died.
        // If the burst were not alive right after Play, the loop would not run and the count check
        // below would fail with most still 0.
        for (int frame = 0; frame < 90 && burst.IsAlive(); ++frame) {
            scene.RunFrame();
            most = std::max(most, burst.Particles().size());
            for (const engine::Particle& p : burst.Particles()) {
                const glm::vec3 at = burst.WorldPosition(p);
                // Keeps the peak over all frames, not the last height. It starts from 0, so
                // particles below the origin do not count.
                highest = std::max(highest, at.y - origin.y);
                // Sideways distance from the origin, so 3 in x and 4 in z count as 5.
                widest = std::max(widest, glm::length(glm::vec2(at.x - origin.x, at.z - origin.z)));
            }
        }
        EXPECT_FALSE(burst.IsAlive()) << name << " still sparkles after 1.5 s";
        EXPECT_GE(most, 20u) << name << " too thin to notice";
        EXPECT_GT(highest, 0.5f) << name << " does not rise";
        EXPECT_LT(highest, 4.0f) << name;
        EXPECT_LT(widest, 3.0f) << name << " spreads beyond its unit";
    }
}

} // namespace
} // namespace content
