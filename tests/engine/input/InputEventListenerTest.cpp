/*
 * Runs a four-frame input script twice, first live with a listener recording the events and then
 * from that recording. In the live run the events are grouped by frame, BeginFrame applies what
 * was fed, and a snapshot of the touches, the left button and Escape is kept. The second run
 * starts from Input::Reset, passes the recorded events to Input::Feed and must match those
 * snapshots frame by frame. Input and Screen are used through static calls, so the fixture resets
 * them between tests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Screen.h"

namespace {

using engine::Input;
using engine::InputEvent;

class InputEventListenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        engine::Screen::Reset();
    }
    void TearDown() override {
        Input::SetEventListener({});
        Input::Reset();
    }
};

// What a frame applies is what the listener hears, in order; fed again through Feed, the
// same events give a second run the very same pointer, frame for frame.
TEST_F(InputEventListenerTest, EventsHeardAndFedAgainGiveTheSamePointer) {
    std::vector<std::vector<InputEvent>> heard;
    // The listener writes to heard.back(), so a frame's vector must be added before its events are
    // fed; back() on an empty vector is undefined.
    Input::SetEventListener([&heard](const InputEvent& e) { heard.back().push_back(e); });
    const auto script = [](int frame) {
        switch (frame) {
        case 0:
            Input::FeedMouseMotion({10.0f, 20.0f});
            Input::FeedMouseButton(0, true, {10.0f, 20.0f});
            Input::FeedTouch(7, engine::TouchAction::Down, {100.0f, 200.0f});
            break;
        case 1:
            Input::FeedTouch(7, engine::TouchAction::Move, {130.0f, 190.0f});
            Input::FeedKey(engine::Key::Escape, true);
            break;
        case 2:
            Input::FeedMouseButton(0, false, {12.0f, 24.0f});
            Input::FeedCancelAll();
            break;
        default: break;
        }
    };
    struct Seen {
        int Touches;
        glm::vec2 First;
        bool Held;
        bool Escape;
        bool operator==(const Seen&) const = default;
    };
    const auto see = [] {
        const int n = Input::TouchCount();
        // With no touch listed, (-1, -1) stands in for the position, so GetTouch(0) is never asked
        // for a missing touch.
        return Seen{n, n > 0 ? Input::GetTouch(0).Position : glm::vec2(-1.0f), Input::GetMouseButton(0),
                    Input::GetKeyDown(engine::Key::Escape)};
    };
    std::vector<Seen> live;
    for (int frame = 0; frame < 4; ++frame) {
        heard.emplace_back();
        script(frame);
        Input::BeginFrame();
        live.push_back(see());
    }
    // The listener goes before the replay, so feeding cannot append to the vectors being iterated.
    Input::SetEventListener({});
    ASSERT_EQ(heard[0].size(), 3u);
    EXPECT_EQ(heard[0][0].Type, InputEvent::Kind::MouseMotion);
    EXPECT_EQ(heard[0][2].Type, InputEvent::Kind::Touch);
    EXPECT_EQ(heard[0][2].Source, 7);
    EXPECT_EQ(heard[1][1].Type, InputEvent::Kind::Key);
    EXPECT_EQ(heard[2][1].Type, InputEvent::Kind::CancelAll);
    EXPECT_TRUE(heard[3].empty());

    Input::Reset();
    for (int frame = 0; frame < 4; ++frame) {
        for (const InputEvent& e : heard[static_cast<std::size_t>(frame)]) Input::Feed(e);
        Input::BeginFrame();
        EXPECT_TRUE(see() == live[static_cast<std::size_t>(frame)]) << "frame " << frame;
    }
    EXPECT_TRUE(Input::MousePresent()); // fed mouse events say a mouse is there, as the originals did
}

} // namespace
