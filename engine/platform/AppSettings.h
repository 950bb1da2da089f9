#pragma once

namespace engine {

// Application-wide settings the game chooses at start-up and the platform layer applies:
// the frame rate and screen sleep. Plain values, set on the main thread before the first
// frame. (How a scene's crowd steers is in its NavigationSystem's Settings.)
struct AppSettings {
    // Frames per second the main loop aims for; 0 leaves it to the platform (vsync).
    static inline int TargetFrameRate = 0;
    // Keep the device screen from dimming or locking while the game runs.
    static inline bool ScreenNeverSleeps = false;
};

} // namespace engine
