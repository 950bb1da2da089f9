#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/DebugPanelEntry.h"

namespace engine {

// The tester's debug options panel as the game sees it: groups of entries (actions and
// numbers with their ranges) that the game registers, and whether the panel is available
// in this run and open on screen. It draws nothing itself: a platform view (the Dear ImGui
// one in engine/debug on a window) shows it and feeds it, and without a view (headless
// runs, tests) the entries work all the same through Press and SetNumber.
//
// One panel per process (Get). Until Start it is unavailable: it cannot open, and a view
// neither shows it nor initialises anything for it.
//
//     auto& panel = engine::DebugPanel::Get();
//     panel.Start();
//     panel.AddAction("Game Settings", "Add10000Coin", [] { ... });
//     panel.AddNumber("Player Settings", "PlayerSpeed", 1, 100, 5, get, set);
class DebugPanel {
public:
    static DebugPanel& Get();

    // --- availability
    // Makes the panel available in this run (closed).
    void Start();
    // Unavailable again: closed, every entry removed, nothing posted left to run.
    void Stop();
    bool IsAvailable() const { return mAvailable; }
    // The developer's switch (--tweaker): whoever decides whether to start the panel
    // starts it whatever else says so.
    void SetForcedOn(bool forced) { mForcedOn = forced; }
    bool ForcedOn() const { return mForcedOn; }

    // --- on screen; opening an unavailable panel does nothing
    bool IsOpen() const { return mOpen; }
    void SetOpen(bool open);
    void Toggle() { SetOpen(!mOpen); }
    Event<bool> OnOpenChanged;

    // --- entries, shown in the order added, grouped under their group's first appearance.
    // An entry added under a name that exists replaces it.
    void AddAction(std::string group, std::string name, std::function<void()> run);
    void AddNumber(std::string group, std::string name, float min, float max, float step,
        std::function<float()> get, std::function<void(float)> set);
    void AddWholeNumber(std::string group, std::string name, int min, int max, std::function<int()> get,
        std::function<void(int)> set);
    void ClearEntries() { mEntries.clear(); }
    const std::vector<DebugPanelEntry>& Entries() const { return mEntries; }
    // The groups in order of first appearance.
    std::vector<std::string> Groups() const;
    const DebugPanelEntry* Find(std::string_view name) const;

    // --- using entries, as the panel's view does; false for an unknown name or the wrong kind
    bool Press(std::string_view name);
    // Holds the value within the entry's range (rounded for whole numbers), then sets it.
    // A value that is not a number changes nothing (false).
    bool SetNumber(std::string_view name, float value);
    std::optional<float> Number(std::string_view name) const;

    // A view draws while the game's frame is being drawn; what its tester asked for is
    // posted here and run at a safe point of the next frame (RunPosted).
    void Post(std::function<void()> work);
    void RunPosted();

private:
    void Add(DebugPanelEntry entry);

    bool mAvailable = false;
    bool mForcedOn = false;
    bool mOpen = false;
    std::vector<DebugPanelEntry> mEntries;
    std::vector<std::function<void()>> mPosted;
};

} // namespace engine
