/*
 * Checks the life of a particle system: when it emits and stops, how many particles live, where
 * they start and how they move. The fixture gives each test a fresh scene with one system on one
 * object; tests set its fields before the first frame, then advance it with whole frames, or with
 * Emit and Simulate directly. Time runs at a fixed step of a sixtieth of a second, so frame counts
 * translate into exact seconds, and the random generator is seeded to make drawn values repeat.
 * Clock and generator are global, which is why they are set up anew.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/effects/ParticleSystem.h"

namespace {

using engine::ParticleShapeType;
using engine::ParticleSystem;

class ParticleSystemTest : public ::testing::Test {
protected:
    // The component is added but no frame runs here, so a test can still change settings that take
    // effect at the first frame, such as PlayOnAwake.
    void SetUp() override {
        engine::Time::Reset();
        engine::Time::SetFixedStep(true);
        engine::Random::Seed(7);
        object = &scene.CreateGameObject("Effect");
        ps = &object->AddComponent<ParticleSystem>();
    }

    engine::Scene scene;
    // Both pointers refer to things owned by the scene and are good only while it holds them.
    engine::GameObject* object = nullptr;
    ParticleSystem* ps = nullptr;
};

TEST_F(ParticleSystemTest, AOneShotStopsAfterItsDurationAndItsParticlesDieOut) {
    ps->Looping = false;
    ps->Duration = 1.0f;
    ps->EmissionRate = 20.0f;
    ps->StartLifetime = 0.5f;
    scene.RunFrames(1);
    EXPECT_TRUE(ps->IsPlaying()); // played on its own

    std::size_t most = 0;
    // With the frame already run this makes 60, the full second of emission. The peak is tracked
    // because particles are dying while others are born.
    for (int i = 0; i < 59; ++i) {
        scene.RunFrames(1);
        most = std::max(most, ps->Particles().size());
    }
    EXPECT_NEAR(static_cast<double>(most), 10.0, 1.0); // 20 a second living half a second
    // Two frames beyond the duration leave room for rounding at the boundary. The system has then
    // stopped, yet it counts as alive while particles remain.
    scene.RunFrames(2);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    const std::size_t left = ps->Particles().size();
    EXPECT_GT(left, 0u);

    scene.RunFrames(10); // nothing new is emitted
    EXPECT_LT(ps->Particles().size(), left);
    // Together with the ten frames before, this is 35 frames, more than the 30 that the youngest
    // particle can live.
    scene.RunFrames(25);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(ps->Particles().empty());
}

TEST_F(ParticleSystemTest, AOneShotEmitsExactlyRateTimesDuration) {
    ps->Looping = false;
    ps->Duration = 1.0f;
    ps->EmissionRate = 20.0f;
    // The lifetime outlasts the two seconds run, so no particle dies and the count equals the
    // total emitted: 20 per second for one second.
    ps->StartLifetime = 10.0f;
    scene.RunFrames(120);
    EXPECT_EQ(ps->Particles().size(), 20u);
}

TEST_F(ParticleSystemTest, ALoopingSystemKeepsEmitting) {
    ps->Looping = true;
    ps->Duration = 0.5f;
    ps->EmissionRate = 30.0f;
    ps->StartLifetime = 0.2f;
    scene.RunFrames(60);
    // These two seconds cross several half-second cycles. About six particles are alive at a time
    // (30 per second for 0.2 s), so a pause in emission at the wrap would soon show as an empty
    // list.
    for (int i = 0; i < 120; ++i) {
        scene.RunFrames(1);
        ASSERT_TRUE(ps->IsPlaying()) << i;
        ASSERT_FALSE(ps->Particles().empty()) << i;
    }
    // Playback time is counted within the current cycle, so it stays below the duration even after
    // three seconds.
    EXPECT_LT(ps->PlaybackTime(), 0.5f);
}

// Expected is the number of particles alive after the given number of frames.
struct BurstCase {
    const char* Name;
    bool Looping;
    int MaxParticles;
    int Frames;
    std::size_t Expected;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BurstTest : public ParticleSystemTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(BurstTest, BurstsEmitTheirCountOncePerCycle) {
    const BurstCase c = GetParam();
    ps->Looping = c.Looping;
    ps->Duration = 1.0f;
    ps->EmissionRate = 0.0f;
    // No case runs longer than three seconds, so nothing dies and the living count is the sum of
    // the bursts, limited by MaxParticles.
    ps->StartLifetime = 100.0f;
    ps->MaxParticles = c.MaxParticles;
    ps->Bursts = {{0.0f, 25}, {0.5f, 5}};
    scene.RunFrames(c.Frames);
    EXPECT_EQ(ps->Particles().size(), c.Expected);
}

// Twenty frames are 0.33 s, before the second burst, so 25; forty are 0.67 s, so 30. The loop runs
// 2.1 s: three bursts of 25 and two of 5 make 85. With a cap of 12 the first burst is cut short
// and the second finds no room. The names become part of the test names, so they must be unique
// and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Cases, BurstTest,
    ::testing::Values(BurstCase{"FirstBurst", false, 1000, 20, 25}, BurstCase{"BothBursts", false, 1000, 40, 30},
        BurstCase{"OneShotDoesNotRepeat", false, 1000, 180, 30},
        BurstCase{"LoopRepeats", true, 1000, 126, 85}, // bursts at 0, 0.5, 1, 1.5, 2
        BurstCase{"CappedByMaxParticles", false, 12, 60, 12}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ParticleSystemTest, StartDelayPostponesTheFirstEmission) {
    ps->StartDelay = 0.5f;
    ps->Bursts = {{0.0f, 3}};
    ps->EmissionRate = 0.0f;
    // 25 frames are 0.42 s, inside the delay, and the system already counts as playing. Ten more
    // reach 0.58 s, past the burst that the delay moved from 0 to 0.5 s.
    scene.RunFrames(25);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_TRUE(ps->Particles().empty());
    scene.RunFrames(10);
    EXPECT_EQ(ps->Particles().size(), 3u);
}

TEST_F(ParticleSystemTest, PlayStopAndClearAreUnderTheGamesControl) {
    ps->PlayOnAwake = false; // set after AddComponent, before the first frame
    ps->EmissionRate = 60.0f;
    scene.RunFrames(30);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    scene.RunFrames(30);
    EXPECT_TRUE(ps->IsPlaying());
    const std::size_t count = ps->Particles().size();
    EXPECT_NEAR(static_cast<double>(count), 30.0, 1.0);

    // A plain Stop ends emission but leaves living particles alone; Stop(true), used at the end,
    // removes them at once.
    ps->Stop();
    scene.RunFrames(10);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->Particles().size(), count); // lifetime 5 s: all still there, none added
    ps->Clear();
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    scene.RunFrames(10);
    ps->Stop(true);
    EXPECT_TRUE(ps->Particles().empty());
}

TEST_F(ParticleSystemTest, DeactivationClearsAndReactivationPlaysAgain) {
    ps->Looping = false;
    ps->Duration = 0.5f;
    ps->Bursts = {{0.0f, 4}};
    ps->EmissionRate = 0.0f;
    scene.RunFrames(60);
    ASSERT_FALSE(ps->IsPlaying());
    ASSERT_EQ(ps->Particles().size(), 4u);
    object->SetActive(false);
    EXPECT_FALSE(ps->IsAlive());
    object->SetActive(true);
    scene.RunFrames(1);
    EXPECT_TRUE(ps->IsPlaying());
    // Four and not eight: the old particles went with the deactivation, and playback starts again
    // from zero, so the burst at time 0 fires once more in the first frame.
    EXPECT_EQ(ps->Particles().size(), 4u);
}

TEST_F(ParticleSystemTest, ScaledTimeDrivesTheSimulation) {
    ps->Looping = false;
    ps->Duration = 1.0f;
    engine::Time::SetTimeScale(0.5f);
    // On unscaled time these 90 frames would be 1.5 s and the system would have stopped already.
    // The 40 frames that follow bring game time to about 1.08 s, just past the duration.
    scene.RunFrames(90); // 0.75 s of game time
    EXPECT_TRUE(ps->IsPlaying());
    scene.RunFrames(40);
    EXPECT_FALSE(ps->IsPlaying());
    // The scale is global, so it is put back for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindLocalOnesFollow) {
    auto& other = scene.CreateGameObject("LocalEffect");
    auto& local = other.AddComponent<ParticleSystem>();
    ps->SimulationSpace = engine::ParticleSimulationSpace::World;
    for (engine::GameObject* go : {object, &other}) {
        go->GetTransform().SetPosition({2, 0, 0});
        go->GetTransform().SetEulerAngles({0, 90, 0}); // local +z points along world +x
    }
    for (ParticleSystem* p : {ps, &local}) {
        p->PlayOnAwake = false;
        // A box of zero size makes the start exact: particles leave from the object's origin
        // straight along its local +z, with no random spread.
        p->Shape.Type = ParticleShapeType::Box;
        p->Shape.BoxSize = glm::vec3(0.0f);
        p->StartSpeed = 1.0f;
        p->GravityModifier = 1.0f;
        // Emitting before the move below matters: the world-space particle must take its start
        // from x = 2.
        p->Emit(1);
    }
    for (engine::GameObject* go : {object, &other}) go->GetTransform().SetPosition({5, 0, 0});
    scene.RunFrames(60);

    // World: emitted at x = 2 moving along world +x, then left alone by the move.
    const engine::Particle& w = ps->Particles().at(0);
    // One second at speed 1 from x = 2 gives 3.
    EXPECT_NEAR(ps->WorldPosition(w).x, 3.0f, 1e-3f);
    EXPECT_NEAR(w.Velocity.x, 1.0f, 1e-4f);
    // Local: one unit along local +z from the object, wherever the object is now.
    const engine::Particle& l = local.Particles().at(0);
    // The object now stands at x = 5 and its local +z points along world +x, so 5 + 1 gives 6. The
    // velocity itself is kept in local space, hence the check on z below.
    EXPECT_NEAR(local.WorldPosition(l).x, 6.0f, 1e-3f);
    EXPECT_NEAR(l.Velocity.z, 1.0f, 1e-4f);
    // The objects are turned about y only, so down is the same in local and world space and both
    // can be tested alike. The fall is roughly half of 9.81, which clears the limit of -4.
    for (const engine::Particle* p : {&w, &l}) {
        EXPECT_NEAR(p->Velocity.y, -9.81f, 1e-3f); // one second of full gravity
        EXPECT_LT(p->Position.y, -4.0f);
    }
}

struct ShapeCase {
    const char* Name;
    ParticleShapeType Type;
};

class ShapeTest : public ParticleSystemTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, ParticlesStartInsideTheShapeMovingTheRightWay) {
    ps->PlayOnAwake = false;
    ps->Shape.Type = GetParam().Type;
    ps->Shape.Radius = 2.0f;
    ps->Shape.Angle = 30.0f;
    ps->Shape.BoxSize = {2.0f, 4.0f, 6.0f};
    ps->StartSpeed = {1.0f, 3.0f};
    ps->StartSize = {0.5f, 0.7f};
    ps->StartColor = {glm::vec4(1, 0, 0, 1), glm::vec4(0, 0, 1, 1)};
    ps->StartLifetime = {1.0f, 2.0f};
    // No frame or simulation step follows, so the checks see the particles exactly as they were
    // born, with their full lifetime remaining.
    ps->Emit(300);
    ASSERT_EQ(ps->Particles().size(), 300u);

    float spread = 0.0f;
    for (const engine::Particle& p : ps->Particles()) {
        const float speed = glm::length(p.Velocity);
        // ASSERT leaves the test at the first bad particle instead of reporting up to 300 of them.
        ASSERT_GE(speed, 1.0f - 1e-4f);
        ASSERT_LE(speed, 3.0f + 1e-4f);
        const glm::vec3 dir = p.Velocity / speed;
        const glm::vec3 at = p.Position;
        switch (GetParam().Type) {
        case ParticleShapeType::Point: ASSERT_LT(glm::length(at), 1e-5f); break;
        case ParticleShapeType::Sphere:
            ASSERT_LE(glm::length(at), 2.0f + 1e-4f);
            // Close to the centre the offset is too short to give a reliable direction, so those
            // particles are skipped.
            if (glm::length(at) > 1e-3f) {
                ASSERT_GT(glm::dot(dir, glm::normalize(at)), 0.999f); // outwards
            }
            break;
        case ParticleShapeType::Cone:
            // The cone starts from a flat disc at z = 0, and its angle is measured from the +z
            // axis to the side: the cosine of 30 degrees is the smallest z a direction may have.
            ASSERT_NEAR(at.z, 0.0f, 1e-5f);
            ASSERT_LE(glm::length(at), 2.0f + 1e-4f);
            ASSERT_GE(dir.z, std::cos(glm::radians(30.0f)) - 1e-4f);
            break;
        case ParticleShapeType::Box:
            // BoxSize holds full edge lengths around the centre, so the limits are half of 2, 4
            // and 6.
            ASSERT_LE(std::abs(at.x), 1.0f);
            ASSERT_LE(std::abs(at.y), 2.0f);
            ASSERT_LE(std::abs(at.z), 3.0f);
            ASSERT_NEAR(dir.z, 1.0f, 1e-5f);
            break;
        }
        spread = std::max(spread, std::abs(dir.x));
        ASSERT_GE(p.Size, 0.5f);
        ASSERT_LE(p.Size, 0.7f);
        // A colour part of the way t has red 1 - t and blue t, which sum to 1. Drawing the
        // channels independently would break this.
        ASSERT_NEAR(p.Color.r + p.Color.b, 1.0f, 1e-4f); // on the line from red to blue
        ASSERT_GE(p.StartLifetime, 1.0f);
        ASSERT_EQ(p.RemainingLifetime, p.StartLifetime);
    }
    // The box sends its particles straight along +z, so it has no sideways spread. A cone of 30
    // degrees can reach 0.5, well above the limit.
    if (GetParam().Type != ParticleShapeType::Box) {
        EXPECT_GT(spread, 0.3f); // not all straight ahead
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTest,
    ::testing::Values(ShapeCase{"Point", ParticleShapeType::Point}, ShapeCase{"Sphere", ParticleShapeType::Sphere},
        ShapeCase{"Cone", ParticleShapeType::Cone}, ShapeCase{"Box", ParticleShapeType::Box}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace

namespace {

TEST_F(ParticleSystemTest, ParticlesTakeTheirTurnAndShapeAndSpinAsTheyFly) {
    ps->PlayOnAwake = false;
    ps->StartLifetime = 10.0f;
    ps->StartRotation = 30.0f;
    ps->StartSpin = 90.0f;
    ps->StartAspect = 4.0f;
    ps->Emit(1);
    ASSERT_EQ(ps->Particles().size(), 1u);
    EXPECT_FLOAT_EQ(ps->Particles()[0].Rotation, 30.0f);
    EXPECT_FLOAT_EQ(ps->Particles()[0].Aspect, 4.0f);

    // Simulate takes seconds directly, without scene frames: 30 degrees plus 90 per second for one
    // second gives 120.
    ps->Simulate(1.0f);
    EXPECT_NEAR(ps->Particles()[0].Rotation, 120.0f, 1e-3f);
    // 120 + 3 * 90 = 390, which wraps to 30. The lifetime of 10 s keeps the particle alive through
    // both steps.
    ps->Simulate(3.0f); // the angle stays within one turn
    EXPECT_NEAR(ps->Particles()[0].Rotation, 30.0f, 1e-3f);
}

} // namespace
