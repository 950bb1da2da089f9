#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// How long the run's frames took, measured on the steady clock, for --summary:
//   updateMs    the game's update of a frame: everything Scene::RunFrame does before its
//               Render stage (input, physics, navigation, components, routines, tweens);
//   frameMs     the work of a frame including the draw: from the start of the frame (event
//               polling) to the end of the buffer swap, without the sleep that waits for
//               the next frame's beat;
//   startupMs   from the start of the process to the end of the first game frame;
//   loadingOverrunMs  from the end of the loading-screen frame whose count first showed
//               "100%" to the end of the first game frame: how long the player looked at a
//               finished count. Runs without a loading screen (headless) report 0.
// Percentiles are of every game frame of the run (the nearest-rank sample).
class FrameTimings {
public:
    using Clock = std::chrono::steady_clock;

    // When the process started (taken while the program's statics are set up).
    static Clock::time_point ProcessStart();

    explicit FrameTimings(long long expectedFrames = 0);

    // The loading screen's count showed 100 % in the frame that just ended (later calls
    // change nothing).
    void LoadingCountDone();
    // A game frame: it began at `begin` and its work ended now; `updateSeconds` of it was
    // the game's update.
    void GameFrame(Clock::time_point begin, double updateSeconds);

    long long Frames() const { return static_cast<long long>(mFrameMs.size()); }
    // Milliseconds; 0 before the first frame. `fraction` 0..1 (0.5: the median).
    double UpdateMsPercentile(double fraction) const { return Percentile(mUpdateMs, fraction); }
    double FrameMsPercentile(double fraction) const { return Percentile(mFrameMs, fraction); }
    double FrameMsMax() const;
    double StartupMs() const { return mStartupMs; }
    double LoadingOverrunMs() const { return mLoadingOverrunMs; }
    // The summary's fields, in milliseconds to the microsecond: updateMsP50, updateMsP99,
    // frameMsP50, frameMsP99, frameMsMax, startupMs, loadingOverrunMs.
    std::vector<std::pair<std::string, double>> SummaryFields() const;

private:
    static double Percentile(std::vector<float> samples, double fraction);

    std::vector<float> mUpdateMs;
    std::vector<float> mFrameMs;
    std::optional<Clock::time_point> mCountDone;
    double mStartupMs = 0.0;
    double mLoadingOverrunMs = 0.0;
};

} // namespace app
