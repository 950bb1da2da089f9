#include "app/CommandLine.h"

#include <string>

#include <CLI/CLI.hpp>

namespace app {

ParseResult ParseCommandLine(int argc, const char* const* argv, CommandLine& out) {
    CLI::App cli{"Skyport: throw tickets, load luggage, run the airport."};
    cli.set_version_flag("--version", "Skyport 0.1");
    std::string logLevel = "info";
    std::string startMode;
    long long frames = -1;
    long long seed = -1;
    cli.add_option("--data-dir", out.DataDir, "Folder for the save (default: $XDG_DATA_HOME/skyport)");
    cli.add_flag("--fresh", out.Fresh, "Start with a new empty profile in a temporary folder");
    cli.add_flag("--headless", out.Headless, "Run without a window or audio, with fixed 1/60 s frames");
    cli.add_option("--frames", frames, "Run this many frames, then exit")->check(CLI::Validator(
        [](const std::string& text) -> std::string {
            long long n = 0;
            std::size_t used = 0;
            try {
                n = std::stoll(text, &used);
            } catch (...) {
                used = 0;
            }
            return (used == text.size() && !text.empty() && n >= 0) ? "" : "expected a whole number of frames, 0 or more";
        },
        "N"));
    cli.add_option("--seed", seed, "Seed of the random numbers, for repeatable runs")
        ->check(CLI::Range(0LL, 4294967295LL));
    cli.add_option("--log-level", logLevel, "debug, info, warning, error or off")
        ->check(CLI::IsMember({"debug", "info", "warning", "error", "off"}));
    cli.add_flag("--dump-settings", out.DumpSettings, "Print every stored setting as one JSON object and exit");
    cli.add_option("--import-settings", out.ImportSettings,
        "Write the keys of a JSON object file (as printed by --dump-settings) into the stored settings and exit");
    cli.add_option("--start-mode", startMode, "Start in the idle airport or in the runner (default: the game data's)")
        ->check(CLI::IsMember({"idle", "runner"}));
    cli.add_flag("--autoplay", out.Autoplay, "A bot plays: starts the game, steers and goes on to the next level");
    cli.add_flag("--summary", out.Summary, "Print what the run did as one JSON object at exit");
    cli.get_option("--fresh")->excludes("--data-dir");
    cli.add_option("--screenshot", out.Screenshot, "Save the frame given by --frames as a PNG, then exit (needs a window)")
        ->needs("--frames")
        ->excludes("--headless");

    cli.add_option("--check-levels", out.CheckLevelFiles,
           "Check the given level files (or every designed level) with the game's loader, print one line per "
           "problem and exit (2 on any)")
        ->expected(0, -1);

    ParseResult result;
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", cli.help().c_str());
        result.ExitNow = true;
        return result;
    } catch (const CLI::CallForVersion&) {
        std::printf("%s\n", cli.version().c_str());
        result.ExitNow = true;
        return result;
    } catch (const CLI::ParseError& e) {
        result.ExitCode = 2;
        result.Message = e.what();
        return result;
    }
    // An option given with an empty value ("") would quietly mean "not given": the real
    // profile instead of a chosen folder, a run without its screenshot or its import.
    struct NeedsValue {
        const char* Name;
        const std::string& Value;
        const char* Message;
    };
    const NeedsValue needValues[] = {
        {"--data-dir", out.DataDir, "--data-dir needs a folder"},
        {"--import-settings", out.ImportSettings, "--import-settings needs a file"},
        {"--screenshot", out.Screenshot, "--screenshot needs a file name"},
    };
    for (const NeedsValue& option : needValues) {
        if (cli.count(option.Name) > 0 && option.Value.empty()) {
            result.ExitCode = 2;
            result.Message = option.Message;
            return result;
        }
    }
    out.CheckLevels = cli.count("--check-levels") > 0;
    std::erase(out.CheckLevelFiles, std::string()); // a bare --check-levels: every designed level
    if (frames >= 0) out.Frames = frames;
    if (seed >= 0) out.Seed = static_cast<std::uint32_t>(seed);
    engine::Log::ParseLevel(logLevel, out.LogLevel);
    if (startMode == "idle") out.StartMode = game::GameMode::Idle;
    if (startMode == "runner") out.StartMode = game::GameMode::Runner;
    result.Ok = true;
    return result;
}

} // namespace app
