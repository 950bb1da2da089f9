/*
 * Turns a loaded recording back into a run: it hands out the options and stored settings the run
 * started from, then plays the recorded changes and input frame by frame. Begin sets the engine's
 * global clocks, random numbers, pointer and screen, and rewinds two cursors into the recording.
 * BeforeFrame moves those cursors up to the current frame, so both lists have to be in frame
 * order. CompareSummary checks the outcome against the recorded one.
 */
#include "app/RunReplay.h"

#include "content/play/CycleCounter.h"
#include "content/play/RunSummary.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Screen.h"
#include "engine/platform/MemorySettings.h"
#include "game/core/GameManager.h"

namespace app {

std::unique_ptr<RunReplay> RunReplay::Load(const std::string& path, std::string& error) {
    std::optional<RunRecording> recording = RunRecording::Read(path, error);
    if (!recording) return nullptr;
    if (!recording->Frames)
        engine::Log::Warning(path + ": the recorded run did not finish; replaying the " +
                             std::to_string(recording->FramesToReplay()) + " frames it holds");
    // The constructor is private and std::make_unique cannot reach it, hence the plain new.
    std::unique_ptr<RunReplay> replay(new RunReplay());
    replay->mRecording = std::move(*recording);
    return replay;
}

// Ends the stepped real time under the same header test with which Begin starts it, so that this
// global state does not outlast a window run's replay.
RunReplay::~RunReplay() {
    if (!mRecording.Head.FixedStep) engine::Time::EndSteppedRealtime();
}

void RunReplay::Configure(CommandLine& options) const {
    const RunRecording::Header& head = mRecording.Head;
    options.Headless = true;
    options.Frames = mRecording.FramesToReplay();
    options.Seed = head.Seed;
    options.StartMode = head.StartMode;
    options.Passengers = head.Passengers;
    options.Tweaker = head.Tweaker;
    options.Autoplay = false; // the bot's presses are in the recording
}

std::unique_ptr<engine::Settings> RunReplay::MakeSettings() const {
    auto settings = std::make_unique<engine::MemorySettings>();
    for (const engine::Settings::Entry& entry : mRecording.Head.Settings) {
        if (const auto* text = std::get_if<std::string>(&entry.Val)) settings->SetString(entry.Key, *text);
        else settings->SetInt(entry.Key, std::get<int>(entry.Val));
    }
    settings->Save();
    return settings;
}

void RunReplay::Begin() {
    const RunRecording::Header& head = mRecording.Head;
    engine::Time::SetFixedStep(head.FixedStep);
    if (!head.FixedStep) engine::Time::StepRealtimeFrom(head.RealtimeStart);
    engine::Time::SetPaused(head.Paused);
    engine::Random::Seed(head.Seed);
    engine::Input::Reset();
    engine::Input::SetMousePresent(head.MousePresent);
    engine::Screen::SetSize(head.Screen.x, head.Screen.y);
    mFrame = 0;
    mNextEvent = mNextChange = 0;
}

void RunReplay::Attach(engine::Scene& scene, content::RunSummary* summary) {
    game::GameManager* hub = scene.FindObjectOfType<game::GameManager>(true);
    if (!mRecording.Head.Autoplay || !hub) return;
    mCycles = std::make_unique<content::CycleCounter>(*hub);
    // The callback holds a plain pointer to the counter mCycles owns. Each new scene replaces the
    // counter, so the summary has to be given the new one here, and it must not ask for cycles
    // once this replay is gone.
    if (summary) summary->CountCyclesWith([cycles = mCycles.get()] { return cycles->Cycles(); });
}

float RunReplay::BeforeFrame() {
    const auto& changes = mRecording.Changes;
    // Changes are applied before the events, so input is fed with its frame's screen size and
    // pause already set. A value holds until the next change: a dt of 0.0169 at frame 0 and 0.02
    // at frame 3 returns 0.0169 for frames 0 to 2. Without any dt the initial 1/60 stays.
    for (; mNextChange < changes.size() && changes[mNextChange].Frame <= mFrame; ++mNextChange) {
        const RunRecording::FrameChange& change = changes[mNextChange];
        if (change.Delta) mDelta = *change.Delta;
        if (change.Screen) engine::Screen::SetSize(change.Screen->x, change.Screen->y);
        if (change.Paused) engine::Time::SetPaused(*change.Paused);
    }
    const auto& events = mRecording.Events;
    for (; mNextEvent < events.size() && events[mNextEvent].Frame <= mFrame; ++mNextEvent)
        engine::Input::Feed(events[mNextEvent].Input);
    ++mFrame;
    return mDelta;
}

bool RunReplay::IsTimingField(std::string_view key) {
    // Looks at what follows the last "Ms": nothing in startupMs, "Max" in frameMsMax, "P50" in
    // frameMsP50. A bare "Ms", or "MsP" without digits, is no timing field.
    const std::size_t at = key.rfind("Ms");
    if (at == std::string_view::npos || at == 0) return false;
    const std::string_view rest = key.substr(at + 2);
    if (rest.empty() || rest == "Max") return true;
    return rest.size() > 1 && rest[0] == 'P' &&
           rest.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

bool RunReplay::CompareSummary(const std::string& summaryJson) const {
    if (!mRecording.Summary) return true;
    // Parsing without exceptions turns bad text into a value that is no object, so every recorded
    // field except the timings then counts as differing.
    const nlohmann::ordered_json replayed = nlohmann::ordered_json::parse(summaryJson, nullptr, false);
    std::string differing;
    const auto differs = [&](const std::string& key) {
        if (!IsTimingField(key)) differing += (differing.empty() ? "" : ", ") + key;
    };
    for (const auto& [key, value] : mRecording.Summary->items())
        if (!replayed.is_object() || !replayed.contains(key) || replayed[key] != value) differs(key);
    // The loop above cannot see fields that only the replay has, so they are looked for
    // separately.
    if (replayed.is_object())
        for (const auto& [key, value] : replayed.items())
            if (!mRecording.Summary->contains(key)) differs(key);
    if (differing.empty()) return true;
    engine::Log::Warning("Replay: the summary differs from the recorded run's in " + differing);
    return false;
}

} // namespace app
