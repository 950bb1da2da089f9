/*
 * Checks how an animation track turns its keys into values, and how a clip orders its events. The
 * vector cases cover linear and smooth interpolation and times outside the keys. The rotation
 * tests turn a forward vector, or measure the angle turned, so that they need not compare
 * quaternion components. The last test covers event order and the clamping of event times.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/core/MathUtil.h"
#include "tests/CaseName.h"

namespace {

using engine::AnimationTrack;
using engine::Interpolation;
using engine::TrackProperty;

// Expected follows from the key span that Time falls in. Linear at 2.0 is halfway through the
// two-second span from 1 to 3, so 10 + 0.5 * 10 = 15.
struct VectorCase {
    Interpolation Interp;
    float Time;
    float Expected; // x of a track going 0 -> 10 over one second, then 10 -> 20 by t = 3
};

class VectorTrackTest : public ::testing::TestWithParam<VectorCase> {};

TEST_P(VectorTrackTest, ValueBetweenKeys) {
    const VectorCase c = GetParam();
    AnimationTrack track;
    track.Property = TrackProperty::LocalPosition;
    track.Interp = c.Interp;
    // Added out of order: keys are sorted on insertion.
    track.AddKey(3.0f, glm::vec3(20, 0, 0)).AddKey(0.0f, glm::vec3(0, 0, 0)).AddKey(1.0f, glm::vec3(10, 0, 0));
    // Smooth eases each span separately: 1.5 is a quarter of the way from 1 to 3, which gives 10 +
    // 10 * 0.15625 = 11.5625. Times outside the keys hold the nearest one, so -1 gives 0 and 9
    // gives 20.
    EXPECT_NEAR(track.EvaluateVector(c.Time).x, c.Expected, 1e-4f);
}

// Smooth follows 3t² - 2t³ inside each span: 0.25 -> 0.15625, 0.75 -> 0.84375.
INSTANTIATE_TEST_SUITE_P(KnownPoints, VectorTrackTest,
    ::testing::Values(VectorCase{Interpolation::Linear, 0.25f, 2.5f}, VectorCase{Interpolation::Linear, 0.5f, 5.0f},
        VectorCase{Interpolation::Linear, 2.0f, 15.0f}, VectorCase{Interpolation::Smooth, 0.25f, 1.5625f},
        VectorCase{Interpolation::Smooth, 0.5f, 5.0f}, VectorCase{Interpolation::Smooth, 0.75f, 8.4375f},
        VectorCase{Interpolation::Smooth, 1.5f, 11.5625f}, VectorCase{Interpolation::Linear, -1.0f, 0.0f},
        VectorCase{Interpolation::Smooth, 1.0f, 10.0f}, VectorCase{Interpolation::Linear, 9.0f, 20.0f}),
    [](const auto& info) { return std::string(info.param.Interp == Interpolation::Linear ? "Linear" : "Smooth") + "At" + tests::NumberName(info.param.Time); });

// Where a rotation takes the +z axis. A quaternion and its negative give the same vector, so the
// sign does not matter to the tests.
glm::vec3 Forward(const glm::quat& q) { return q * glm::vec3(0, 0, 1); }

TEST(RotationTrack, SlerpsBetweenKeysAtConstantAngularSpeed) {
    AnimationTrack track;
    track.Property = TrackProperty::LocalRotation;
    track.AddEulerKey(0.0f, {0, 0, 0}).AddEulerKey(1.0f, {0, 90, 0});
    // The quarter points matter: a normalised linear blend agrees with slerp at 0.5, but at 0.25
    // it would turn about 21.6 degrees instead of 22.5.
    for (float t : {0.25f, 0.5f, 0.75f}) {
        const float angle = glm::radians(90.0f * t); // a positive y turn takes +z towards +x
        const glm::vec3 f = Forward(track.EvaluateRotation(t));
        EXPECT_NEAR(f.x, std::sin(angle), 1e-4f) << t;
        EXPECT_NEAR(f.z, std::cos(angle), 1e-4f) << t;
        EXPECT_NEAR(f.y, 0.0f, 1e-4f) << t;
    }
}

TEST(RotationTrack, TakesTheShorterWayAcrossZero) {
    AnimationTrack track;
    track.Property = TrackProperty::LocalRotation;
    // The short way is 20 degrees through zero, the long way 340. Halfway along the long one the
    // vector would point to -z and f.z would be -1.
    track.AddEulerKey(0.0f, {0, 350, 0}).AddEulerKey(1.0f, {0, 10, 0});
    const glm::vec3 f = Forward(track.EvaluateRotation(0.5f));
    EXPECT_NEAR(f.z, 1.0f, 1e-4f); // through 0 degrees, not through 180
}

TEST(RotationTrack, SmoothEasesTheTurn) {
    AnimationTrack track;
    track.Property = TrackProperty::LocalRotation;
    track.Interp = Interpolation::Smooth;
    track.AddEulerKey(0.0f, {0, 0, 0}).AddEulerKey(1.0f, {0, 80, 0});
    // The first key is no rotation, so the angle of the result is the turn made so far: 80 *
    // 0.15625 = 12.5 degrees.
    const float turned = glm::degrees(glm::angle(track.EvaluateRotation(0.25f)));
    EXPECT_NEAR(turned, 80.0f * 0.15625f, 1e-2f);
}

TEST(AnimationClip, EventsStayInTimeOrderAndInRange) {
    engine::AnimationClip clip("Throw", 1.0f, true);
    // Added out of order and partly out of range. 1.5 is clamped to 1 and -1 to 0, and the list is
    // kept sorted by time.
    clip.AddEvent(0.8f, "Fire").AddEvent(0.2f, "SpawnTicket").AddEvent(1.5f, "End").AddEvent(-1.0f, "Start");
    ASSERT_EQ(clip.Events.size(), 4u);
    EXPECT_EQ(clip.Events[0].Name, "Start");
    EXPECT_FLOAT_EQ(clip.Events[0].NormalizedTime, 0.0f);
    EXPECT_EQ(clip.Events[1].Name, "SpawnTicket");
    EXPECT_EQ(clip.Events[2].Name, "Fire");
    EXPECT_EQ(clip.Events[3].Name, "End");
    EXPECT_FLOAT_EQ(clip.Events[3].NormalizedTime, 1.0f);
}

} // namespace
