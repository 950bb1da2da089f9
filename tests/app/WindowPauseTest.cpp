#include <gtest/gtest.h>

#include <memory>

#include "app/WindowPause.h"
#include "engine/audio/AudioServices.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Time.h"

using app::WindowPause;
using engine::Time;

namespace {

// The window's reports as a script: focus and minimise events in some order, each with
// whether the game must be paused after it, and how many saves the pauses made.
class WindowPauseTest : public ::testing::Test {
protected:
    WindowPauseTest() {
        Time::Reset();
        Time::SetFixedStep(true);
        engine::AudioServices::InstallAudio(&mAudio);
    }
    ~WindowPauseTest() override {
        engine::AudioServices::InstallAudio(nullptr);
        Time::SetPaused(false);
        Time::Reset();
    }

    // Scaled seconds that one frame adds now.
    static float FrameStep() {
        const double before = Time::TimePrecise();
        Time::Advance(0.0f);
        return static_cast<float>(Time::TimePrecise() - before);
    }

    engine::SilentAudio mAudio;
    int mSaves = 0;
    WindowPause mPause{[this] { ++mSaves; }};
};

TEST_F(WindowPauseTest, OutOfFocusOrMinimisedPausesTimeAndSoundAndSavesOnce) {
    struct Step {
        const char* Event; // "blur", "focus", "minimise", "restore"
        bool Paused;
        int Saves;
    };
    const Step steps[] = {
        {"blur", true, 1},
        {"focus", false, 1},
        {"minimise", true, 2},
        {"blur", true, 2},   // still the same pause: no second save
        {"restore", true, 2}, // on screen again, but another window has the focus
        {"focus", false, 2},
        {"focus", false, 2},  // a repeated report changes nothing
    };
    for (const Step& s : steps) {
        const std::string event = s.Event;
        if (event == "blur" || event == "focus") mPause.SetFocused(event == "focus");
        if (event == "minimise" || event == "restore") mPause.SetInBackground(event == "minimise");
        EXPECT_EQ(mPause.Paused(), s.Paused) << s.Event;
        EXPECT_EQ(Time::Paused(), s.Paused) << s.Event;
        EXPECT_EQ(mAudio.Paused(), s.Paused) << s.Event;
        EXPECT_EQ(mSaves, s.Saves) << s.Event;
        EXPECT_EQ(FrameStep(), s.Paused ? 0.0f : Time::FixedDeltaTime) << s.Event;
    }
}

// The game runs in slow motion when the window loses the focus: it comes back in the
// same slow motion, not at normal speed.
TEST_F(WindowPauseTest, ResumingKeepsTheGamesOwnTimeScale) {
    Time::SetTimeScale(0.25f);
    mPause.SetFocused(false);
    EXPECT_EQ(FrameStep(), 0.0f);
    mPause.SetFocused(true);
    EXPECT_FLOAT_EQ(FrameStep(), 0.25f * Time::FixedDeltaTime);
    EXPECT_EQ(Time::TimeScale(), 0.25f);
}

TEST_F(WindowPauseTest, ARunThatEndsPausedLeavesTimeAndSoundRunning) {
    {
        WindowPause pause;
        pause.SetInBackground(true);
        ASSERT_TRUE(Time::Paused());
        ASSERT_TRUE(mAudio.Paused());
    }
    EXPECT_FALSE(Time::Paused());
    EXPECT_FALSE(mAudio.Paused());
}

} // namespace
