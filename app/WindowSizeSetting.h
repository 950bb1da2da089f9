#pragma once
#include <optional>
#include <string>

namespace engine {
class Settings;
}

namespace app {

// A window size in window coordinates (pixels on most desktops).
struct WindowSize {
    int Width = 0;
    int Height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The window's size between runs: "--window 540x960" on the command line, and the size
// the window last had (when it was not fullscreen) kept in the stored settings under
// WindowSize as "WIDTHxHEIGHT", for the next launch without --window.
class WindowSizeSetting {
public:
    static constexpr const char* Key = "WindowSize";
    static constexpr WindowSize Default{540, 960}; // portrait, half a phone's 1080 x 1920
    static constexpr int SmallestSide = 160;
    static constexpr int LargestSide = 16384;

    // "540x960" (or "540X960"): two whole numbers, each from SmallestSide to LargestSide.
    // Anything else: nullopt.
    static std::optional<WindowSize> Parse(const std::string& text);
    static std::string Format(const WindowSize& size);
    // Each side brought into [SmallestSide, LargestSide].
    static WindowSize Clamp(const WindowSize& size);

    // The stored size, clamped; nullopt when none is stored or the text is not a size.
    static std::optional<WindowSize> Load(const engine::Settings& settings);
    // Keeps the size (clamped) for the next launch and commits it; unchanged sizes write nothing.
    static void Store(engine::Settings& settings, const WindowSize& size);
};

} // namespace app
