#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace {

using engine::Input;
using engine::Key;

class InputKeyTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

// Each frame: the key events fed ("down", "up"), then whether the key reads down this
// frame (pressed during it) and held.
TEST_F(InputKeyTest, APressCountsInTheFrameItCameAndHoldingDoesNotPressAgain) {
    struct Frame {
        std::vector<std::string> Feed;
        bool Down;
        bool Held;
    };
    const Frame frames[] = {
        {{}, false, false},
        {{"down"}, true, true},
        {{}, false, true},
        {{"down"}, false, true}, // the platform's repeat of a held key is no new press
        {{"up"}, false, false},
        {{"down", "up"}, true, false}, // a tap within one frame is still seen
        {{}, false, false},
    };
    int index = 0;
    for (const Frame& f : frames) {
        for (const std::string& e : f.Feed) Input::FeedKey(Key::Escape, e == "down");
        Input::BeginFrame();
        EXPECT_EQ(Input::GetKeyDown(Key::Escape), f.Down) << "frame " << index;
        EXPECT_EQ(Input::GetKey(Key::Escape), f.Held) << "frame " << index;
        EXPECT_FALSE(Input::GetKeyDown(Key::F11)) << "frame " << index << ": another key";
        ++index;
    }
}

TEST_F(InputKeyTest, LosingThePointerLetsHeldKeysGoAndUnknownKeysAreIgnored) {
    Input::FeedKey(Key::F11, true);
    Input::BeginFrame();
    ASSERT_TRUE(Input::GetKey(Key::F11));
    Input::FeedCancelAll();
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKey(Key::F11));
    Input::FeedKey(Key::F11, true); // pressed again after coming back: a new press
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::F11));

    Input::FeedKey(Key::Count, true);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Count));
    EXPECT_FALSE(Input::GetKey(static_cast<Key>(-1)));
}

} // namespace
