/*
 * Drives buttons and toggles with simulated fingers and a mouse, and checks their clicks, values,
 * selection states and tints. The base fixture supplies the scene, the canvas and the input
 * helpers; the fixtures here add a control in the middle of the screen and, for the tint tests, a
 * separate colour for each state. Input goes through the same path as a real pointer, so a test
 * moves or taps first and then reads the control. Changes made without a pointer need a Frame()
 * before they show, except for enabling and disabling the control.
 */
#include <functional>
#include <string>
#include <vector>

#include "PointerFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace {

using uitest::Placement;
using uitest::PointerFixture;

// 400 units cover 200 px here, so the layout is at half the reference scale; Centre is the middle
// of the square and Outside misses it.
const Placement CentreSquare{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}}; // px 170..370, 380..580
const glm::vec2 Centre{270, 480};
const glm::vec2 Outside{50, 50};

class ControlsTest : public PointerFixture {
protected:
    template <class T>
    T& MakeControl(const char* name) {
        auto& graphic = Box(name, CentreSquare);
        auto& control = graphic.GetGameObject().AddComponent<T>();
        // Without a fade the tint is at its final value as soon as the state changes, so tests can
        // compare it exactly and need no extra frames.
        control.Colors.FadeDuration = 0.0f;
        return control;
    }
};

struct ClickCase {
    std::string Name;
    std::function<void(engine::Button&)> Setup;
    int Clicks;
};

TEST_F(ControlsTest, ButtonClicksOnlyWhileItCanBeUsed) {
    const std::vector<ClickCase> cases = {
        {"a plain button", [](engine::Button&) {}, 1},
        {"not interactable", [](engine::Button& b) { b.Interactable = false; }, 0},
        {"its canvas group is not interactable",
            [](engine::Button& b) { b.GetGameObject().AddComponent<engine::CanvasGroup>().Interactable = false; }, 0},
        {"a group above it is not interactable",
            [this](engine::Button&) { CanvasObject->AddComponent<engine::CanvasGroup>().Interactable = false; }, 0},
        {"the button component is disabled", [](engine::Button& b) { b.SetEnabled(false); }, 0},
    };
    for (const ClickCase& c : cases) {
        auto& button = MakeControl<engine::Button>(c.Name.c_str());
        int clicks = 0;
        const engine::Subscription sub = button.OnClick.Subscribe([&] { ++clicks; });
        c.Setup(button);
        Tap(Centre);
        EXPECT_EQ(clicks, c.Clicks) << c.Name;
        // Released elsewhere: never a click.
        FingerDown(Centre);
        // The count is not reset between the two gestures, so c.Clicks is expected again: a plain
        // button stays at the 1 from its tap.
        FingerUp(Outside);
        EXPECT_EQ(clicks, c.Clicks) << c.Name << ", released outside";
        // The next case puts its button in the same place, so this one has to go first; a group
        // added to the button itself goes with it.
        scene.DestroyImmediate(button.GetGameObject());
        // A group left on the canvas would also block the next button, and the disabled-component
        // case, which expects 0 clicks, would then pass for the wrong reason.
        if (auto* group = CanvasObject->GetComponent<engine::CanvasGroup>()) scene.DestroyImmediate(*group);
    }
}

TEST_F(ControlsTest, ToggleFlipsOnClickAndShowsItsGraphicOnlyWhileOn) {
    auto& toggle = MakeControl<engine::Toggle>("toggle");
    auto& check = Box("check", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}}, &toggle.GetGameObject());
    // Keeps the check mark out of the hit test, so taps land on the toggle's own box beneath it.
    check.RaycastTarget = false;
    toggle.Graphic = &check;
    std::vector<bool> values;
    const engine::Subscription sub = toggle.OnValueChanged.Subscribe([&](bool on) { values.push_back(on); });
    ASSERT_TRUE(toggle.IsOn());

    Tap(Centre);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(check.Enabled());
    EXPECT_TRUE(check.GetGameObject().ActiveSelf()) << "hidden by disabling the graphic, not its object";
    Tap(Centre);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.Enabled());
    EXPECT_EQ(values, (std::vector<bool>{false, true}));

    toggle.SetIsOn(true);
    EXPECT_EQ(values.size(), 2u) << "no change, no event";
    // The second argument silences the event, not the change: the graphic is still hidden.
    toggle.SetIsOn(false, false);
    EXPECT_FALSE(check.Enabled());
    EXPECT_EQ(values.size(), 2u) << "asked not to notify";

    // The toggle is off at this point, so a tap that got through would show up both as on and as a
    // third value.
    toggle.Interactable = false;
    Tap(Centre);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(values.size(), 2u);
}

class TintTest : public ControlsTest {
protected:
    TintTest() {
        button = &MakeControl<engine::Button>("button");
        graphic = button->GetTargetGraphic();
        auto& c = button->Colors;
        c.NormalColor = {1, 1, 1, 1};
        c.HighlightedColor = {0.9f, 0.9f, 0.9f, 1};
        c.PressedColor = {0.5f, 0.5f, 0.5f, 1};
        c.DisabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
    }
    // Reads through the raw pointer, so it must not be called once a test has destroyed the
    // graphic.
    float Tint() const { return graphic->TintColor.r; }
    engine::Button* button = nullptr;
    engine::Graphic* graphic = nullptr;
};

TEST_F(TintTest, TheTintFollowsTheStateUnderAFinger) {
    ASSERT_EQ(graphic, button->GetGameObject().GetComponent<engine::Graphic>());
    EXPECT_FLOAT_EQ(Tint(), 1.0f);
    FingerDown(Centre);
    EXPECT_EQ(button->CurrentState(), engine::SelectionState::Pressed);
    EXPECT_FLOAT_EQ(Tint(), 0.5f);
    FingerMove(Outside);
    EXPECT_EQ(button->CurrentState(), engine::SelectionState::Normal) << "dragged off while held";
    FingerMove(Centre);
    EXPECT_FLOAT_EQ(Tint(), 0.5f) << "back over it";
    FingerUp(Centre);
    EXPECT_EQ(button->CurrentState(), engine::SelectionState::Normal) << "a finger does not hover once lifted";
    EXPECT_FLOAT_EQ(Tint(), 1.0f);

    // Interactable changes are followed without any pointer event.
    CanvasObject->AddComponent<engine::CanvasGroup>().Interactable = false;
    Frame();
    EXPECT_EQ(button->CurrentState(), engine::SelectionState::Disabled);
    EXPECT_FLOAT_EQ(Tint(), 0.2f);
    EXPECT_FLOAT_EQ(graphic->TintColor.a, 0.5f);
    scene.DestroyImmediate(*CanvasObject->GetComponent<engine::CanvasGroup>());
    // With the group gone the button is back to its normal colour, so the red becomes 1.0 * 2.0
    // and is not clamped at 1.
    button->Colors.ColorMultiplier = 2.0f;
    Frame();
    EXPECT_FLOAT_EQ(Tint(), 2.0f) << "the multiplier scales the state colour";
}

TEST_F(TintTest, TheMouseHighlightsAndTwoFingersHoldThePressTogether) {
    MouseMove(Centre);
    EXPECT_EQ(button->CurrentState(), engine::SelectionState::Highlighted);
    EXPECT_FLOAT_EQ(Tint(), 0.9f);
    MouseButton(true, Centre);
    EXPECT_FLOAT_EQ(Tint(), 0.5f);
    MouseButton(false, Centre);
    EXPECT_EQ(button->CurrentState(), engine::SelectionState::Highlighted) << "the mouse is still over it";
    MouseMove(Outside);
    EXPECT_FLOAT_EQ(Tint(), 1.0f);

    engine::Input::Reset(); // fingers only from here
    FingerDown(Centre, 1);
    // x = 290 is still inside 170..370, so both fingers press the same button.
    FingerDown(Centre + glm::vec2(20, 0), 2);
    FingerUp(Centre, 1);
    EXPECT_EQ(button->CurrentState(), engine::SelectionState::Pressed) << "the second finger still holds it";
    FingerUp(Centre + glm::vec2(20, 0), 2);
    EXPECT_EQ(button->CurrentState(), engine::SelectionState::Normal);
}

// A button that may miss a release, as a control that ignores input while switched off does.
class MissableButton : public engine::Button {
public:
    // While set, the release stops in this class and the base button goes on holding its press.
    bool IgnoreUp = false;
    void OnPointerUp(engine::PointerEventData& d) override {
        if (!IgnoreUp) engine::Button::OnPointerUp(d);
    }
};

TEST_F(ControlsTest, AMissedReleaseIsMadeGoodByTheNextPressAndRelease) {
    auto& button = MakeControl<MissableButton>("button");
    MouseMove(Centre);
    button.IgnoreUp = true;
    MouseButton(true, Centre);
    MouseButton(false, Centre);
    EXPECT_EQ(button.CurrentState(), engine::SelectionState::Pressed) << "its release never arrived";
    button.IgnoreUp = false;
    // A bare press counter would go from 1 to 2 and back to 1 here and leave the button stuck as
    // pressed; a repeated press by the same pointer must not add up.
    MouseButton(true, Centre);
    MouseButton(false, Centre);
    EXPECT_EQ(button.CurrentState(), engine::SelectionState::Highlighted);
}

TEST_F(TintTest, ColoursEaseInUnscaledTimeAndJumpWhenEnabledOrDisabled) {
    button->Colors.FadeDuration = 0.1f;
    engine::Time::SetTimeScale(0.0f); // a paused game still fades its buttons
    FingerDown(Centre);
    // After the press frame the red lies strictly between 1.0 and 0.5, which needs a frame shorter
    // than the 0.1 s fade.
    EXPECT_GT(Tint(), 0.5f);
    EXPECT_LT(Tint(), 1.0f);
    // These frames and the one of the press must together outlast the fade; at 1/60 s each, seven
    // make about 0.117 s.
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_FLOAT_EQ(Tint(), 0.5f);
    engine::Time::SetTimeScale(1.0f);

    // Disabling drops the state and shows the normal colour at once; enabling shows the
    // current state at once.
    button->SetEnabled(false);
    EXPECT_FLOAT_EQ(Tint(), 1.0f);
    EXPECT_FALSE(button->IsPressed());
    button->Interactable = false;
    // No Frame() follows and FadeDuration is still 0.1, so reading exactly 0.2 next shows that the
    // colour jumped.
    button->SetEnabled(true);
    EXPECT_FLOAT_EQ(Tint(), 0.2f);

    // A target graphic that is destroyed leaves the control without one, and it carries on.
    scene.DestroyImmediate(*graphic);
    button->Interactable = true;
    Frame();
    EXPECT_EQ(button->GetTargetGraphic(), nullptr);
}

} // namespace
