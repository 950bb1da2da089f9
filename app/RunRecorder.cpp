/*
 * Streams a run to a file, one line of JSON at a time, while it is played. Start writes the header
 * and installs an input listener; from then on the listener writes each event and BeforeFrame
 * writes only what differs from the frame before, both stamped with mFrames. BeforeFrame raises
 * that counter last, so events applied ahead of it carry the number of the frame about to run.
 * Finish adds the end line; the destructor takes back the global hooks and closes the file.
 */
#include "app/RunRecorder.h"

#include <cerrno>
#include <cstring>

#include "app/RunRecording.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Screen.h"
#include "engine/platform/Settings.h"

namespace app {

namespace {
constexpr auto FlushInterval = std::chrono::seconds(1);

glm::ivec2 ScreenSize() { return {engine::Screen::Width(), engine::Screen::Height()}; }
} // namespace

std::unique_ptr<RunRecorder> RunRecorder::Start(const std::string& path, const CommandLine& options,
                                                const engine::Settings& settings, std::string& error) {
    // The constructor is private, out of reach for std::make_unique.
    std::unique_ptr<RunRecorder> recorder(new RunRecorder());
    recorder->mPath = path;
    recorder->mFile = std::fopen(path.c_str(), "wb");
    if (!recorder->mFile) {
        error = "cannot write the recording " + path + ": " + std::strerror(errno);
        // The recorder is destroyed here with mFixedStep still true, so its destructor leaves the
        // real-time clock alone.
        return nullptr;
    }

    RunRecording::Header head;
    head.Seed = options.Seed.value_or(engine::Random::DefaultSeed);
    head.StartMode = options.StartMode;
    head.Autoplay = options.Autoplay;
    head.Passengers = options.Passengers;
    head.Tweaker = options.Tweaker;
    head.FixedStep = engine::Time::FixedStep();
    head.MousePresent = engine::Input::MousePresent();
    head.Paused = engine::Time::Paused();
    head.Screen = ScreenSize();
    head.Settings = settings.All();

    // From here on the run is one a replay can repeat.
    engine::Random::Seed(head.Seed);
    engine::Input::Reset();
    // Read into the header before the reset and put back after it, so the run goes on with the
    // value that was written down.
    engine::Input::SetMousePresent(head.MousePresent);
    if (!head.FixedStep) {
        head.RealtimeStart = engine::Time::RealtimeSinceStartupPrecise();
        engine::Time::StepRealtimeFrom(head.RealtimeStart);
    }

    recorder->mSeed = head.Seed;
    recorder->mFixedStep = head.FixedStep;
    recorder->mScreen = head.Screen;
    recorder->mPaused = head.Paused;
    recorder->Write(RunRecording::HeaderLine(head));
    std::fflush(recorder->mFile);
    recorder->mLastFlush = std::chrono::steady_clock::now();

    RunRecorder* self = recorder.get();
    // Installed after the header is written, because the parser takes the first line as the
    // header. The lambda holds a raw pointer to the recorder, so the listener must be removed
    // before the recorder dies.
    engine::Input::SetEventListener([self](const engine::InputEvent& event) {
        RunRecording::Event recorded;
        recorded.Frame = self->mFrames;
        recorded.Input = event;
        recorded.Screen = ScreenSize();
        self->Write(RunRecording::EventLine(recorded));
    });
    return recorder;
}

RunRecorder::~RunRecorder() {
    engine::Input::SetEventListener({});
    if (!mFixedStep) engine::Time::EndSteppedRealtime();
    if (mFile) std::fclose(mFile);
}

// With deltas of 0.016, 0.016 and 0.017 and nothing else changing, only frames 0 and 2 get a line.
// mDelta starts empty, so without a fixed step the first frame is sure to write its duration.
void RunRecorder::BeforeFrame(float delta) {
    RunRecording::FrameChange change;
    change.Frame = mFrames;
    bool changed = false;
    // Compared bit for bit: a replay must be given the very same durations.
    if (!mFixedStep && (!mDelta || std::memcmp(&*mDelta, &delta, sizeof delta) != 0)) {
        mDelta = delta;
        change.Delta = delta;
        changed = true;
    }
    if (ScreenSize() != mScreen) {
        mScreen = ScreenSize();
        change.Screen = mScreen;
        changed = true;
    }
    if (engine::Time::Paused() != mPaused) {
        mPaused = engine::Time::Paused();
        change.Paused = mPaused;
        changed = true;
    }
    if (changed) Write(RunRecording::ChangeLine(change));
    ++mFrames;
    FlushNowAndThen();
}

void RunRecorder::Finish(const std::string& summaryJson) {
    if (mFinished || !mFile) return;
    mFinished = true;
    // No event may follow the end line: the parser refuses a file where one does.
    engine::Input::SetEventListener({});
    Write(RunRecording::EndLine(mFrames, summaryJson));
    if (std::fflush(mFile) != 0 && !mWriteFailed)
        engine::Log::Error("Recording: could not write " + mPath + ": " + std::strerror(errno));
}

void RunRecorder::Write(const std::string& line) {
    if (!mFile) return;
    if ((std::fputs(line.c_str(), mFile) < 0 || std::fputc('\n', mFile) == EOF) && !mWriteFailed) {
        mWriteFailed = true; // said once; the run goes on
        engine::Log::Error("Recording: could not write " + mPath + ": " + std::strerror(errno));
    }
}

void RunRecorder::FlushNowAndThen() {
    const auto now = std::chrono::steady_clock::now();
    if (now - mLastFlush < FlushInterval) return;
    mLastFlush = now;
    std::fflush(mFile);
}

} // namespace app
