#include "app/FrameTimings.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
using Ms = std::chrono::duration<double, std::milli>;
// Set while the program's statics are initialised, before main runs.
const FrameTimings::Clock::time_point gProcessStart = FrameTimings::Clock::now();
} // namespace

FrameTimings::Clock::time_point FrameTimings::ProcessStart() { return gProcessStart; }

FrameTimings::FrameTimings(long long expectedFrames) {
    // Room for the run's frames up front, so that recording a frame does not allocate.
    const auto reserve = static_cast<std::size_t>(std::clamp(expectedFrames, 0LL, 1LL << 22));
    mUpdateMs.reserve(reserve > 0 ? reserve : 1 << 14);
    mFrameMs.reserve(reserve > 0 ? reserve : 1 << 14);
}

void FrameTimings::LoadingCountDone() {
    if (!mCountDone) mCountDone = Clock::now();
}

void FrameTimings::GameFrame(Clock::time_point begin, double updateSeconds) {
    const Clock::time_point end = Clock::now();
    if (mFrameMs.empty()) {
        mStartupMs = Ms(end - gProcessStart).count();
        if (mCountDone) mLoadingOverrunMs = std::max(0.0, Ms(end - *mCountDone).count());
    }
    mFrameMs.push_back(static_cast<float>(Ms(end - begin).count()));
    mUpdateMs.push_back(static_cast<float>(updateSeconds * 1000.0));
}

double FrameTimings::FrameMsMax() const {
    return mFrameMs.empty() ? 0.0 : *std::max_element(mFrameMs.begin(), mFrameMs.end());
}

double FrameTimings::Percentile(std::vector<float> samples, double fraction) {
    if (samples.empty()) return 0.0;
    // Nearest rank: the smallest sample with at least `fraction` of the samples at or below it.
    const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(samples.size()));
    const std::size_t index = static_cast<std::size_t>(std::max(rank, 1.0)) - 1;
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index), samples.end());
    return samples[index];
}

std::vector<std::pair<std::string, double>> FrameTimings::SummaryFields() const {
    auto ms = [](double value) { return std::round(value * 1000.0) / 1000.0; };
    return {{"updateMsP50", ms(UpdateMsPercentile(0.5))}, {"updateMsP99", ms(UpdateMsPercentile(0.99))},
        {"frameMsP50", ms(FrameMsPercentile(0.5))}, {"frameMsP99", ms(FrameMsPercentile(0.99))},
        {"frameMsMax", ms(FrameMsMax())}, {"startupMs", ms(StartupMs())}, {"loadingOverrunMs", ms(LoadingOverrunMs())}};
}

} // namespace app
