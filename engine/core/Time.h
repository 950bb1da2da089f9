#pragma once
#include <cstdint>

namespace engine {

// The frame clocks. Advanced once per frame by the running scene.
// Scaled time follows TimeScale; unscaled time follows the frame delta;
// real time is the wall clock since start-up (or the simulated one in fixed-step runs).
class Time {
public:
    static constexpr float MaxDeltaTime = 0.333f;
    static constexpr float FixedDeltaTime = 1.0f / 60.0f;

    static float DeltaTime() { return sDeltaTime; }
    static float UnscaledDeltaTime() { return sUnscaledDeltaTime; }
    static float TimeSinceStart() { return static_cast<float>(sTime); }
    static float UnscaledTime() { return static_cast<float>(sUnscaledTime); }
    static float RealtimeSinceStartup() { return static_cast<float>(RealtimeSinceStartupPrecise()); }
    static double TimePrecise() { return sTime; }
    static double UnscaledTimePrecise() { return sUnscaledTime; }
    static double RealtimeSinceStartupPrecise();
    // The game's time scale. It stays the game's to read and set while the platform pauses.
    static float TimeScale() { return sTimeScale; }
    static void SetTimeScale(float scale) { sTimeScale = scale < 0.0f ? 0.0f : scale; }
    // The platform's pause (the window lost focus or was minimised): scaled time stands
    // still as with a time scale of 0, whatever the game's own time scale is, and goes on
    // at that scale once unpaused. Unscaled and real time keep running. Reset leaves it:
    // it belongs to the window, not to a scene.
    static void SetPaused(bool paused) { sPaused = paused; }
    static bool Paused() { return sPaused; }
    static std::int64_t FrameCount() { return sFrameCount; }

    // Fixed-step mode (tests, headless): every frame lasts FixedDeltaTime and the
    // real clock advances by the same amount, so runs are repeatable.
    static void SetFixedStep(bool fixed) { sFixedStep = fixed; }
    static bool FixedStep() { return sFixedStep; }
    // Stepped real time, for runs that are recorded or replayed with the frame times they
    // had (not fixed-step): from now on real time starts at `start` and moves on only when
    // the clocks advance, by each frame's real duration as given to Advance (uncapped), so
    // it reads the same all through a frame and a replay given the same durations reads
    // the same real times. It belongs to the run, not to a scene: Reset leaves it (real
    // time goes on through a new scene) until EndSteppedRealtime. Fixed-step mode, which
    // steps real time by FixedDeltaTime, is unchanged by it.
    static void StepRealtimeFrom(double start);
    static void EndSteppedRealtime();
    static bool SteppedRealtime() { return sSteppedRealtime; }

    // Advances the clocks by one frame of the given real duration (capped).
    static void Advance(float realDelta);
    // Back to zero (a new scene or a new test).
    static void Reset();

private:
    static inline float sDeltaTime = 0.0f;
    static inline float sUnscaledDeltaTime = 0.0f;
    static inline double sTime = 0.0;
    static inline double sUnscaledTime = 0.0;
    static inline double sSimulatedRealtime = 0.0;
    static inline float sTimeScale = 1.0f;
    static inline std::int64_t sFrameCount = 0;
    static inline bool sFixedStep = true;
    static inline bool sPaused = false;
    static inline bool sSteppedRealtime = false;
};

} // namespace engine
