/*
 * Checks CatmullRomPath on its own, then the tweens that move, turn, scale and recolour things
 * over time. A tween test starts a tween through Tweens, runs the fixture's scene for a number of
 * frames and reads the transform back. Sixty frames make a second, so 30 of them finish a tween of
 * 0.5 s. Many end values are compared exactly, since a finished tween has to land on its target
 * and not just near it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/MathUtil.h"
#include "engine/tween/CatmullRomPath.h"

using namespace engine;

namespace {
// Compares by distance, so eps limits the length of the whole difference and not each component.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps, const char* what) {
    EXPECT_LT(glm::length(a - b), eps) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}
} // namespace

TEST(CatmullRom, PassesThroughEveryPointAtConstantSpeed) {
    // Uneven spacing and a sharp turn: the hard case for both properties.
    const std::vector<glm::vec3> points = {{0, 0, 0}, {1, 0, 0}, {1, 0, 4}, {-2, 1, 4}, {-2, 1, 4.5f}};
    const CatmullRomPath path(points);
    EXPECT_EQ(path.Evaluate(0.0f), points.front());
    EXPECT_EQ(path.Evaluate(1.0f), points.back());
    // DistanceAtPoint is measured along the curve from its start; divided by Length it becomes the
    // 0 to 1 fraction that Evaluate takes.
    for (std::size_t i = 0; i < points.size(); ++i)
        ExpectNear(path.Evaluate(path.DistanceAtPoint(i) / path.Length()), points[i], 1e-4f, "waypoint");
    float chord = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) chord += glm::length(points[i] - points[i - 1]);
    EXPECT_GE(path.Length(), chord) << "a curve through the points is no shorter than the polyline";
    // The upper bound catches a curve that swings far out or loops at the sharp turn. The polyline
    // is about 8.66 long, so the curve must stay below about 11.3.
    EXPECT_LT(path.Length(), chord * 1.3f);

    const int n = 400;
    std::vector<float> steps;
    glm::vec3 last = path.Evaluate(0.0f);
    for (int i = 1; i <= n; ++i) {
        const glm::vec3 p = path.Evaluate(static_cast<float>(i) / n);
        steps.push_back(glm::length(p - last));
        last = p;
    }
    // The steps are straight chords, a little shorter than the arc they span where the curve
    // bends, which is part of why 5 % of slack is allowed.
    const float expected = path.Length() / n;
    for (float s : steps) EXPECT_NEAR(s, expected, expected * 0.05f) << "steps of equal length";
}

// No points give the origin; one point, or points that coincide, give that point. Such paths have
// no length, and dividing by it would give NaN, which would fail these exact comparisons.
TEST(CatmullRom, DegeneratePaths) {
    EXPECT_EQ(CatmullRomPath().Evaluate(0.5f), glm::vec3(0.0f));
    const CatmullRomPath one({{1, 2, 3}});
    EXPECT_EQ(one.Evaluate(0.5f), glm::vec3(1, 2, 3));
    EXPECT_EQ(one.Length(), 0.0f);
    const CatmullRomPath same({{1, 2, 3}, {1, 2, 3}});
    EXPECT_EQ(same.Evaluate(0.5f), glm::vec3(1, 2, 3));
}

// Adds nothing to the fixture; it gives the path tests a suite name of their own.
class PathTweens : public TweenFixture {};

TEST_F(PathTweens, TransformWalksThroughTheWaypointsAndEndsOnTheLast) {
    Transform& t = MakeTransform();
    t.SetPosition({0, 1, 0});
    // The position the transform has at the start is the path's first point, so three waypoints
    // make three segments.
    const std::vector<glm::vec3> waypoints = {{2, 1, 0}, {2, 1, 2}, {0, 1, 2}};
    TweenHandle h = Tweens::Path(t, waypoints, 1.0f).SetEase(Ease::Linear);
    std::vector<glm::vec3> seen;
    for (int i = 0; i < 60; ++i) {
        scene.RunFrames(1);
        seen.push_back(t.Position());
    }
    EXPECT_EQ(t.Position(), waypoints.back());
    EXPECT_FALSE(h.IsActive());
    // About 6.3 units in 60 frames: each frame moves about 0.1, so the walk passes every
    // waypoint within half a step.
    for (const glm::vec3& w : waypoints) {
        float best = 1e9f;
        for (const glm::vec3& p : seen) best = std::min(best, glm::length(p - w));
        // Half a step is about 6.3 / 60 / 2 = 0.053, so 0.07 leaves a little room.
        EXPECT_LT(best, 0.07f);
    }
    for (const glm::vec3& p : seen) EXPECT_FLOAT_EQ(p.y, 1.0f) << "a flat path stays flat";
}

TEST_F(PathTweens, RelativeLocalPathUnderAParent) {
    Transform& parent = MakeTransform("parent");
    parent.SetPosition({10, 0, 0});
    Transform& t = scene.CreateGameObject("child", &parent).GetTransform();
    t.SetLocalPosition({1, 0, 0});
    // SetRelative adds the starting local position to the waypoints, so the last becomes (1, 0, 0)
    // + (0, 0, 2) = (1, 0, 2). The parent at x = 10 makes that (11, 0, 2) in the world.
    Tweens::LocalPath(t, {{0, 0, 1}, {0, 0, 2}}, 0.5f).SetRelative();
    scene.RunFrames(30);
    EXPECT_EQ(t.LocalPosition(), glm::vec3(1, 0, 2));
    ExpectNear(t.Position(), glm::vec3(11, 0, 2), 1e-5f, "world");
}

class RotationTweens : public TweenFixture {};

TEST_F(RotationTweens, FullTurnReallyTurnsAndShortestTakesTheShortWay) {
    // Forward (+z) seen at quarter, half, three quarters and end of a 1 s Linear tween.
    // A positive turn about y takes +z towards +x.
    const float s = std::sqrt(0.5f);
    struct Case {
        const char* Name;
        glm::vec3 Start;
        glm::vec3 End;
        RotateMode Mode;
        bool Relative;
        glm::vec3 Forward[4];
    };
    // After a turn of a degrees about y, forward is (sin a, 0, cos a). Shortest to 270 runs to -90
    // and passes -22.5, -45 and -67.5 on the way; the full 270 passes 67.5, 135 and 202.5 and ends
    // facing the same way. In the last row 720 is added to the 90 of the start, so each quarter is
    // half a turn.
    const Case cases[] = {
        {"full 360", {0, 0, 0}, {0, 360, 0}, RotateMode::FullTurn, false, {{1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 0, 1}}},
        {"shortest 360 is no turn", {0, 0, 0}, {0, 360, 0}, RotateMode::Shortest, false,
            {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}},
        {"shortest to 270 turns back 90", {0, 0, 0}, {0, 270, 0}, RotateMode::Shortest, false,
            {{-std::sin(glm::radians(22.5f)), 0, std::cos(glm::radians(22.5f))}, {-s, 0, s},
                {-std::sin(glm::radians(67.5f)), 0, std::cos(glm::radians(67.5f))}, {-1, 0, 0}}},
        {"full 270 goes the long way", {0, 0, 0}, {0, 270, 0}, RotateMode::FullTurn, false,
            {{std::sin(glm::radians(67.5f)), 0, std::cos(glm::radians(67.5f))}, {s, 0, -s},
                {-std::sin(glm::radians(22.5f)), 0, -std::cos(glm::radians(22.5f))}, {-1, 0, 0}}},
        {"two turns added", {0, 90, 0}, {0, 720, 0}, RotateMode::FullTurn, true,
            {{-1, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {1, 0, 0}}},
    };
    for (const Case& c : cases) {
        Transform& t = MakeTransform(c.Name);
        t.SetEulerAngles(c.Start);
        Tweens::Rotate(t, c.End, 1.0f, c.Mode).SetEase(Ease::Linear).SetRelative(c.Relative);
        for (int q = 0; q < 4; ++q) {
            // 15 frames are a quarter of the one-second tween, and with Linear the angle grows
            // evenly with time.
            scene.RunFrames(15);
            ExpectNear(t.Forward(), glm::normalize(c.Forward[q]), 1e-3f, c.Name);
        }
        EXPECT_FALSE(Tweens::IsTweening(t)) << c.Name;
    }
}

TEST_F(RotationTweens, LocalRotationUnderATurnedParent) {
    Transform& parent = MakeTransform("parent");
    parent.SetEulerAngles({0, 90, 0});
    Transform& t = scene.CreateGameObject("child", &parent).GetTransform();
    Tweens::LocalRotate(t, {0, 90, 0}, 0.5f).SetEase(Ease::InOutCubic);
    scene.RunFrames(30);
    // The parent's turn stays out of the local angles: the child reads 90 in its own space while
    // facing 180 in the world.
    ExpectNear(t.LocalEulerAngles(), glm::vec3(0, 90, 0), 1e-3f, "local");
    ExpectNear(t.Forward(), glm::vec3(0, 0, -1), 1e-4f, "world forward after 90 + 90");
}

class TransformTweens : public TweenFixture {};

TEST_F(TransformTweens, AxisTweensOfTheSameTransformCombine) {
    Transform& t = MakeTransform();
    t.SetPosition({1, 2, 3});
    Tweens::MoveX(t, -4.0f, 0.3f);
    Tweens::MoveY(t, 0.25f, 0.3f).SetEase(Ease::OutExpo);
    scene.RunFrames(18);
    // Each tween writes its own axis alone: z keeps its 3, and neither tween puts back an old
    // value of the other's axis, even though their eases differ.
    EXPECT_EQ(t.Position(), glm::vec3(-4.0f, 0.25f, 3.0f));

    Transform& parent = MakeTransform("parent");
    parent.SetPosition({0, 10, 0});
    parent.SetLocalScale(glm::vec3(2.0f));
    Transform& child = scene.CreateGameObject("child", &parent).GetTransform();
    // Under a parent at y = 10 with scale 2, the world goal (4, 10, 0) is (4 / 2, 0 / 2, 0) = (2,
    // 0, 0) in local space. The local tween then replaces that y with -1.41 and must leave x at 2.
    Tweens::Move(child, {4, 10, 0}, 0.2f).SetEase(Ease::Linear);
    Tweens::LocalMoveY(child, -1.41f, 0.2f).SetEase(Ease::Linear);
    scene.RunFrames(12);
    // Both ran on the same frames: world move first (creation order), then local y.
    EXPECT_EQ(child.LocalPosition().y, -1.41f);
    EXPECT_NEAR(child.LocalPosition().x, 2.0f, 1e-5f);
}

TEST_F(TransformTweens, ScalePopFromZeroAndColourOfAnything) {
    Transform& t = MakeTransform();
    t.SetLocalScale(glm::vec3(1.61f, 1.0f, 1.0f));
    // From swaps the ends: the tween runs from 0 up to the scale the transform has now. It also
    // applies the start at once, so the scale is 0 before any frame has run.
    Tweens::Scale(t, 0.0f, 0.1f).SetEase(Ease::OutBack).From();
    EXPECT_EQ(t.LocalScale(), glm::vec3(0.0f));
    float peak = 0.0f;
    for (int i = 0; i < 6; ++i) {
        scene.RunFrames(1);
        // Measured on y, whose end value is 1, so that anything above 1 is overshoot; x ends at
        // 1.61.
        peak = std::max(peak, t.LocalScale().y);
    }
    EXPECT_EQ(t.LocalScale(), glm::vec3(1.61f, 1.0f, 1.0f));
    EXPECT_GT(peak, 1.0f) << "OutBack overshoots before settling";

    glm::vec4 colour(1, 1, 1, 1);
    int steps = 0;
    // The getter supplies the start and the setter takes each new value. The transform itself is
    // not changed; it is the target by which Kill finds the tween. Both lambdas refer to locals of
    // this test, so the tween must not run on after it.
    Tweens::To(t, [&] { return colour; }, [&](const glm::vec4& c) { colour = c; ++steps; }, glm::vec4(1, 0, 0, 0), 0.5f)
        .SetEase(Ease::Linear);
    scene.RunFrames(15);
    // 15 of 30 frames with Linear is half way, so green and alpha, going from 1 to 0, are at 0.5.
    EXPECT_NEAR(colour.g, 0.5f, 1e-5f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-5f);
    EXPECT_EQ(colour.r, 1.0f);
    EXPECT_EQ(Tweens::Kill(t), 1) << "the colour tween has the transform as its target";
    // One call of the setter for each frame, and none from Kill, which stops the tween without
    // jumping to its end.
    EXPECT_EQ(steps, 15);
}
