/*
 * Turns argv into a CommandLine with the CLI11 library. Options are declared first, each with its
 * checks and its conflicts with other options, then parsed in one go. Most write straight into the
 * result; those that need converting go through local variables and are moved over once parsing
 * has succeeded. Help, version and errors leave early through ParseResult, so the caller has to
 * look at that before using the options.
 */
#include "app/CommandLine.h"

#include <string>

#include <CLI/CLI.hpp>

#include "engine/platform/AnalyticsUploader.h"
#include "engine/platform/RemoteConfigFetcher.h"

namespace app {

// Ok becomes true only on the last path. Help and version return Ok = false with ExitNow set and
// exit code 0, so Ok alone does not mean an error. After a failure some fields of out may already
// be filled in.
ParseResult ParseCommandLine(int argc, const char* const* argv, CommandLine& out) {
    CLI::App cli{"Skyport: throw tickets, load luggage, run the airport."};
    cli.set_version_flag("--version", std::string("Skyport ") + AppVersion);
    std::string logLevel = "info";
    std::string startMode;
    // -1 stands for "not given". The checks on --frames and --seed refuse negative numbers, so a
    // user cannot enter it.
    long long frames = -1;
    long long seed = -1;
    // Bound directly to the field: when the option is absent, the default from CommandLine stays.
    cli.add_option("--data-dir", out.DataDir, "Folder for the save (default: $XDG_DATA_HOME/skyport)");
    cli.add_flag("--fresh", out.Fresh, "Start with a new empty profile in a temporary folder");
    cli.add_flag("--headless", out.Headless, "Run without a window or audio, with fixed 1/60 s frames");
    std::string windowSize;
    cli.add_option("--window", windowSize, "Open the window at this size, e.g. 540x960 (default: the size it last had)")
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
                // A CLI11 validator answers with an empty string when it accepts the text, and
                // with the error message otherwise.
                return WindowSizeSetting::Parse(text) ? ""
                                                      : "expected WIDTHxHEIGHT, e.g. 540x960, each side from " +
                                                            std::to_string(WindowSizeSetting::SmallestSide) + " to " +
                                                            std::to_string(WindowSizeSetting::LargestSide);
            },
            "WxH"))
        ->excludes("--headless");
    // Naming another option in excludes or needs looks it up at once and throws if it is not
    // declared yet, so --headless has to come before this line. The conflict then holds in both
    // directions.
    cli.add_flag("--fullscreen", out.Fullscreen, "Cover the display with the window (F11 switches)")->excludes("--headless");
    cli.add_option("--frames", frames, "Run this many frames, then exit")->check(CLI::Validator(
        [](const std::string& text) -> std::string {
            long long n = 0;
            std::size_t used = 0;
            try {
                // Reads as many digits as it can and throws when there are none or the number is
                // too large. For "10x" it returns 10 with used at 2, and the comparison with the
                // length 3 refuses it.
                n = std::stoll(text, &used);
            } catch (...) {
                used = 0;
            }
            // The test for empty text is needed because the handler sets used to 0, which would
            // equal the length of an empty string.
            return (used == text.size() && !text.empty() && n >= 0) ? "" : "expected a whole number of frames, 0 or more";
        },
        "N"));
    // The upper bound is the largest 32-bit unsigned value, so the cast further down loses
    // nothing.
    cli.add_option("--seed", seed, "Seed of the random numbers, for repeatable runs")
        ->check(CLI::Range(0LL, 4294967295LL));
    // The comparison is exact, so "Info" is refused. What reaches ParseLevel is one of these five
    // words.
    cli.add_option("--log-level", logLevel, "debug, info, warning, error or off")
        ->check(CLI::IsMember({"debug", "info", "warning", "error", "off"}));
    cli.add_flag("--dump-settings", out.DumpSettings, "Print every stored setting as one JSON object and exit");
    cli.add_option("--import-settings", out.ImportSettings,
        "Write the keys of a JSON object file (as printed by --dump-settings) into the stored settings and exit");
    cli.add_option("--start-mode", startMode, "Start in the idle airport or in the runner (default: the game data's)")
        ->check(CLI::IsMember({"idle", "runner"}));
    cli.add_flag("--autoplay", out.Autoplay, "A bot plays: starts the game, steers and goes on to the next level");
    cli.add_flag("--summary", out.Summary, "Print what the run did as one JSON object at exit");
    cli.add_option("--record", out.Record, "Write the run (seed, options, stored settings, every input event) to FILE");
    // The options that cannot go with a replay are listed after the last declaration. A new option
    // that changes how a run plays out belongs in that list as well.
    cli.add_option("--replay", out.Replay,
        "Play a --record FILE back headless, with its seed, options and settings (the save is not touched)");
    // Not among the options --replay excludes, so a recording can be played back to produce a
    // report.
    cli.add_option("--report", out.Report, "Write the economy to FILE.csv, one row per simulated minute");
    cli.add_option("--render-scale", out.RenderScale,
           "Draw the 3D scene at this share of the window's resolution, 0.25 to 1, and stretch it over the window; "
           "the UI stays sharp (default 1)")
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
                // The same whole-text check as for --frames: "0.5x" stops after three of its four
                // characters and is refused.
                float scale = 0.0f;
                std::size_t used = 0;
                try {
                    scale = std::stof(text, &used);
                } catch (...) {
                    used = 0;
                }
                // Written so that "nan" fails too.
                return used == text.size() && !text.empty() && scale >= 0.25f && scale <= 1.0f ? ""
                                                                                               : "expected a scale from 0.25 to 1";
            },
            "S"));
    cli.add_option("--passengers", out.Passengers,
           "Send this many extra passengers along the airport's route in idle mode (stress and speed runs)")
        ->check(CLI::Range(0, 100000));
    cli.add_flag("--tweaker", out.Tweaker,
        "Make the debug options panel available whatever the remote flag (F1 or a three-finger tap opens it)");
    // The check asks the uploader itself which addresses it can deliver to, so the rule is kept in
    // one place. --remote-config does the same with its fetcher.
    cli.add_option("--analytics-url", out.AnalyticsUrl,
           "Send the analytics events to this http:// or https:// endpoint (default: game.json's; none: they "
           "stay queued in the data folder)")
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
                return engine::AnalyticsUploader::IsDeliverableUrl(text) ? "" : "expected an http:// or https:// URL";
            },
            "URL"));
    cli.add_option("--remote-config", out.RemoteConfigUrl,
           "Fetch the balancing values from this http://, https:// or file:// JSON document (default: game.json's); "
           "what arrives is used from the next launch on")
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
                return engine::RemoteConfigFetcher::IsSupportedUrl(text) ? ""
                                                                         : "expected an http://, https:// or file:// URL";
            },
            "URL"));
    cli.get_option("--fresh")->excludes("--data-dir");
    // The frame to save is the one --frames names, so the option is refused without it.
    cli.add_option("--screenshot", out.Screenshot, "Save the frame given by --frames as a PNG, then exit (needs a window)")
        ->needs("--frames")
        ->excludes("--headless");

    // Takes any number of file names, including none.
    cli.add_option("--check-levels", out.CheckLevelFiles,
           "Check the given level files (or every designed level) with the game's loader, print one line per "
           "problem and exit (2 on any)")
        ->expected(0, -1);
    // A replay's options, stored settings and frames are the recording's.
    for (const char* other : {"--record", "--autoplay", "--start-mode", "--seed", "--frames", "--fresh", "--data-dir",
                              "--import-settings", "--dump-settings", "--screenshot", "--check-levels", "--passengers",
                              "--tweaker", "--window", "--fullscreen"})
        if (CLI::Option* option = cli.get_option_no_throw(other)) cli.get_option("--replay")->excludes(option);

    ParseResult result;
    // CLI11 reports help and version as exceptions too, and both derive from ParseError. Their
    // handlers must stand before the general one, or --help would end as an error with exit code
    // 2.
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
        // A reference to the field in out, which is already filled in when the table is built.
        const std::string& Value;
        const char* Message;
    };
    const NeedsValue needValues[] = {
        {"--data-dir", out.DataDir, "--data-dir needs a folder"},
        {"--import-settings", out.ImportSettings, "--import-settings needs a file"},
        {"--screenshot", out.Screenshot, "--screenshot needs a file name"},
        {"--record", out.Record, "--record needs a file name"},
        {"--replay", out.Replay, "--replay needs a file"},
        {"--report", out.Report, "--report needs a file name"},
    };
    for (const NeedsValue& option : needValues) {
        // The count tells an option given as "" from one that is absent, since the field is empty
        // in both cases. For --record "" the count is 1 and the value empty, which gives an error.
        if (cli.count(option.Name) > 0 && option.Value.empty()) {
            result.ExitCode = 2;
            result.Message = option.Message;
            return result;
        }
    }
    // Taken from the count, because the list of files is empty both without the option and with a
    // bare one.
    out.CheckLevels = cli.count("--check-levels") > 0;
    std::erase(out.CheckLevelFiles, std::string()); // a bare --check-levels: every designed level
    if (frames >= 0) out.Frames = frames;
    // Parsed a second time: the validator only judged the text and kept no result.
    if (!windowSize.empty()) out.Window = WindowSizeSetting::Parse(windowSize);
    if (seed >= 0) out.Seed = static_cast<std::uint32_t>(seed);
    engine::Log::ParseLevel(logLevel, out.LogLevel);
    // With neither word given StartMode stays unset, which leaves the choice to the game's data.
    if (startMode == "idle") out.StartMode = game::GameMode::Idle;
    if (startMode == "runner") out.StartMode = game::GameMode::Runner;
    result.Ok = true;
    return result;
}

} // namespace app
