/*
 * Advances the shared clocks one frame at a time and reads real time from either the steady clock
 * or a simulated counter, depending on the mode.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {

namespace {
auto gStart = std::chrono::steady_clock::now();
}

double Time::RealtimeSinceStartupPrecise() {
    if (sFixedStep || sSteppedRealtime) return sSimulatedRealtime;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - gStart).count();
}

void Time::Advance(float realDelta) {
    // Outside fixed-step mode a hitch of 2 s counts as 0.333 s, and a negative delta as 0.
    float dt = sFixedStep ? FixedDeltaTime : std::clamp(realDelta, 0.0f, MaxDeltaTime);
    sUnscaledDeltaTime = dt;
    sDeltaTime = sPaused ? 0.0f : dt * sTimeScale;
    sUnscaledTime += dt;
    sTime += sDeltaTime;
    // Stepped real time takes the raw duration, so that hitch moves it by the full 2 s.
    sSimulatedRealtime += sSteppedRealtime && !sFixedStep ? (realDelta > 0.0f ? realDelta : 0.0f) : dt;
    ++sFrameCount;
}

void Time::Reset() {
    sDeltaTime = sUnscaledDeltaTime = 0.0f;
    sTime = sUnscaledTime = 0.0;
    if (!sSteppedRealtime) sSimulatedRealtime = 0.0; // stepped real time goes on, as the wall clock does
    sTimeScale = 1.0f;
    sFrameCount = 0;
}

void Time::StepRealtimeFrom(double start) {
    sSteppedRealtime = true;
    sSimulatedRealtime = start;
}

void Time::EndSteppedRealtime() {
    sSteppedRealtime = false;
    sSimulatedRealtime = 0.0;
}

} // namespace engine
