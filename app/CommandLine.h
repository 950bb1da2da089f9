#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/Enums.h"

namespace app {

// Everything the player (or a script) can say on the command line.
struct CommandLine {
    std::string DataDir;             // --data-dir; empty: the user's data directory
    bool Fresh = false;              // --fresh: a new empty profile in a temporary directory
    bool Headless = false;           // --headless: no window, no audio, fixed 1/60 s frames
    std::optional<long long> Frames; // --frames N: run N frames, then exit 0
    std::optional<std::uint32_t> Seed;
    engine::LogLevel LogLevel = engine::LogLevel::Info;
    bool DumpSettings = false;       // --dump-settings
    std::string ImportSettings;      // --import-settings FILE
    std::optional<game::GameMode> StartMode; // --start-mode idle|runner; unset: game.json's
    bool Autoplay = false;           // --autoplay: a bot plays the runner
    bool Summary = false;            // --summary: print what the run did as JSON at exit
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
