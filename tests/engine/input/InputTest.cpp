/*
 * Feeds finger and mouse events to Input and checks what its queries report after each BeginFrame.
 * The press and drag tests share one script of steps: RunScript hands the text of a step to
 * FeedFinger or FeedMouse, calls BeginFrame and compares touch zero with the step's phase and
 * movement. The other tests feed events directly, for taps, finger ids, cancelling and missing
 * touches. Fed events wait until BeginFrame, so each check must follow one, and the fixture resets
 * the shared static state.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace {

using engine::Input;
using engine::TouchAction;
using engine::TouchPhase;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        engine::Screen::Reset();
    }
    void TearDown() override { Input::Reset(); }
};

// One frame of a pointer script: what is fed, then what the game must see after BeginFrame.
struct Step {
    std::string Feed; // "down x y", "move x y", "up x y", "none"
    int Count;        // touches listed
    std::optional<TouchPhase> Phase;
    glm::vec2 Delta{0.0f};
};

// Only a verb with two numbers is fed. "none" yields one conversion instead of three, so the
// function returns and the frame passes without an event. A verb other than "down" or "up" counts
// as a move. The 7 in %7s leaves room for the terminator in the 8 characters of verb.
void FeedFinger(const std::string& feed, std::int64_t finger) {
    char verb[8] = {};
    float x = 0, y = 0;
    if (std::sscanf(feed.c_str(), "%7s %f %f", verb, &x, &y) != 3) return;
    const std::string v = verb;
    const TouchAction action = v == "down" ? TouchAction::Down : v == "up" ? TouchAction::Up : TouchAction::Move;
    Input::FeedTouch(finger, action, {x, y});
}

void FeedMouse(const std::string& feed) {
    char verb[8] = {};
    float x = 0, y = 0;
    if (std::sscanf(feed.c_str(), "%7s %f %f", verb, &x, &y) != 3) return;
    const std::string v = verb;
    // A move carries no button, while "down" and "up" both go to button 0, told apart by the
    // pressed flag.
    if (v == "move")
        Input::FeedMouseMotion({x, y});
    else
        Input::FeedMouseButton(0, v == "down", {x, y});
}

// Deltas are measured from the previous frame's position. Moving to 110 190 a second time changes
// nothing, so the touch is Stationary, and releasing at 120 190 still reports the last step of
// {10, 0} along with Ended. The touch stays listed in the frame it ends and is gone in the next.
const std::vector<Step> PressDragHoldRelease = {
    {"down 100 200", 1, TouchPhase::Began},
    {"none", 1, TouchPhase::Stationary},
    {"move 110 190", 1, TouchPhase::Moved, {10, -10}},
    {"move 110 190", 1, TouchPhase::Stationary},
    {"up 120 190", 1, TouchPhase::Ended, {10, 0}},
    {"none", 0, std::nullopt},
};

// A wrong count makes the ASSERT leave this function only; the calling test still runs its
// remaining lines. Steps without a phase stop after the count, because there is no touch to read.
void RunScript(const std::vector<Step>& script, void (*feed)(const std::string&)) {
    for (std::size_t i = 0; i < script.size(); ++i) {
        const Step& step = script[i];
        feed(step.Feed);
        Input::BeginFrame();
        ASSERT_EQ(Input::TouchCount(), step.Count) << "frame " << i << " after " << step.Feed;
        if (!step.Phase) continue;
        const engine::Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.Phase, *step.Phase) << "frame " << i << " after " << step.Feed;
        EXPECT_EQ(t.DeltaPosition, step.Delta) << "frame " << i;
        EXPECT_EQ(t.FingerId, 0);
    }
}

TEST_F(InputTest, AFingerGoesThroughBeganMovedStationaryEnded) {
    // The platform's finger id 77 must come out as FingerId 0, which RunScript checks.
    RunScript(PressDragHoldRelease, [](const std::string& f) { FeedFinger(f, 77); });
    EXPECT_FALSE(Input::MousePresent());
}

TEST_F(InputTest, TheLeftMouseButtonActsAsTouchZero) {
    RunScript(PressDragHoldRelease, FeedMouse);
    EXPECT_TRUE(Input::MousePresent());
}

TEST_F(InputTest, MouseButtonsReportDownHeldAndUpOnTheirFrames) {
    Input::FeedMouseButton(1, true, {5, 5});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonUp(1));
    EXPECT_EQ(Input::TouchCount(), 0) << "only the left button stands in for a finger";

    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));

    Input::FeedMouseButton(1, false, {5, 5});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(5, 5));
}

TEST_F(InputTest, ATapWithinOneFrameIsSeenAsBeganThenEnded) {
    Input::FeedMouseButton(0, true, {30, 40});
    // Press and release arrive before the same BeginFrame. The button reports both edges at once,
    // but a touch has one phase per frame, so its Ended is held back to the next frame.
    Input::FeedMouseButton(0, false, {30, 40});
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).Position, glm::vec2(30, 40));

    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, FingersKeepSmallIdsInTouchDownOrderAndFreedIdsAreReused) {
    Input::FeedTouch(9001, TouchAction::Down, {1, 1});
    Input::FeedTouch(42, TouchAction::Down, {2, 2});
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).FingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).FingerId, 1);

    Input::FeedTouch(9001, TouchAction::Up, {1, 1});
    // The first BeginFrame lists the finger as Ended, and it takes the second to drop it and free
    // id 0.
    Input::BeginFrame();
    Input::BeginFrame(); // the ended finger is gone
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).FingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).Position, glm::vec2(2, 2));

    // The new finger gets the freed id 0 but is listed at index 1, after the older finger with id
    // 1. An index into the list is therefore not a finger id.
    Input::FeedTouch(5, TouchAction::Down, {3, 3});
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).FingerId, 0) << "the lowest free id";
}

TEST_F(InputTest, CancelAllEndsEveryTouchAsCanceledAndLetsGoOfTheButtons) {
    Input::FeedMouseButton(0, true, {10, 10});
    Input::BeginFrame();
    Input::FeedCancelAll();
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, EventsFedBeforeBeginFrameAreNotVisibleUntilIt) {
    Input::FeedTouch(1, TouchAction::Down, {1, 1});
    EXPECT_EQ(Input::TouchCount(), 0);
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 1);
}

TEST_F(InputTest, AskingForATouchThatIsNotThereLogsAnError) {
    engine::LogCapture log;
    // A missing touch still returns a value, whose FingerId of 0 looks like a real first finger.
    // The one logged error is what tells them apart, so callers should check TouchCount first.
    const engine::Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.FingerId, 0);
    ASSERT_EQ(log.Errors().size(), 1u);
}

TEST_F(InputTest, ScreenToViewportDividesByTheScreenSize) {
    engine::Screen::SetSize(400, 800);
    EXPECT_EQ(Input::ScreenToViewport({100, 600}), glm::vec2(0.25f, 0.75f));
    EXPECT_EQ(Input::ScreenToViewport({400, 0}), glm::vec2(1.0f, 0.0f));
}

} // namespace
