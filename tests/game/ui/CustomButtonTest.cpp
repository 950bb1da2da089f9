/*
 * Drives the custom button and toggle by calling their pointer handlers directly, without a canvas
 * or ray casting. The fixture supplies a scene, a UI manager and one reusable event object, and
 * its small helpers stand for press, release and click. The tests then look at the local scale for
 * the press feedback and at recorded calls for which handlers ran and in what order. Initialize
 * comes before the pointer calls, since it hands over the UI manager and the handlers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "game/ui/CustomButton.h"
#include "game/ui/CustomToggle.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

// A button on its own object with an image, and a UI manager to hand it.
class CustomButtonTest : public ::testing::Test {
protected:
    // The scale is set before the button component is added, so the button finds its initial scale
    // already in place.
    game::CustomButton& MakeButton(const glm::vec3& scale = glm::vec3(1.0f)) {
        engine::GameObject& go = mScene.CreateGameObject("Button");
        go.GetTransform().SetLocalScale(scale);
        go.AddComponent<engine::Image>();
        return go.AddComponent<game::CustomButton>();
    }
    static glm::vec3 Scale(const game::CustomButton& button) { return button.GetTransform().LocalScale(); }
    static void ExpectScale(const game::CustomButton& button, const glm::vec3& expected) {
        const glm::vec3 scale = Scale(button);
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(scale[axis], expected[axis], 1e-5f) << "axis " << axis;
    }
    void Down(game::CustomButton& b) { b.OnPointerDown(mData); }
    void Up(game::CustomButton& b) { b.OnPointerUp(mData); }
    void Click(game::CustomButton& b) { b.OnPointerClick(mData); }

    engine::Scene mScene;
    // Must stay declared after mScene, because its initializer creates the object in that scene.
    game::UIManager& mUi = mScene.CreateGameObject("UIManager").AddComponent<game::UIManager>();
    engine::PointerEventData mData;
};

TEST_F(CustomButtonTest, PressShrinksByATenthAndReleaseRestoresTheRestingScale) {
    struct Case {
        const char* name;
        glm::vec3 initial;
        bool withUi;
        bool noAnimation;
        glm::vec3 pressed;
        glm::vec3 rest;
    };
    // A press takes 0.1 off each axis instead of scaling by 0.9: (2, 1.5, 1) becomes (1.9, 1.4,
    // 0.9). A button that starts at zero scale rests at 1 instead, so its press gives 0.9. Without
    // a UI manager, or with the animation turned off, the scale does not move.
    const Case cases[] = {
        {"normal", glm::vec3(1.0f), true, false, glm::vec3(0.9f), glm::vec3(1.0f)},
        {"starts shrunk to nothing", glm::vec3(0.0f), true, false, glm::vec3(0.9f), glm::vec3(1.0f)},
        {"larger", glm::vec3(2.0f, 1.5f, 1.0f), true, false, glm::vec3(1.9f, 1.4f, 0.9f), glm::vec3(2.0f, 1.5f, 1.0f)},
        {"no UI manager", glm::vec3(1.0f), false, false, glm::vec3(1.0f), glm::vec3(1.0f)},
        {"animation off", glm::vec3(1.0f), true, true, glm::vec3(1.0f), glm::vec3(1.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::CustomButton& button = MakeButton(c.initial);
        int clicks = 0;
        button.Initialize(c.withUi ? &mUi : nullptr, [&] { ++clicks; }, c.noAnimation, true);
        Down(button);
        ExpectScale(button, c.pressed);
        Up(button);
        ExpectScale(button, c.rest);
        // The click must arrive in every case, including those without press feedback.
        Click(button);
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(CustomButtonTest, ANonInteractableButtonIgnoresPressReleaseAndClick) {
    game::CustomButton& button = MakeButton();
    std::vector<std::string> calls;
    button.Initialize(
        &mUi, [&](engine::PointerEventData&) { calls.push_back("click"); },
        [&](engine::PointerEventData&) { calls.push_back("down"); },
        [&](engine::PointerEventData&) { calls.push_back("up"); }, true);
    // Subscribed after Initialize, yet the expected order below has it run before the click
    // handler given there.
    auto engineClick = button.OnClick.Subscribe([&] { calls.push_back("engine click"); });
    button.SetInteraction(false);
    EXPECT_FALSE(button.IsInteractable());

    // Press, release and click are all sent while the button is off, so a single recorded call or
    // a changed scale fails the test.
    Down(button);
    ExpectScale(button, glm::vec3(1.0f));
    Up(button);
    Click(button);
    EXPECT_TRUE(calls.empty());

    button.SetInteraction(true);
    Down(button);
    Up(button);
    Click(button);
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "up", "engine click", "click"}));
}

TEST_F(CustomButtonTest, MadeNonInteractableWhileHeldItStaysPressedUntilPressedAndReleasedAgain) {
    game::CustomButton& button = MakeButton();
    button.Initialize(&mUi, [] {}, true);
    Down(button);
    button.SetInteractionWithoutColor(false);
    // The release is ignored while interaction is off, so the scale stays at 0.9.
    Up(button);
    ExpectScale(button, glm::vec3(0.9f));
    button.SetInteractionWithoutColor(true);
    // Pressing a button that is already shrunk must not take off another 0.1. The scale stays at
    // 0.9 and not 0.8, and the release then returns it to 1.
    Down(button);
    ExpectScale(button, glm::vec3(0.9f));
    Up(button);
    ExpectScale(button, glm::vec3(1.0f));
}

TEST_F(CustomButtonTest, InitializeReplacesTheClickHandlersAndTheDataOneKeepsThePlainOne) {
    game::CustomButton& button = MakeButton();
    std::vector<std::string> calls;
    button.Initialize(&mUi, [&] { calls.push_back("first"); }, true);
    button.Initialize(&mUi, [&] { calls.push_back("second"); }, true);
    Click(button);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));

    // The pointer-data form adds its handler before the plain one, which it leaves in place.
    calls.clear();
    // The press and release handlers are null here, and only the click is exercised.
    button.Initialize(&mUi, [&](engine::PointerEventData&) { calls.push_back("with data"); }, nullptr, nullptr, true);
    Click(button);
    EXPECT_EQ(calls, (std::vector<std::string>{"with data", "second"}));
}

TEST_F(CustomButtonTest, InitializeShowsOrHidesTheButtonAndInteractionIgnoresEnclosingGroups) {
    game::CustomButton& button = MakeButton();
    button.Initialize(&mUi, [] {}, false);
    EXPECT_FALSE(button.GetGameObject().ActiveSelf());
    button.Initialize(&mUi, [] {}, true);
    EXPECT_TRUE(button.GetGameObject().ActiveSelf());

    // A closed group above does not make the button itself report non-interactable.
    engine::GameObject& panel = mScene.CreateGameObject("Panel");
    // The group is closed before the button is moved under it, so the check sees a parent that is
    // already non-interactable.
    panel.AddComponent<engine::CanvasGroup>().Interactable = false;
    button.GetTransform().SetParent(&panel.GetTransform());
    EXPECT_TRUE(button.IsInteractable());
}

TEST(CustomButtonToggleTest, AClickFlipsTheToggleBeforeItsHandlerRunsAndDoesNothingWhileNotInteractable) {
    engine::Scene scene;
    engine::GameObject& go = scene.CreateGameObject("Toggle");
    go.AddComponent<engine::Image>();
    auto& toggle = go.AddComponent<game::CustomToggle>();
    std::vector<bool> seen;
    // The handler reads the toggle's state at the moment it runs, which is how the test tells that
    // the flip came first. There is no UI manager, and clicks still work.
    toggle.Initialize(nullptr, [&] { seen.push_back(toggle.IsOn()); }, true);
    // Starting from on, two clicks record false and then true. This call itself must add no entry
    // to seen.
    toggle.SetIsOn(true, false);
    engine::PointerEventData data;

    toggle.OnPointerClick(data);
    toggle.OnPointerClick(data);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));

    toggle.SetInteraction(false);
    toggle.OnPointerClick(data);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(seen.size(), 2u);
}

} // namespace
} // namespace game
