#pragma once

namespace engine {

// Application-wide settings the game chooses at start-up and the engine applies:
// the platform layer reads the frame-rate and screen-sleep values, the navigation
// module the avoidance and path-finding budget. Plain values, set on the main thread
// before the first frame.
struct AppSettings {
    // Frames per second the main loop aims for; 0 leaves it to the platform (vsync).
    static inline int TargetFrameRate = 0;
    // Keep the device screen from dimming or locking while the game runs.
    static inline bool ScreenNeverSleeps = false;
    // How far ahead, in seconds, navigation agents look when avoiding each other.
    static inline float NavAvoidancePredictionTime = 2.0f;
    // Path-finding iterations the navigation module may spend in one frame.
    static inline int NavMaxPathIterationsPerFrame = 100;
};

} // namespace engine
