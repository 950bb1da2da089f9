/*
 * Keeps the process's debug entries in one list, finds them by name and runs their callbacks. Both
 * number kinds share an entry's float getter and setter, so SetNumber and Number need no separate
 * int path. Press and SetNumber check an entry's kind and callback, then call a copy of it. Posted
 * work collects until RunPosted takes the whole batch. No lock guards the lists, so calls must not
 * overlap across threads.
 */
#include "engine/platform/DebugPanel.h"

#include <algorithm>
#include <cmath>

namespace engine {

DebugPanel& DebugPanel::Get() {
    static DebugPanel panel;
    return panel;
}

void DebugPanel::Start() { mAvailable = true; }

void DebugPanel::Stop() {
    // Closing comes first, so listeners of OnOpenChanged hear false while the entries still exist.
    // A panel that is already closed raises nothing.
    SetOpen(false);
    mAvailable = false;
    mEntries.clear();
    mPosted.clear();
}

void DebugPanel::SetOpen(bool open) {
    if (open && !mAvailable) return;
    // Listeners hear only real transitions. mOpen is written before Raise, so a listener that asks
    // IsOpen sees the new state.
    if (open == mOpen) return;
    mOpen = open;
    OnOpenChanged.Raise(open);
}

void DebugPanel::Add(DebugPanelEntry entry) {
    // Names are unique across the whole panel, not per group, because lookups take only a name. A
    // replacement keeps the old position, even under another group.
    auto same = std::find_if(mEntries.begin(), mEntries.end(), [&](const DebugPanelEntry& e) { return e.Name == entry.Name; });
    if (same != mEntries.end())
        *same = std::move(entry);
    else
        mEntries.push_back(std::move(entry));
}

void DebugPanel::AddAction(std::string group, std::string name, std::function<void()> run) {
    DebugPanelEntry entry;
    entry.Group = std::move(group);
    entry.Name = std::move(name);
    entry.Type = DebugPanelEntry::Kind::Action;
    entry.Run = std::move(run);
    Add(std::move(entry));
}

void DebugPanel::AddNumber(std::string group, std::string name, float min, float max, float step,
    std::function<float()> get, std::function<void(float)> set) {
    DebugPanelEntry entry;
    entry.Group = std::move(group);
    entry.Name = std::move(name);
    entry.Type = DebugPanelEntry::Kind::Number;
    // Puts swapped bounds in order, since std::clamp in SetNumber is undefined for a low bound
    // above the high one: 100 and 1 become Min 1, Max 100.
    entry.Min = std::min(min, max);
    entry.Max = std::max(min, max);
    entry.Step = step;
    entry.GetNumber = std::move(get);
    entry.SetNumber = std::move(set);
    Add(std::move(entry));
}

void DebugPanel::AddWholeNumber(std::string group, std::string name, int min, int max, std::function<int()> get,
    std::function<void(int)> set) {
    DebugPanelEntry entry;
    entry.Group = std::move(group);
    entry.Name = std::move(name);
    entry.Type = DebugPanelEntry::Kind::WholeNumber;
    entry.Min = static_cast<float>(std::min(min, max));
    entry.Max = static_cast<float>(std::max(min, max));
    entry.Step = 1.0f;
    // An empty getter is left unwrapped, because a wrapper would look callable and Number could no
    // longer answer nullopt.
    if (get) entry.GetNumber = [get = std::move(get)] { return static_cast<float>(get()); };
    // The cast truncates, but SetNumber has rounded by then: 3.7 arrives as 4.0 and becomes 4.
    if (set) entry.SetNumber = [set = std::move(set)](float value) { set(static_cast<int>(value)); };
    Add(std::move(entry));
}

std::vector<std::string> DebugPanel::Groups() const {
    std::vector<std::string> groups;
    for (const DebugPanelEntry& e : mEntries)
        if (std::find(groups.begin(), groups.end(), e.Group) == groups.end()) groups.push_back(e.Group);
    return groups;
}

// The result points into mEntries, so adding or clearing entries can invalidate it.
const DebugPanelEntry* DebugPanel::Find(std::string_view name) const {
    for (const DebugPanelEntry& e : mEntries)
        if (e.Name == name) return &e;
    return nullptr;
}

bool DebugPanel::Press(std::string_view name) {
    const DebugPanelEntry* entry = Find(name);
    if (!entry || entry->Type != DebugPanelEntry::Kind::Action || !entry->Run) return false;
    // A copy: the action may replace or remove the entries.
    const std::function<void()> run = entry->Run;
    run();
    return true;
}

bool DebugPanel::SetNumber(std::string_view name, float value) {
    const DebugPanelEntry* entry = Find(name);
    // NaN is refused here because std::clamp would let it through.
    if (!entry || entry->Type == DebugPanelEntry::Kind::Action || !entry->SetNumber || std::isnan(value)) return false;
    value = std::clamp(value, entry->Min, entry->Max);
    if (entry->Type == DebugPanelEntry::Kind::WholeNumber) value = std::round(value);
    const std::function<void(float)> set = entry->SetNumber;
    set(value);
    return true;
}

std::optional<float> DebugPanel::Number(std::string_view name) const {
    const DebugPanelEntry* entry = Find(name);
    if (!entry || entry->Type == DebugPanelEntry::Kind::Action || !entry->GetNumber) return std::nullopt;
    return entry->GetNumber();
}

void DebugPanel::Post(std::function<void()> work) {
    if (work) mPosted.push_back(std::move(work));
}

void DebugPanel::RunPosted() {
    // Work posted while this runs waits for the next call.
    std::vector<std::function<void()>> work;
    // Swapping keeps the loop valid when a callback posts more or calls Stop; the rest of this
    // batch still runs.
    work.swap(mPosted);
    for (const std::function<void()>& w : work) w();
}

} // namespace engine
