/*
 * Feeds touches and mouse input to the scene and checks what the event system's OnPointer reports,
 * as one text log. The constructor subscribes a handler that writes into the same Log as the
 * recorders, so the order of UI events and pointer events can be compared. Each test feeds input,
 * runs frames and takes the log once at the end.
 */
#include <string>
#include <vector>

#include "PointerFixture.h"
#include "engine/input/PointerEvent.h"

namespace {

using uitest::Placement;
using uitest::PointerFixture;

const Placement FullScreen{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

// The event system's own pointer events, written as "phase finger x,y"; with a recorder
// under the whole screen, so the order against the UI's press shows too.
class PointerEventTest : public PointerFixture {
protected:
    PointerEventTest() {
        mSubscription = Events.OnPointer.Subscribe([this](const engine::PointerEvent& e) {
            // Indexed by the number of the phase, so the order here must match PointerPhase.
            static const char* const names[] = {"down", "move", "up", "cancel"};
            Log.push_back(std::string(names[static_cast<int>(e.Phase)]) + " " + std::to_string(e.FingerId) + " " +
                          std::to_string(static_cast<int>(e.Position.x)) + "," +
                          std::to_string(static_cast<int>(e.Position.y)));
            if (e.Phase == engine::PointerPhase::Down)
                Log.push_back(Events.IsPointerOverUI(e.FingerId) ? "over ui" : "not over ui");
        });
    }
    // A member of this class, so it is destroyed before the Log and the scene of the base
    // fixtures, which the handler uses.
    engine::Subscription mSubscription;
};

TEST_F(PointerEventTest, EveryChangeOfAFingerComesOnceWithItsPositionAndId) {
    Control("panel", FullScreen);
    FingerDown({10, 20});
    Frame(); // held still: nothing
    FingerMove({30, 20});
    FingerMove({30, 20}); // no change: nothing
    FingerUp({40, 25});
    Frame();
    // The panel hears of the press and the release before OnPointer does. The release came at a
    // new place, so a move to 40,25 is reported first. Touch 1 is reported as finger 0.
    const uitest::EventLog expected = {"panel:enter", "panel:down", "down 0 10,20", "over ui", "move 0 30,20",
        "move 0 40,25", "panel:up", "panel:click", "panel:exit", "up 0 40,25"};
    EXPECT_EQ(Take(), expected);
}

TEST_F(PointerEventTest, APressOnNothingStillComesAndTwoFingersKeepTheirIds) {
    // Both touches are fed before one frame, and are reported in that order as fingers 0 and 1.
    engine::Input::FeedTouch(1, engine::TouchAction::Down, {10, 10});
    engine::Input::FeedTouch(2, engine::TouchAction::Down, {200, 300});
    Frame();
    FingerMove({220, 300}, 2);
    FingerUp({220, 300}, 2);
    const uitest::EventLog expected = {
        "down 0 10,10", "not over ui", "down 1 200,300", "not over ui", "move 1 220,300", "up 1 220,300"};
    EXPECT_EQ(Take(), expected);
}

TEST_F(PointerEventTest, ATapWithinOneFrameIsADownThenAnUp) {
    engine::Input::FeedTouch(1, engine::TouchAction::Down, {50, 60});
    engine::Input::FeedTouch(1, engine::TouchAction::Up, {50, 60});
    Frame();
    Frame();
    const uitest::EventLog expected = {"down 0 50,60", "not over ui", "up 0 50,60"};
    EXPECT_EQ(Take(), expected);
}

TEST_F(PointerEventTest, ACancelledOrVanishedTouchIsACancel) {
    FingerDown({10, 10});
    // The cancel comes 2 pixels further on, so it is reported as a move and then a cancel.
    engine::Input::FeedTouch(1, engine::TouchAction::Cancel, {12, 10});
    Frame();
    FingerDown({30, 30});
    engine::Input::Reset(); // the touch goes away unseen
    Frame();
    const uitest::EventLog expected = {"down 0 10,10", "not over ui", "move 0 12,10", "cancel 0 12,10",
        "down 0 30,30", "not over ui", "cancel 0 30,30"};
    EXPECT_EQ(Take(), expected);
}

TEST_F(PointerEventTest, TheMouseButtonIsAPointerToo) {
    engine::Input::SetMousePresent(true);
    MouseMove({5, 5}); // hovering alone changes no pointer
    MouseButton(true, {5, 5});
    MouseMove({8, 5});
    // Released where the last move ended, so no further move comes before the up.
    MouseButton(false, {8, 5});
    const uitest::EventLog expected = {"down 0 5,5", "not over ui", "move 0 8,5", "up 0 8,5"};
    EXPECT_EQ(Take(), expected);
}

} // namespace
