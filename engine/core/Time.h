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
    static float TimeScale() { return sTimeScale; }
    static void SetTimeScale(float scale) { sTimeScale = scale < 0.0f ? 0.0f : scale; }
    static std::int64_t FrameCount() { return sFrameCount; }

    // Fixed-step mode (tests, headless): every frame lasts FixedDeltaTime and the
    // real clock advances by the same amount, so runs are repeatable.
    static void SetFixedStep(bool fixed) { sFixedStep = fixed; }
    static bool FixedStep() { return sFixedStep; }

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
};

} // namespace engine
