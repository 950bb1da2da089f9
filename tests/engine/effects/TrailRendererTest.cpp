/*
 * Checks what a trail records and how it looks, and the colour gradient it uses. The trail sits on
 * a child object and the fixture's Fly moves the parent, then runs a frame, so each step tests
 * world positions. With the fixed step, a trail time of 0.5 s equals 30 frames, and the expected
 * point counts follow from that. The gradient tests need no scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/effects/TrailRenderer.h"

namespace {

using engine::TrailRenderer;

class TrailRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Time::SetFixedStep(true);
        parent = &scene.CreateGameObject("Hand");
        ticket = &scene.CreateGameObject("Ticket", &parent->GetTransform());
        trail = &ticket->AddComponent<TrailRenderer>();
        // Half a second and a tenth of a unit are the basis of the counts below; a step of 1 is
        // far enough to leave a point in each frame.
        trail->Time = 0.5f;
        trail->MinVertexDistance = 0.1f;
    }

    // Moves the ticket by `step` along x (through its parent, so world positions count) each frame.
    void Fly(int frames, float step) {
        for (int i = 0; i < frames; ++i) {
            // The move comes before the frame, so the point recorded in that frame is already at
            // the new place.
            parent->GetTransform().Translate({step, 0, 0});
            scene.RunFrames(1);
        }
    }

    engine::Scene scene;
    engine::GameObject* parent = nullptr;
    engine::GameObject* ticket = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, KeepsOnlyPointsYoungerThanItsTime) {
    Fly(120, 1.0f);
    const auto& points = trail->Points();
    ASSERT_FALSE(points.empty());
    EXPECT_NEAR(static_cast<double>(points.size()), 30.0, 1.0); // half a second of frames
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_LE(points[i].Age, 0.5f + 1e-4f);
        if (i > 0) {
            EXPECT_LT(points[i].Age, points[i - 1].Age); // oldest first
            EXPECT_NEAR(points[i].Position.x - points[i - 1].Position.x, 1.0f, 1e-4f);
        }
    }
    // After 120 steps of 1 the newest point is at x = 120, and being recorded in the last frame it
    // has not aged yet.
    EXPECT_NEAR(points.back().Position.x, 120.0f, 1e-3f);
    EXPECT_FLOAT_EQ(points.back().Age, 0.0f);
}

TEST_F(TrailRendererTest, StopsRecordingWhenNotEmittingAndFadesAway) {
    Fly(20, 1.0f);
    const std::size_t before = trail->Points().size();
    trail->Emitting = false;
    Fly(10, 1.0f);
    EXPECT_LE(trail->Points().size(), before);
    ASSERT_FALSE(trail->Points().empty());
    // Emission ended at x = 20, and the next point would have been at 21, so 20.5 separates the
    // two.
    EXPECT_LT(trail->Points().back().Position.x, 20.5f); // nothing from the last ten frames
    // 35 frames without emission exceed the 30 that a point can live.
    Fly(25, 1.0f);
    EXPECT_TRUE(trail->Points().empty());

    trail->Emitting = true;
    Fly(3, 1.0f);
    EXPECT_EQ(trail->Points().size(), 3u);
}

TEST_F(TrailRendererTest, SkipsPointsCloserThanTheMinimumDistance) {
    // Two steps cover 0.08, below the minimum of 0.1, and three cover 0.12. Twenty frames
    // therefore leave about seven points, and none has grown old enough to vanish.
    Fly(20, 0.04f); // a point every third frame
    const auto& points = trail->Points();
    ASSERT_GE(points.size(), 6u);
    ASSERT_LE(points.size(), 8u);
    for (std::size_t i = 1; i < points.size(); ++i)
        EXPECT_GE(points[i].Position.x - points[i - 1].Position.x, 0.1f - 1e-4f);

    trail->Clear();
    // The first frame records the point, since Clear leaves no earlier one to measure the distance
    // from; the other four age it.
    scene.RunFrames(5); // standing still: one point, ageing
    ASSERT_EQ(trail->Points().size(), 1u);
    EXPECT_NEAR(trail->Points()[0].Age, 4 * engine::Time::FixedDeltaTime, 1e-5f);
}

TEST_F(TrailRendererTest, DeactivationClearsTheTrail) {
    Fly(10, 1.0f);
    ticket->SetActive(false);
    EXPECT_TRUE(trail->Points().empty());
    // The move happens while the trail is off. A single point at the new place shows that no
    // streak is drawn from the old one.
    parent->GetTransform().SetPosition({100, 0, 0});
    ticket->SetActive(true);
    Fly(1, 0.0f);
    ASSERT_EQ(trail->Points().size(), 1u);
    EXPECT_NEAR(trail->Points()[0].Position.x, 100.0f, 1e-4f);
}

TEST_F(TrailRendererTest, WidthAndColourRunFromHeadToTail) {
    trail->StartWidth = 0.4f;
    trail->EndWidth = 0.0f;
    const glm::vec4 blue(0, 0, 1, 1);
    trail->ColorGradient = engine::Gradient(blue, glm::vec4(0, 0, 1, 0));
    EXPECT_FLOAT_EQ(trail->WidthAt(0.0f), 0.4f);
    // A quarter of the way from 0.4 to 0 is 0.3. Positions past the tail, such as 2, are held at
    // the end value.
    EXPECT_FLOAT_EQ(trail->WidthAt(0.25f), 0.3f);
    EXPECT_FLOAT_EQ(trail->WidthAt(2.0f), 0.0f);
    EXPECT_FLOAT_EQ(trail->ColorAt(0.0f).a, 1.0f);
    // Alpha falls from 1 to 0, so 0.25 is left at three quarters, while blue is equal at both ends
    // and stays 1.
    EXPECT_FLOAT_EQ(trail->ColorAt(0.75f).a, 0.25f);
    EXPECT_FLOAT_EQ(trail->ColorAt(0.75f).b, 1.0f);
}

struct GradientCase {
    float Time;
    glm::vec4 Expected;
};

TEST(Gradient, EvaluatesBetweenAndBeyondItsKeys) {
    engine::Gradient g;
    EXPECT_EQ(g.Evaluate(0.3f), glm::vec4(1.0f)); // no keys: white
    // The keys are added out of order on purpose: evaluation must still see them sorted by time.
    g.AddKey(1.0f, {0, 0, 1, 1}).AddKey(0.2f, {1, 0, 0, 1}).AddKey(0.6f, {0, 1, 0, 0});
    // 0.4 lies midway between the red key at 0.2 and the clear green one at 0.6, so each channel
    // is the mean of the two. Before the first key and after the last, the nearest key's colour
    // holds.
    const GradientCase cases[] = {
        {0.0f, {1, 0, 0, 1}},
        {0.2f, {1, 0, 0, 1}},
        {0.4f, {0.5f, 0.5f, 0, 0.5f}},
        {0.8f, {0, 0.5f, 0.5f, 0.5f}},
        {1.5f, {0, 0, 1, 1}},
    };
    for (const GradientCase& c : cases) {
        const glm::vec4 v = g.Evaluate(c.Time);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(v[i], c.Expected[i], 1e-5f) << c.Time << " channel " << i;
    }
}

// Recolouring a pooled trail: the ramp replaces every key, in the memory the keys had.
TEST(Gradient, SetRampReplacesTheKeysInPlace) {
    engine::Gradient g;
    g.AddKey(0.0f, {1, 0, 0, 1}).AddKey(0.5f, {0, 1, 0, 1}).AddKey(1.0f, {0, 0, 1, 1});
    // Two keys fit in the storage of three, so the vector has no need to reallocate and its data
    // pointer must stay the same.
    const engine::GradientKey* memory = g.Keys.data();
    g.SetRamp({1, 1, 0, 1}, {1, 1, 0, 0});
    ASSERT_EQ(g.Keys.size(), 2u);
    EXPECT_EQ(g.Keys.data(), memory);
    EXPECT_EQ(g.Evaluate(0.5f), glm::vec4(1, 1, 0, 0.5f));
}

} // namespace
