#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/WindowSizeSetting.h"
#include "engine/core/Log.h"
#include "game/core/Enums.h"

namespace app {

// The game's version, as --version prints it and as analytics events carry it.
inline constexpr const char* AppVersion = "0.1";

// Everything the player (or a script) can say on the command line.
struct CommandLine {
    std::string DataDir;             // --data-dir; empty: the user's data directory
    bool Fresh = false;              // --fresh: a new empty profile in a temporary directory
    bool Headless = false;           // --headless: no window, no audio, fixed 1/60 s frames
    std::optional<WindowSize> Window; // --window WxH; unset: the size the window last had
    bool Fullscreen = false;         // --fullscreen: the window covers the display
    std::optional<long long> Frames; // --frames N: run N frames, then exit 0
    std::optional<std::uint32_t> Seed;
    engine::LogLevel LogLevel = engine::LogLevel::Info;
    bool DumpSettings = false;       // --dump-settings
    std::string ImportSettings;      // --import-settings FILE
    std::optional<game::GameMode> StartMode; // --start-mode idle|runner; unset: game.json's
    bool Autoplay = false;           // --autoplay: a bot plays the runner
    int Passengers = 0;              // --passengers N: N extra passengers walk the airport (idle mode)
    float RenderScale = 1.0f;        // --render-scale S: the 3D scene at S times the resolution (0.25 to 1)
    bool Tweaker = false;            // --tweaker: the debug options panel is available (F1)
    std::string AnalyticsUrl;        // --analytics-url URL: http(s) endpoint for the analytics events
    std::string RemoteConfigUrl;     // --remote-config URL: the balancing document, fetched for the next launch
    bool Summary = false;            // --summary: print what the run did as JSON at exit
    std::string Record;              // --record FILE: write the run's seed, options and input (JSON lines)
    std::string Replay;              // --replay FILE: play a recording back, headless
    std::string Report;              // --report FILE.csv: the economy, one row per simulated minute
    std::string Screenshot;          // --screenshot FILE: PNG of the last frame (with --frames), then exit
    bool CheckLevels = false;        // --check-levels [FILE...]: validate level files, then exit
    std::vector<std::string> CheckLevelFiles; // the files; empty: every designed level
};

struct ParseResult {
    bool Ok = false;
    bool ExitNow = false; // --help / --version printed; exit 0
    int ExitCode = 0;
    std::string Message;  // usage error, one line
};

// Parses argv. On a bad argument returns Ok = false with a one-line message and exit code 2.
ParseResult ParseCommandLine(int argc, const char* const* argv, CommandLine& out);

} // namespace app
