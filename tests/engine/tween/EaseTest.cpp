/*
 * Checks the easing curves behind Evaluate: values at known points, common end points and
 * clamping, the symmetry that ties In, Out and InOut of a family together, the range of values,
 * and the conversion to and from names. Most of it loops over the tables below instead of naming
 * single curves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::Evaluate;

namespace {
// A new curve has to be added here by hand, or the end point, range and name checks pass it by.
const Ease kAll[] = {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InExpo, Ease::OutExpo, Ease::InOutExpo,
    Ease::InBack, Ease::OutBack, Ease::InOutBack};

// (ease, in, out) families: Out(t) == 1 − In(1 − t).
struct Family {
    Ease In, Out, InOut;
};
// Linear belongs to no family, being its own mirror image.
const Family kFamilies[] = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack},
};
} // namespace

TEST(Ease, KnownPoints) {
    struct Case {
        Ease E;
        float T;
        float Expected;
    };
    // Worked by hand from the formulas. InOutQuad at 0.25 is half of InQuad at 0.5: 0.5 * 0.25 =
    // 0.125. InExpo at 0.5 is 2^(10 * (0.5 - 1)) = 2^-5 = 1/32. InBack at 0.5 is 0.125 * (2.70158
    // - 3.40316), about -0.088, already below zero.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 1.0f / 32.0f},
        {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        // Penner's Back with s = 1.70158: about 10 % overshoot, largest near t = 0.6 for OutBack.
        {Ease::InBack, 0.5f, 0.125f * (2.70158f - 2.0f * 1.70158f)},
        {Ease::OutBack, 0.5f, 1.0f + 0.125f * (-2.70158f + 2.0f * 1.70158f)},
        {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.E, c.T), c.Expected, 1e-5f) << engine::EaseName(c.E) << " at " << c.T;
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease e : kAll) {
        // Compared exactly, because a near miss would show as a jump: the bare InExpo formula
        // gives 2^-10, about 0.001, at 0.
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f) << engine::EaseName(e);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f) << engine::EaseName(e);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f) << engine::EaseName(e) << " clamps below";
        EXPECT_EQ(Evaluate(e, 1.5f), 1.0f) << engine::EaseName(e) << " clamps above";
    }
}

TEST(Ease, OutMirrorsInAndInOutIsPointSymmetric) {
    for (const Family& f : kFamilies) {
        for (float t = 0.05f; t < 1.0f; t += 0.05f) {
            EXPECT_NEAR(Evaluate(f.Out, t), 1.0f - Evaluate(f.In, 1.0f - t), 1e-4f) << engine::EaseName(f.Out) << " " << t;
            // At t = 0.5 this can only hold if InOut is 0.5 there.
            EXPECT_NEAR(Evaluate(f.InOut, t), 1.0f - Evaluate(f.InOut, 1.0f - t), 1e-4f)
                << engine::EaseName(f.InOut) << " " << t;
            // The first half of InOut is In squeezed into half the time and height (Back's
            // InOut uses a larger overshoot of its own, as Penner's does).
            if (t < 0.5f && f.In != Ease::InBack) {
                EXPECT_NEAR(Evaluate(f.InOut, t), 0.5f * Evaluate(f.In, 2.0f * t), 1e-4f) << engine::EaseName(f.InOut);
            }
        }
    }
}

TEST(Ease, BackCurvesOvershootTheOthersStayInRange) {
    float maxOut = 0.0f, minIn = 0.0f;
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        maxOut = std::max(maxOut, Evaluate(Ease::OutBack, t));
        minIn = std::min(minIn, Evaluate(Ease::InBack, t));
        for (Ease e : kAll) {
            // The three Back curves leave the range 0 to 1 by design; their peaks are checked
            // after the loop.
            if (e == Ease::InBack || e == Ease::OutBack || e == Ease::InOutBack) continue;
            const float v = Evaluate(e, t);
            EXPECT_GE(v, 0.0f) << engine::EaseName(e);
            EXPECT_LE(v, 1.0f) << engine::EaseName(e);
        }
    }
    EXPECT_GT(Evaluate(Ease::OutBack, 0.6f), 1.05f);
    // The two peaks mirror each other: since Out(t) = 1 - In(1 - t), a low of -0.1 in InBack is a
    // high of 1.1 in OutBack.
    EXPECT_NEAR(maxOut, 1.1f, 0.01f);
    EXPECT_NEAR(minIn, -0.1f, 0.01f);
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRefused) {
    for (Ease e : kAll) {
        const auto back = engine::EaseFromName(engine::EaseName(e));
        // An assertion that stops the test, because dereferencing an empty optional on the next
        // line would be undefined.
        ASSERT_TRUE(back.has_value()) << engine::EaseName(e);
        EXPECT_EQ(*back, e);
    }
    EXPECT_EQ(engine::EaseFromName("OutBack"), Ease::OutBack);
    // Case counts, and an unknown name gives an empty result instead of falling back to some
    // default curve.
    EXPECT_FALSE(engine::EaseFromName("outback").has_value());
    EXPECT_FALSE(engine::EaseFromName("").has_value());
    EXPECT_FALSE(engine::EaseFromName("OutElastic").has_value());
    EXPECT_EQ(engine::DefaultEase, Ease::OutQuad);
}
