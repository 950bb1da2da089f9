/*
 * Checks how the event system picks the object under a pointer and which handlers then hear about
 * it. Recorders on the controls write "name:event" lines into a shared log; a test feeds touches
 * or mouse moves, then calls Take() and compares the lines, order included. Take() also empties
 * the log, so a test calls it after its preparations to leave just the events it is about. The
 * cases run from plain hit testing through presses, lost touches, hovering and handlers that
 * destroy objects to the drag threshold and the choice of drag handler.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PointerFixture.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using uitest::EventLog;
using uitest::Placement;
using uitest::PointerFixture;
using uitest::Recorder;

const Placement FullScreen{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
const Placement CentreSquare{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}}; // px 170..370, 380..580
const Placement CentreLabel{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}};  // px 220..320, 455..505
const glm::vec2 Centre{270, 480};
// Inside the square (170..370, 380..580) but outside the label (220..320, 455..505); the next
// point lies outside both and hits just the back panel.
const glm::vec2 OnFrontOnly{180, 390};
const glm::vec2 OnBackOnly{50, 50};

// A full-screen back panel, a square in front of it, and a label on the square.
class LayeredTest : public PointerFixture {
protected:
    // Creation order matters: front is made after back and so is drawn over it, and the label is
    // front's child and is drawn over both. Only back and front get a Recorder, so the label can
    // be hit but logs nothing.
    LayeredTest() {
        back = &Control("back", FullScreen);
        front = &Control("front", CentreSquare);
        label = &Box("label", CentreLabel, &front->GetGameObject());
    }
    // An empty name stands for no hit at all, which the case with the canvas turned off expects.
    std::string TopmostName(const glm::vec2& px) const {
        engine::GameObject* go = Events.RaycastTopmost(px);
        return go ? go->Name() : "";
    }
    Recorder* back = nullptr;
    Recorder* front = nullptr;
    uitest::TestGraphic* label = nullptr;
};

TEST_F(LayeredTest, RaycastFindsTheTopmostTargetAndSkipsWhatIsTransparentToThePointer) {
    std::vector<std::string> all;
    for (engine::GameObject* go : Events.RaycastAll(Centre)) all.push_back(go->Name());
    EXPECT_EQ(all, (std::vector<std::string>{"label", "front", "back"})) << "drawn last, hit first";
    EXPECT_EQ(TopmostName(OnFrontOnly), "front");
    EXPECT_EQ(TopmostName(OnBackOnly), "back");

    // Change and Undo work on the one shared scene, so each Undo must put back exactly what its
    // Change altered or the later cases start from a wrong state.
    struct Case {
        std::string Name;
        std::function<void()> Change, Undo;
        std::string AtCentre;
    };
    engine::GameObject& frontObject = front->GetGameObject();
    auto* frontGraphic = frontObject.GetComponent<uitest::TestGraphic>();
    engine::CanvasGroup* group = &frontObject.AddComponent<engine::CanvasGroup>();
    // Kept disabled so that it has no effect until a case switches it on; cases that use it
    // disable it again in their Undo.
    group->SetEnabled(false);
    const std::vector<Case> cases = {
        {"a closed group passes the pointer to what is below",
            [&] { group->SetEnabled(true); group->BlocksRaycasts = false; },
            [&] { group->SetEnabled(false); group->BlocksRaycasts = true; }, "back"},
        {"an invisible group still blocks", [&] { group->SetEnabled(true); group->Alpha = 0.0f; },
            [&] { group->SetEnabled(false); group->Alpha = 1.0f; }, "label"},
        {"a group that is not interactable still blocks", [&] { group->SetEnabled(true); group->Interactable = false; },
            [&] { group->SetEnabled(false); group->Interactable = true; }, "label"},
        {"a label that is no raycast target", [&] { label->RaycastTarget = false; },
            [&] { label->RaycastTarget = true; }, "front"},
        {"no raycast targets at all in front", [&] { label->RaycastTarget = frontGraphic->RaycastTarget = false; },
            [&] { label->RaycastTarget = frontGraphic->RaycastTarget = true; }, "back"},
        {"a disabled graphic", [&] { label->SetEnabled(false); }, [&] { label->SetEnabled(true); }, "front"},
        {"an inactive object and its children", [&] { frontObject.SetActive(false); },
            [&] { frontObject.SetActive(true); }, "back"},
        {"a child that ignores the closed group above",
            [&] {
                group->SetEnabled(true); group->BlocksRaycasts = false;
                // The label's own group blocks raycasts by default and cuts off the closed one
                // above it, so the label is hit although its parent is not.
                label->GetGameObject().AddComponent<engine::CanvasGroup>().IgnoreParentGroups = true;
            },
            [&] {
                group->SetEnabled(false); group->BlocksRaycasts = true;
                scene.DestroyImmediate(*label->GetGameObject().GetComponent<engine::CanvasGroup>());
            },
            "label"},
        {"a later sibling is in front", [&] { back->GetTransform().SetAsLastSibling(); },
            [&] { back->GetTransform().SetSiblingIndex(0); }, "back"},
        {"the canvas turned off", [&] { MainCanvas->SetEnabled(false); }, [&] { MainCanvas->SetEnabled(true); }, ""},
    };
    for (const Case& c : cases) {
        c.Change();
        EXPECT_EQ(TopmostName(Centre), c.AtCentre) << c.Name;
        c.Undo();
        // Checks the Undo itself, so a leak between cases is reported at the case that caused it.
        EXPECT_EQ(TopmostName(Centre), "label") << c.Name << " (undone)";
    }
}

TEST_F(LayeredTest, CanvasesOfHigherSortOrderAreHitFirst) {
    engine::GameObject& overlayObject = scene.CreateGameObject("overlay canvas");
    auto& overlay = overlayObject.AddComponent<engine::Canvas>();
    Box("popup", CentreLabel, &overlayObject);
    EXPECT_EQ(TopmostName(Centre), "popup") << "equal orders: enabled later, drawn later";
    // Below the main canvas's order, which outweighs having been enabled later.
    overlay.SortOrder = -1;
    EXPECT_EQ(TopmostName(Centre), "label");
    overlay.SortOrder = 1;
    EXPECT_EQ(TopmostName(Centre), "popup");
    overlayObject.SetActive(false);

    // A canvas inside the main one, under the back panel, is hit in its own turn.
    engine::RectTransform& nestedRect = Element("nested canvas", FullScreen, &back->GetGameObject());
    auto& nested = nestedRect.GetGameObject().AddComponent<engine::Canvas>();
    Box("inner", CentreLabel, &nestedRect.GetGameObject());
    // The anchors stretch it over its parent with no extra size; adding the Canvas must not
    // overwrite this rect with one of its own.
    EXPECT_EQ(nestedRect.SizeDelta, glm::vec2(0.0f)) << "laid out as an element of its parent";
    EXPECT_EQ(TopmostName(Centre), "inner");
    // Puts the nested canvas behind the whole main one, its own parent panel included.
    nested.SortOrder = -1;
    EXPECT_EQ(TopmostName(Centre), "label");
    nested.SetEnabled(false);
    EXPECT_EQ(TopmostName(Centre), "label") << "a plain part of the main canvas again, drawn before the square";
}

TEST_F(LayeredTest, APressBelongsToTheControlItStartedOn) {
    // A tap on the label goes to the square: the label has no handler of its own.
    Tap(Centre);
    // The exit follows the click because a lifted finger is no longer over anything.
    EXPECT_EQ(Take(), (EventLog{"front:enter", "front:down", "front:up", "front:click", "front:exit"}));

    // Pressed on the square, released over the back panel: up to the square, no click.
    FingerDown(Centre);
    FingerMove(OnBackOnly);
    FingerUp(OnBackOnly);
    // Hover and press are tracked apart: enter and exit follow the finger to the back panel, while
    // the up still goes to the square that took the press.
    EXPECT_EQ(Take(), (EventLog{"front:enter", "front:down", "front:exit", "back:enter", "front:up", "back:exit"}));

    // Dragged off and back on before the release: it clicks.
    FingerDown(OnFrontOnly);
    FingerMove(OnBackOnly);
    FingerMove(Centre);
    FingerUp(Centre);
    // Hover events are left out of this check; what counts is one click on the square and no press
    // event on the panel the finger passed over.
    const EventLog log = Take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "front:click"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "back:down") + std::count(log.begin(), log.end(), "back:up") +
                  std::count(log.begin(), log.end(), "back:click"),
        0);

    // A press that starts on the back panel and ends on the square clicks neither.
    FingerDown(OnBackOnly);
    FingerUp(Centre);
    const EventLog other = Take();
    EXPECT_EQ(std::count(other.begin(), other.end(), "back:click") + std::count(other.begin(), other.end(), "front:click"),
        0);
    // The panel took the press, so it gets the up although the finger was lifted over the square.
    EXPECT_EQ(std::count(other.begin(), other.end(), "back:up"), 1);
}

TEST_F(LayeredTest, APressOnNothingIsNobodysAndAPressOnUIIsKnownAsSuch) {
    // With the panel gone there is nothing under OnBackOnly, so the press has no target.
    back->GetGameObject().SetActive(false);
    FingerDown(OnBackOnly, 7);
    // The id is read back from Input while the touch is listed, since the event system is asked by
    // that id and not by the number fed in.
    const int finger = engine::Input::GetTouch(0).FingerId;
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(Events.IsPointerOverUI(finger));
    ASSERT_NE(Events.Pointer(finger), nullptr);
    // The pointer is tracked even without a target; just its pressed object is empty.
    EXPECT_EQ(Events.Pointer(finger)->PointerPress.Get(), nullptr);

    // A second finger on the square, while the first is still down.
    FingerDown(Centre, 8);
    // The first finger is still down and keeps index 0, so the new one is at index 1.
    const int second = engine::Input::GetTouch(1).FingerId;
    EXPECT_TRUE(Events.IsPointerOverUI(second));
    EXPECT_FALSE(Events.IsPointerOverUI(finger));
    EXPECT_EQ(Events.Pointer(second)->PointerPress.Get(), &front->GetGameObject());

    // A graphic without handlers still takes the press away from the game, and from what is behind.
    FingerUp(OnBackOnly, 7);
    FingerUp(Centre, 8);
    Take();
    // Disables the recorder, not the graphic: the square can still be hit but no longer handles
    // anything.
    front->SetEnabled(false);
    FingerDown(Centre, 9);
    EXPECT_TRUE(Events.IsPointerOverUI(engine::Input::GetTouch(0).FingerId));
    EXPECT_TRUE(Take().empty());

    // The release frame still tells the game the press was UI's; the next frame it is gone.
    engine::Input::FeedTouch(9, engine::TouchAction::Up, Centre);
    engine::Input::BeginFrame();
    const int id = engine::Input::GetTouch(0).FingerId;
    scene.RunFrame(engine::Time::FixedDeltaTime);
    EXPECT_TRUE(Events.IsPointerOverUI(id));
    Frame();
    EXPECT_FALSE(Events.IsPointerOverUI(id));
    EXPECT_EQ(Events.Pointer(id), nullptr);
}

TEST_F(LayeredTest, CancelledOrLostTouchesGetUpButNoClick) {
    FingerDown(Centre);
    Take();
    // Finger 1 is the one that FingerDown uses when no id is given; another number would cancel
    // nothing.
    engine::Input::FeedTouch(1, engine::TouchAction::Cancel, Centre);
    Frame();
    EXPECT_EQ(Take(), (EventLog{"front:up", "front:exit"}));

    FingerDown(Centre);
    Take();
    // No Up or Cancel is fed, so the event system has to notice by itself that the touch is
    // missing and finish the press.
    engine::Input::Reset(); // the touch vanishes without an end
    Frame();
    EXPECT_EQ(Take(), (EventLog{"front:up", "front:exit"}));
}

TEST_F(LayeredTest, FingersArePressedAndReleasedEachOnItsOwn) {
    FingerDown(Centre, 1);
    FingerDown(OnBackOnly, 2);
    Take();
    // The first finger stays down on the square, so a release that was not kept apart by finger
    // would bring front events into the log here.
    FingerUp(OnBackOnly, 2);
    EXPECT_EQ(Take(), (EventLog{"back:up", "back:click", "back:exit"}));
    FingerUp(Centre, 1);
    EXPECT_EQ(Take(), (EventLog{"front:up", "front:click", "front:exit"}));
}

TEST_F(LayeredTest, TheMouseHoversTheChainUnderIt) {
    MouseMove(OnBackOnly);
    EXPECT_EQ(Take(), (EventLog{"back:enter"}));
    MouseMove(Centre);
    EXPECT_EQ(Take(), (EventLog{"back:exit", "front:enter"})) << "the back panel is no ancestor of the label";
    MouseMove(OnFrontOnly); // from the label onto the square itself: still on the square
    EXPECT_TRUE(Take().empty());

    // With a mouse the button press does not enter again; release and click as with a finger.
    MouseButton(true, OnFrontOnly);
    MouseButton(false, OnFrontOnly);
    // There is no enter, as the mouse was already over the square, and no exit, as it stays there
    // after the release; a finger gives both.
    EXPECT_EQ(Take(), (EventLog{"front:down", "front:up", "front:click"}));

    // The screen is 540 by 960 px, so this point lies beyond both edges.
    MouseMove({600, 1000}); // off the screen's UI
    EXPECT_EQ(Take(), (EventLog{"front:exit"}));
}

TEST_F(LayeredTest, HandlersMayDestroyOrDeactivateWhatIsBeingHandled) {
    // The square destroys itself when pressed: no up, no click, nothing crashes.
    front->Hook = [this](const std::string& what, engine::PointerEventData&) {
        if (what == "down") scene.DestroyImmediate(front->GetGameObject());
    };
    Tap(Centre);
    // With the square gone the pointer finds the back panel and enters it, but the panel never
    // took the press and so gets neither up nor click.
    EXPECT_EQ(Take(), (EventLog{"front:enter", "front:down", "back:enter", "back:exit"}));

    // The back panel, now hit, deactivates itself on click, and a second recorder on it
    // that is destroyed by the first is never called.
    auto& second = back->GetGameObject().AddComponent<Recorder>(Log);
    back->Hook = [&](const std::string& what, engine::PointerEventData&) {
        if (what == "up") scene.DestroyImmediate(second);
        if (what == "click") back->GetGameObject().SetActive(false);
    };
    Tap(Centre);
    EXPECT_EQ(Take(), (EventLog{"back:enter", "back:enter", "back:down", "back:down", "back:up", "back:click"}));
    Tap(Centre);
    EXPECT_TRUE(Take().empty());

    // The pressed object destroyed by someone else while the finger is down.
    back->GetGameObject().SetActive(true);
    FingerDown(Centre);
    scene.DestroyImmediate(back->GetGameObject());
    // The pointer still remembers a pressed and hovered object that no longer exists; the move and
    // the release must pass over it without an event.
    FingerMove(OnFrontOnly);
    FingerUp(OnFrontOnly);
    EXPECT_EQ(Take(), (EventLog{"back:enter", "back:down"}));
}

// One finger move on a given screen size. MovePixels is in screen pixels, while the drag threshold
// is in reference units, so the same length can fall on either side of it.
struct DragCase {
    std::string Name;
    int Width, Height; // screen
    float MovePixels;
    bool Drags;
};

TEST_F(PointerFixture, DragStartsPastTenReferencePixelsAndThenRulesOutTheClick) {
    const std::vector<DragCase> cases = {
        {"9 px at the reference size", 1080, 1920, 9.0f, false},
        {"11 px at the reference size", 1080, 1920, 11.0f, true},
        {"4.5 px at half size (9 units)", 540, 960, 4.5f, false},
        {"5.5 px at half size (11 units)", 540, 960, 5.5f, true},
    };
    Recorder& pad = Control("pad", FullScreen);
    auto& dragger = pad.GetGameObject().AddComponent<uitest::Dragger>(Log);
    for (const DragCase& c : cases) {
        // At 540x960 the scale is one half: 4.5 px are 9 units and stay below the threshold of 10,
        // 5.5 px are 11 units and pass it.
        engine::Screen::SetSize(c.Width, c.Height);
        const glm::vec2 from{100, 100};
        // (0.6, 0.8) has length 1, so the move is exactly MovePixels long: 11 px become (6.6,
        // 8.8). It also tests the distance and not one axis, as neither part reaches 10.
        const glm::vec2 to = from + glm::vec2(c.MovePixels * 0.6f, c.MovePixels * 0.8f);
        FingerDown(from);
        FingerMove(to);
        ASSERT_NE(Events.Pointer(engine::Input::GetTouch(0).FingerId), nullptr);
        EXPECT_EQ(Events.Pointer(engine::Input::GetTouch(0).FingerId)->Dragging, c.Drags) << c.Name;
        FingerUp(to);
        const EventLog log = Take();
        const auto has = [&](const char* e) { return std::find(log.begin(), log.end(), e) != log.end(); };
        EXPECT_EQ(has("pad:begindrag"), c.Drags) << c.Name;
        EXPECT_EQ(has("pad:drag"), c.Drags) << c.Name;
        EXPECT_EQ(has("pad:enddrag"), c.Drags) << c.Name;
        // Exactly one of the two happens: a press that became a drag never clicks, and one that
        // did not still does.
        EXPECT_EQ(has("pad:click"), !c.Drags) << c.Name;
        EXPECT_TRUE(has("pad:up")) << c.Name;
    }

    // Without a drag handler a long move still clicks where it ends on the pressed control.
    engine::Screen::Reset();
    // Takes away the one drag handler, so the roughly 360 px move that follows cannot become a
    // drag and rule out the click.
    scene.DestroyImmediate(dragger);
    FingerDown({100, 100});
    FingerMove({300, 400});
    FingerUp({300, 400});
    const EventLog log = Take();
    EXPECT_NE(std::find(log.begin(), log.end(), "pad:click"), log.end());
}

TEST_F(PointerFixture, DragEventsGoToTheFirstDragHandlerUpThePressedChain) {
    Recorder& list = Control("list", FullScreen);
    auto& dragger = list.GetGameObject().AddComponent<uitest::Dragger>(Log);
    // The item takes the press but has no Dragger, so the search for a drag handler goes on to its
    // parent, the list.
    Recorder& item = Control("item", CentreSquare, &list.GetGameObject());
    FingerDown(Centre);
    // 20 px at half scale are 40 units, well past the threshold, so this one move brings both
    // begindrag and the first drag; the next brings the second.
    FingerMove(Centre + glm::vec2(0, 20));
    FingerMove(Centre + glm::vec2(0, 50));
    FingerUp(Centre + glm::vec2(0, 50));
    const EventLog log = Take();
    // The press and the drag have different owners: the item gets its up but no click, then the
    // list gets the end of the drag. Enter and exit run from the child to the parent.
    EXPECT_EQ(log, (EventLog{"item:enter", "list:enter", "item:down", "list:begindrag", "list:drag", "list:drag",
                       "item:up", "list:enddrag", "item:exit", "list:exit"}));
    // The whole travel in screen pixels, 20 and then 30: the move that crossed the threshold is
    // not lost from the distance.
    EXPECT_EQ(dragger.Dragged, glm::vec2(0, 50));
    (void)item;
}

} // namespace
