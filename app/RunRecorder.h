#pragma once
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "app/CommandLine.h"

namespace engine {
class Settings;
}

namespace app {

// Writes a run as it goes (--record FILE; the format is RunRecording's): the header when
// the game scene is about to be built, every input event the frames apply (the platform's
// and the bot's alike: they are taken where the engine's pointer applies them), and each
// frame's duration, screen size and pause where they change; the end line when the run
// finishes. What is written reaches the file at least once a second and at the end, so a
// run that crashes leaves a recording of what it did until shortly before.
//
// Starting a recording makes the run repeatable from that point: the random numbers are
// seeded (with --seed's value, else the generator's default seed, so a recorded run plays
// as the same run unrecorded), the pointer starts with nothing held, and a window run's
// real time is stepped with its frames (engine::Time::StepRealtimeFrom).
class RunRecorder {
public:
    // Call right before the game scene is built, after the clocks were reset. Null, with
    // the reason, when the file cannot be written.
    static std::unique_ptr<RunRecorder> Start(const std::string& path, const CommandLine& options,
                                              const engine::Settings& settings, std::string& error);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Call right before every frame runs (after its input events were applied), with the
    // real duration the frame is given.
    void BeforeFrame(float delta);
    // Writes the end line: the frames run and the run's --summary object (or empty).
    void Finish(const std::string& summaryJson);

    std::uint32_t Seed() const { return mSeed; }
    long long Frames() const { return mFrames; }

private:
    RunRecorder() = default;
    void Write(const std::string& line);
    void FlushNowAndThen();

    std::FILE* mFile = nullptr;
    std::string mPath;
    bool mWriteFailed = false;
    bool mFinished = false;
    bool mFixedStep = true;
    std::uint32_t mSeed = 0;
    long long mFrames = 0; // frames begun
    std::optional<float> mDelta;
    glm::ivec2 mScreen{0, 0};
    bool mPaused = false;
    std::chrono::steady_clock::time_point mLastFlush;
};

} // namespace app
