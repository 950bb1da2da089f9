#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {

namespace {
auto gStart = std::chrono::steady_clock::now();
}

double Time::RealtimeSinceStartupPrecise() {
    if (sFixedStep) return sSimulatedRealtime;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - gStart).count();
}

void Time::Advance(float realDelta) {
    float dt = sFixedStep ? FixedDeltaTime : std::clamp(realDelta, 0.0f, MaxDeltaTime);
    sUnscaledDeltaTime = dt;
    sDeltaTime = dt * sTimeScale;
    sUnscaledTime += dt;
    sTime += sDeltaTime;
    sSimulatedRealtime += dt;
    ++sFrameCount;
}

void Time::Reset() {
    sDeltaTime = sUnscaledDeltaTime = 0.0f;
    sTime = sUnscaledTime = sSimulatedRealtime = 0.0;
    sTimeScale = 1.0f;
    sFrameCount = 0;
}

} // namespace engine
