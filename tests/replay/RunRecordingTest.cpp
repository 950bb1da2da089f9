/*
 * Tests the text form of a recorded run in memory, without starting the game. Lines built by the
 * RunRecording writers are joined into one text and parsed back, so the writers and the parser are
 * held to each other. Three kinds of text go in: a complete recording, one cut off in mid-line,
 * and broken ones that must be refused with a one-line error. The last test checks which summary
 * fields RunReplay treats as timings.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/RunRecording.h"
#include "app/RunReplay.h"

namespace {

using app::RunRecording;

// Parses from a string stream; "run.jsonl" is only the name given for messages, and the refusal
// tests look for it in the error. A refused text gives an empty optional, so callers check the
// result before using it.
std::optional<RunRecording> ParseText(const std::string& text, std::string& error) {
    std::istringstream in(text);
    return RunRecording::Parse(in, "run.jsonl", error);
}

// Fills in what the events here share; the caller sets the input fields that its kind needs, and a
// CancelAll is used as it comes.
RunRecording::Event MakeEvent(long long frame, engine::InputEvent::Kind kind) {
    RunRecording::Event e;
    e.Frame = frame;
    e.Input.Type = kind;
    e.Screen = {720, 1280};
    return e;
}

// Everything a window run can write comes back as it was, bit for bit where it counts
// (positions and frame times are floats the replay must get exactly).
TEST(RunRecordingTest, EveryLineReadsBackAsWritten) {
    // The largest unsigned 32-bit value, which a signed 32-bit reading could not hold.
    RunRecording::Header head;
    head.Seed = 4294967295u;
    head.StartMode = game::GameMode::Idle;
    head.Autoplay = false;
    head.Passengers = 250;
    head.Tweaker = true;
    head.FixedStep = false;
    head.RealtimeStart = 1.2345678901234;
    head.MousePresent = true;
    head.Paused = true;
    head.Screen = {720, 1280};
    // The first value holds quotes and a real newline. A recording is read line by line, so the
    // header stays on one line only if the newline is escaped; the second value is a number, so
    // both kinds are covered.
    head.Settings = {{"PlayerData", std::string("{\"CoinCount\":12.5}\n\"quoted\"")}, {"SoundState", 0}};

    std::vector<RunRecording::Event> events;
    RunRecording::Event touch = MakeEvent(0, engine::InputEvent::Kind::Touch);
    touch.Input.Action = engine::TouchAction::Cancel;
    // Too large for a double, which would round it to -9223372036854775808; the number has to stay
    // an integer on the way through the text.
    touch.Input.Source = -9223372036854775807LL;
    // 959.99994 is the float just below 960; written with six significant digits it would come
    // back as 960.
    touch.Input.Position = {0.1f, 959.99994f};
    events.push_back(touch);
    RunRecording::Event motion = MakeEvent(3, engine::InputEvent::Kind::MouseMotion);
    motion.Input.Position = {1.0f / 3.0f, 2.0f / 3.0f};
    events.push_back(motion);
    // Shares frame 3 with the motion before it: several events may fall in one frame, and they
    // must come back in the order they were written.
    RunRecording::Event button = MakeEvent(3, engine::InputEvent::Kind::MouseButton);
    button.Input.Button = 2;
    button.Input.Pressed = true;
    button.Input.Position = {12.5f, 7.25f};
    events.push_back(button);
    RunRecording::Event key = MakeEvent(4, engine::InputEvent::Kind::Key);
    key.Input.PressedKey = engine::Key::F11;
    key.Input.Pressed = true;
    events.push_back(key);
    events.push_back(MakeEvent(9, engine::InputEvent::Kind::CancelAll));

    RunRecording::FrameChange first;
    first.Frame = 0;
    first.Delta = 0.016712345f;
    first.Screen = glm::ivec2(720, 1280);
    first.Paused = false;
    // Screen is left unset, and must still be unset after reading instead of turning into some
    // default size.
    RunRecording::FrameChange later;
    later.Frame = 7;
    later.Delta = 0.333f;

    // The change at frame 7 is written after the event at frame 9, and the text must still parse:
    // a change may name an earlier frame than the event line before it.
    std::string text = RunRecording::HeaderLine(head) + "\n" + RunRecording::ChangeLine(first) + "\n";
    for (const auto& e : events) text += RunRecording::EventLine(e) + "\n";
    text += RunRecording::ChangeLine(later) + "\n";
    text += RunRecording::EndLine(10, R"({"frames":10,"coins":1.5})") + "\n";

    std::string error;
    const std::optional<RunRecording> read = ParseText(text, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->Head.Seed, head.Seed);
    EXPECT_EQ(read->Head.StartMode, head.StartMode);
    EXPECT_EQ(read->Head.Passengers, 250);
    EXPECT_EQ(read->Head.Tweaker, true);
    EXPECT_EQ(read->Head.FixedStep, false);
    EXPECT_EQ(read->Head.RealtimeStart, head.RealtimeStart);
    EXPECT_EQ(read->Head.MousePresent, true);
    EXPECT_EQ(read->Head.Paused, true);
    EXPECT_EQ(read->Head.Screen, head.Screen);
    ASSERT_EQ(read->Head.Settings.size(), 2u);
    EXPECT_EQ(read->Head.Settings[0].Key, "PlayerData");
    EXPECT_EQ(read->Head.Settings[0].Val, head.Settings[0].Val);
    EXPECT_EQ(read->Head.Settings[1].Val, head.Settings[1].Val);

    ASSERT_EQ(read->Events.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(read->Events[i].Frame, events[i].Frame) << i;
        EXPECT_TRUE(read->Events[i].Input == events[i].Input) << "event " << i << " differs";
    }
    ASSERT_EQ(read->Changes.size(), 2u);
    EXPECT_EQ(read->Changes[0].Delta, first.Delta);
    EXPECT_EQ(read->Changes[0].Screen, first.Screen);
    EXPECT_EQ(read->Changes[0].Paused, first.Paused);
    EXPECT_EQ(read->Changes[1].Frame, 7);
    EXPECT_EQ(read->Changes[1].Delta, later.Delta);
    EXPECT_FALSE(read->Changes[1].Screen);
    ASSERT_TRUE(read->Frames);
    EXPECT_EQ(read->FramesToReplay(), 10);
    ASSERT_TRUE(read->Summary);
    EXPECT_EQ((*read->Summary)["coins"], 1.5);
}

// A run killed while writing leaves a recording without its end, maybe with half a line:
// the complete lines before are a recording of what it did.
TEST(RunRecordingTest, AKilledRunsPrefixIsAReplayableRecording) {
    RunRecording::Header head;
    const std::string text = RunRecording::HeaderLine(head) + "\n" +
                             RunRecording::EventLine(MakeEvent(41, engine::InputEvent::Kind::CancelAll)) + "\n" +
                             R"({"f":57,"e":"touch","pha)";
    std::string error;
    const std::optional<RunRecording> read = ParseText(text, error);
    ASSERT_TRUE(read) << error;
    // Frames is set only when an end line was read, which tells a finished run from a killed one.
    EXPECT_FALSE(read->Frames);
    EXPECT_EQ(read->Events.size(), 1u);
    // Frames count from 0, so an event at frame 41 needs 42 of them. The 57 in the cut line adds
    // nothing, as that line is dropped.
    EXPECT_EQ(read->FramesToReplay(), 42); // through the last frame it names
}

struct BadRecording {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* Name;
    std::string Text;
    const char* Says; // part of the one-line error
};

class RunRecordingRefusesTest : public ::testing::TestWithParam<BadRecording> {};

TEST_P(RunRecordingRefusesTest, WithOneLineNamingTheFile) {
    std::string error;
    EXPECT_FALSE(ParseText(GetParam().Text, error));
    EXPECT_NE(error.find("run.jsonl"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().Says), std::string::npos) << error;
    // The replay process test expects exactly one line of error output for a refused file, so the
    // message itself must not contain a line break.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

const std::string Header = RunRecording::HeaderLine(RunRecording::Header{}) + "\n";

// A half line is forgiven only at the very end of the text: in BrokenMiddleLine another line
// follows it, so the whole recording is refused. EventsGoingBack goes from frame 5 to 4, while
// equal frames pass in the test above.
INSTANTIATE_TEST_SUITE_P(, RunRecordingRefusesTest,
    ::testing::Values(
        BadRecording{"Empty", "", "not a Skyport recording"},
        BadRecording{"Csv", "minute,coins\n0,0\n", "not a Skyport recording"},
        BadRecording{"OtherJson", "{\"levelNumber\":3}\n", "not a Skyport recording"},
        BadRecording{"NewerFormat", "{\"skyportRecording\":2,\"seed\":1}\n", "format 2"},
        BadRecording{"HeaderWithoutSettings",
                     R"({"skyportRecording":1,"seed":1,"startMode":null,"autoplay":false,"fixedStep":true,)"
                     R"("realtimeStart":0,"mousePresent":false,"paused":false,"screen":[540,960]})" "\n",
                     "settings"},
        BadRecording{"BrokenMiddleLine", Header + "{\"f\":1,\n{\"f\":2,\"e\":\"cancel\"}\n", "line 2"},
        BadRecording{"UnknownPhase",
                     Header + R"({"f":1,"e":"touch","phase":"hover","finger":1,"x":0,"y":0,"w":540,"h":960})" "\n",
                     "phase"},
        BadRecording{"EventsGoingBack",
                     Header + "{\"f\":5,\"e\":\"cancel\"}\n{\"f\":4,\"e\":\"cancel\"}\n", "frame 4"},
        BadRecording{"KeyBeyondTheKeys", Header + "{\"f\":1,\"e\":\"key\",\"key\":99,\"down\":true}\n", "key"},
        BadRecording{"LineAfterTheEnd", Header + "{\"end\":{\"frames\":3}}\n{\"f\":4,\"e\":\"cancel\"}\n",
                     "after the end"}),
    [](const ::testing::TestParamInfo<BadRecording>& info) { return std::string(info.param.Name); });

// The frame timings of a summary measure the computer and are left out of the comparison;
// every other field counts.
TEST(RunReplayTest, OnlyTheMillisecondFieldsAreTimings) {
    for (const char* timing : {"updateMsP50", "frameMsP99", "frameMsMax", "startupMs", "loadingOverrunMs"})
        EXPECT_TRUE(app::RunReplay::IsTimingField(timing)) << timing;
    // Near misses: "Ms" and "MsP50" have nothing before the unit, "itemsMsPx" has no digits after
    // the P, and "msCount" only starts with the letters. A field wrongly taken for a timing would
    // drop out of the replay comparison, and a difference in it would go unnoticed.
    for (const char* field : {"coins", "frames", "simulatedSeconds", "boosts", "Ms", "MsP50", "itemsMsPx", "msCount"})
        EXPECT_FALSE(app::RunReplay::IsTimingField(field)) << field;
}

} // namespace
