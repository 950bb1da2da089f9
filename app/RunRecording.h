#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/input/InputEvent.h"
#include "engine/platform/Settings.h"
#include "game/core/Enums.h"

namespace app {

// A recorded run: what it started from, every input event with its frame, and the frame
// times, written as JSON lines (--record) and read back for a replay (--replay).
//
// The first line is the header:
//   {"skyportRecording": 1, "seed": 12345, "startMode": "runner", "autoplay": true,
//    "passengers": 0, "tweaker": false, "fixedStep": true, "realtimeStart": 0.0,
//    "mousePresent": false, "paused": false, "screen": [540, 960],
//    "settings": {"PlayerData": "...", "SoundState": 1}}
// startMode is null when the game data's start mode was used; fixedStep is false for a
// window run (its frames last what they lasted, and real time is stepped from
// realtimeStart); settings are the stored settings the run started from.
// Then, in the order they happened:
//   {"f": 120, "e": "touch", "phase": "down", "finger": 7, "x": 270.0, "y": 288.0, "w": 540, "h": 960}
//   {"f": 121, "e": "mouse", "x": 10.0, "y": 20.0, "w": 540, "h": 960}        (motion)
//   {"f": 121, "e": "button", "button": 0, "down": true, "x": 10.0, "y": 20.0, "w": 540, "h": 960}
//   {"f": 300, "e": "key", "key": 0, "down": true}                            (engine::Key value)
//   {"f": 301, "e": "cancel"}                                                 (the window lost the pointer)
//   {"f": 0, "dt": 0.0169, "screen": [540, 960], "paused": false}
// An event line is an input event the frame `f` applied (frames count from 0, the game
// scene's first); x and y are pixels from the bottom-left of a w x h screen. A frame line
// gives what changed from frame f on: its real duration in seconds (window runs; a
// fixed-step run has none), the screen size, the platform's pause. The last line of a run
// that ended (however it ended, short of a crash) is
//   {"end": {"frames": 3600, "summary": {...}}}
// with the frames run and, when the run printed one, its --summary object.
class RunRecording {
public:
    static constexpr int FormatVersion = 1;
    static constexpr const char* FormatKey = "skyportRecording";

    struct Header {
        std::uint32_t Seed = 0;
        std::optional<game::GameMode> StartMode;
        bool Autoplay = false;
        int Passengers = 0;   // --passengers
        bool Tweaker = false; // --tweaker
        bool FixedStep = true;
        double RealtimeStart = 0.0;
        bool MousePresent = false;
        bool Paused = false;
        glm::ivec2 Screen{540, 960};
        std::vector<engine::Settings::Entry> Settings;
    };
    // What changed from a frame on.
    struct FrameChange {
        long long Frame = 0;
        std::optional<float> Delta;
        std::optional<glm::ivec2> Screen;
        std::optional<bool> Paused;
    };
    struct Event {
        long long Frame = 0;
        engine::InputEvent Input;
        glm::ivec2 Screen{540, 960}; // the screen the position was measured on
    };

    Header Head;
    std::vector<FrameChange> Changes; // by frame
    std::vector<Event> Events;        // in the order they were applied
    // From the end line; empty when the run did not end cleanly (the recording is the
    // prefix it wrote before it crashed or was killed).
    std::optional<long long> Frames;
    std::optional<nlohmann::ordered_json> Summary;

    // The frames a replay runs: those of the end line, else through the last frame named.
    long long FramesToReplay() const;

    // One line each, without the newline.
    static std::string HeaderLine(const Header& header);
    static std::string ChangeLine(const FrameChange& change);
    static std::string EventLine(const Event& event);
    // `summaryJson` is the run's --summary object, or empty.
    static std::string EndLine(long long frames, const std::string& summaryJson);

    // Reads a recording. A file that is not one, of another format version, or with a line
    // that does not read gives nothing and one line naming the file (and the line) and
    // what is wrong. A last line cut short (the run was killed while writing it) is left out.
    static std::optional<RunRecording> Read(const std::string& path, std::string& error);
    static std::optional<RunRecording> Parse(std::istream& in, const std::string& name, std::string& error);
};

} // namespace app
