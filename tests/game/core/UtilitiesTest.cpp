/*
 * Pins down the shared helpers in Utilities: the scale pulse, the short number text, and opening
 * and closing canvas groups. The pulse and canvas tests build their own Scene, act through a
 * helper and read the result back from the transform or group. Pulse tests move time on with
 * RunFrames, so frame counts stand for seconds. The number tests are plain tables without a scene,
 * one for int and one for float, whose rules differ.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Utilities.h"

namespace game {
namespace {

// The pulse runs 0.15 s up to 1.2 and 0.15 s back (fixed frames of 1/60 s).
TEST(ScaleUpDownAnimation, GrowsAndComesBackToOne) {
    engine::Scene scene;
    auto& counter = scene.CreateGameObject("CoinCounter");
    engine::Transform& t = counter.GetTransform();
    t.SetLocalScale(glm::vec3(0.5f)); // whatever it was, the pulse starts from 1

    Utilities::ScaleUpDownAnimation(counter);
    EXPECT_EQ(t.LocalScale(), glm::vec3(1.0f));
    // Four frames are about 0.067 s, inside the 0.15 s climb, so the scale must lie strictly
    // between 1 and 1.2.
    scene.RunFrames(4);
    const float rising = t.LocalScale().x;
    EXPECT_GT(rising, 1.0f);
    EXPECT_LT(rising, 1.2f);
    scene.RunFrames(5); // 0.15 s: the top
    EXPECT_NEAR(t.LocalScale().x, 1.2f, 1e-3f);
    EXPECT_NEAR(t.LocalScale().y, 1.2f, 1e-3f);
    EXPECT_NEAR(t.LocalScale().z, 1.2f, 1e-3f);
    scene.RunFrames(5);
    EXPECT_LT(t.LocalScale().x, 1.2f);
    EXPECT_GT(t.LocalScale().x, 1.0f);
    scene.RunFrames(4); // 0.3 s: back and done
    EXPECT_EQ(t.LocalScale(), glm::vec3(1.0f));
    EXPECT_FALSE(engine::Tweens::IsTweening(t));
}

TEST(ScaleUpDownAnimation, StartedAgainReplacesTheRunningPulse) {
    engine::Scene scene;
    auto& counter = scene.CreateGameObject("CoinCounter");
    engine::Transform& t = counter.GetTransform();

    Utilities::ScaleUpDownAnimation(counter);
    scene.RunFrames(7);
    ASSERT_GT(t.LocalScale().x, 1.1f);

    Utilities::ScaleUpDownAnimation(counter);
    EXPECT_EQ(t.LocalScale(), glm::vec3(1.0f)) << "snaps back to 1";
    EXPECT_EQ(scene.GetSystem<engine::TweenManager>().ActiveCount(), 1) << "the old pulse is gone";
    // Nine frames from the restart reach the new top. Had the old pulse gone on, it would be 16
    // frames in, about 0.267 s, and nearly back to 1.
    scene.RunFrames(9);
    EXPECT_NEAR(t.LocalScale().x, 1.2f, 1e-3f) << "a whole new pulse, not the rest of the old one";
    scene.RunFrames(9);
    EXPECT_EQ(t.LocalScale(), glm::vec3(1.0f));
}

struct IntCase {
    int Value;
    const char* Shown;
};

TEST(ShortenNumber, Integers) {
    // The unit is chosen before rounding: 999950 is 999.95 thousand, rounds to 1000.0 and stays
    // 1000K instead of becoming 1M. A trailing .0 is dropped next to a unit, so 1049 reads 1K.
    // Negative numbers get no unit, down to the int minimum.
    const IntCase cases[] = {
        {0, "0"},
        {-5, "-5"},
        {999, "999"},
        {1000, "1K"},
        {1049, "1K"},
        {1050, "1.1K"},      // half rounds away from zero
        {1450, "1.5K"},      // 1.45 is a decimal half, not 1.4499...
        {1500, "1.5K"},
        {12345, "12.3K"},
        {999949, "999.9K"},
        {999950, "1000K"},
        {999999, "1000K"},   // 999.999 thousand
        {1000000, "1M"},
        {1050000, "1.1M"},
        {2500000, "2.5M"},
        {123456789, "123.5M"},
        {std::numeric_limits<int>::max(), "2147.5M"},
        {std::numeric_limits<int>::min(), "-2147483648"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utilities::ShortenNumber(c.Value), c.Shown) << c.Value;
}

struct FloatCase {
    float Value;
    const char* Shown;
};

TEST(ShortenNumber, Floats) {
    // Without a unit a float keeps its .0 if it had a fraction. The float nearest 1.05 lies
    // slightly below it, so 1.1 comes out only if rounding goes by the decimal value and not the
    // stored one. -0.4 loses its sign along with its fraction, and millions are the largest unit,
    // hence 3000M.
    const FloatCase cases[] = {
        {12.0f, "12"},
        {12.5f, "12.5"},
        {12.25f, "12.3"},     // exactly one decimal, half away from zero
        {12.04f, "12.0"},     // has a fraction: one decimal even when it rounds to .0
        {1.05f, "1.1"},
        {0.4f, "0"},          // below 1: shown whole
        {0.6f, "1"},
        {0.0f, "0"},
        {-0.4f, "0"},
        {1.0f, "1"},
        {999.5f, "999.5"},
        {1000.0f, "1K"},
        {1500.0f, "1.5K"},
        {1450.0f, "1.5K"},
        {999999.0f, "1000K"},
        {1000000.0f, "1M"},
        {2500000.0f, "2.5M"},
        {500000.0f, "500K"},
        {3.0e9f, "3000M"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utilities::ShortenNumber(c.Value), c.Shown) << c.Value;
}

TEST(UtilitiesCanvas, OpenAndCloseSetAllThreeValues) {
    engine::Scene scene;
    auto& panel = scene.CreateGameObject("Panel").AddComponent<engine::CanvasGroup>();
    panel.Alpha = 0.3f;
    panel.Interactable = false;
    panel.BlocksRaycasts = true;

    Utilities::Close(panel);
    EXPECT_EQ(panel.Alpha, 0.0f);
    EXPECT_FALSE(panel.Interactable);
    EXPECT_FALSE(panel.BlocksRaycasts);

    Utilities::Open(panel);
    EXPECT_EQ(panel.Alpha, 1.0f);
    EXPECT_TRUE(panel.Interactable);
    EXPECT_TRUE(panel.BlocksRaycasts);

    // The cast gives the null a pointer type. No expectation follows; returning without a crash is
    // the whole check.
    Utilities::Open(static_cast<engine::CanvasGroup*>(nullptr)); // a panel without a group
    Utilities::Close(static_cast<engine::CanvasGroup*>(nullptr));
}

// A closed panel hides and disables everything in it, whatever the inner groups say;
// reopening gives the inner groups their own say back.
TEST(UtilitiesCanvas, ClosedPanelWinsOverItsChildren) {
    engine::Scene scene;
    auto& panelObject = scene.CreateGameObject("Panel");
    auto& panel = panelObject.AddComponent<engine::CanvasGroup>();
    auto& buttonObject = scene.CreateGameObject("Button", &panelObject.GetTransform());
    auto& button = buttonObject.AddComponent<engine::CanvasGroup>();
    button.Alpha = 0.5f;
    // The label has no group of its own, so its state comes from the button and panel above it: 0
    // while the panel is closed, the button's 0.5 once it is open.
    auto& label = scene.CreateGameObject("Label", &buttonObject.GetTransform());

    Utilities::Close(panel);
    auto closed = engine::CanvasGroup::EffectiveState(label);
    EXPECT_EQ(closed.Alpha, 0.0f);
    EXPECT_FALSE(closed.Interactable);
    EXPECT_FALSE(closed.BlocksRaycasts);
    EXPECT_FALSE(button.EffectiveInteractable());

    Utilities::Open(panel);
    auto open = engine::CanvasGroup::EffectiveState(label);
    EXPECT_FLOAT_EQ(open.Alpha, 0.5f);
    EXPECT_TRUE(open.Interactable);

    button.IgnoreParentGroups = true; // a group that stands on its own
    Utilities::Close(panel);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveState(label).Alpha, 0.5f);
    EXPECT_TRUE(button.EffectiveInteractable());

    // The panel is still closed with alpha 0 and the button listens to its parents again, so 0.5
    // can only mean that the disabled group is skipped.
    panel.SetEnabled(false); // a disabled group has no effect
    button.IgnoreParentGroups = false;
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveState(label).Alpha, 0.5f);
}

} // namespace
} // namespace game
