#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "app/CommandLine.h"
#include "app/RunRecording.h"

namespace engine {
class Scene;
class Settings;
} // namespace engine

namespace content {
class CycleCounter;
class RunSummary;
} // namespace content

namespace app {

// Plays a recording back (--replay FILE): headless, with the recorded run's seed, start
// mode and stored settings (in a store of its own, in memory: the player's save is never
// touched), its frames' durations, screen sizes and pauses, and its input events fed to
// the engine's pointer at the frames that applied them. A recorded bot run is replayed
// without the bot: its presses are among the events. The run then ends with the summary
// the recorded run printed; when the recording holds that summary and the replay's
// differs, a warning names the fields.
class RunReplay {
public:
    // Null, with one line naming the file and what is wrong, for a file that cannot be read,
    // is not a recording, or is one of another format version.
    static std::unique_ptr<RunReplay> Load(const std::string& path, std::string& error);
    ~RunReplay();

    const RunRecording& Recording() const { return mRecording; }

    // The run's options: headless, the recorded frames, seed and start mode; no bot.
    void Configure(CommandLine& options) const;
    // The recorded run's stored settings as it started, in memory.
    std::unique_ptr<engine::Settings> MakeSettings() const;
    // Call right before the game scene is built: the clocks, random numbers, pointer and
    // screen as the recorded run had them.
    void Begin();
    // Call whenever the game scene was built (at start, and when the game starts over): a
    // bot's run counts its cycles without the bot.
    void Attach(engine::Scene& scene, content::RunSummary* summary);
    // Call before every frame, before engine::Input::BeginFrame: feeds the frame's events
    // and sets its screen and pause. Returns the frame's real duration.
    float BeforeFrame();
    // Warns (one line) when the recording holds a summary and `summaryJson` differs.
    // True when they agree or there is nothing to compare. The frame timings (the fields
    // in milliseconds, such as frameMsP50 or startupMs) measure the computer, not the
    // game: they are left out.
    bool CompareSummary(const std::string& summaryJson) const;
    // A summary field in milliseconds: a name ending in "Ms", "MsMax" or "MsP" and digits.
    static bool IsTimingField(std::string_view key);

private:
    RunReplay() = default;

    RunRecording mRecording;
    long long mFrame = 0;
    std::size_t mNextEvent = 0;
    std::size_t mNextChange = 0;
    float mDelta = 1.0f / 60.0f;
    std::unique_ptr<content::CycleCounter> mCycles;
};

} // namespace app
