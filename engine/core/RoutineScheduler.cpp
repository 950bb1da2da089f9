/*
 * Keeps suspended routines in a list and resumes those whose wait is over, in two passes: one for
 * next-frame, time and predicate waits, one for end-of-frame waits. Both passes ask Ready, hand
 * the entry to Resume and finish with Compact, the one place where entries leave the list.
 * Stopping only flags an entry and frees its coroutine, so a routine can start or stop others in
 * the middle of a pass without moving what the loop has yet to visit.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Tolerance for comparing accumulated clocks, so that 30 frames of 1/60 s
// count as the half second they are.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : mEntries) DestroyEntry(*e);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto entry = std::make_unique<Entry>();
    entry->State.Id = ++mNextId;
    entry->Root = routine.Release();
    // The promise points into the entry, which works because entries live on the heap and keep
    // their address when the list grows.
    entry->Root.promise().State = &entry->State;
    entry->State.Leaf = entry->Root;
    entry->Owner = Ref<Component>(owner);
    entry->OwnerKey = &owner;
    // Taken from the entry rather than the list slot: Resume may run code that calls Start and
    // reallocates the list.
    Entry& e = *entry;
    mEntries.push_back(std::move(entry));
    Resume(e);
    if (e.State.Done || e.Stopped) return {};
    return RoutineHandle{e.State.Id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& e : mEntries) {
        if (e->State.Id == handle.Id && !e->Stopped) {
            e->Stopped = true;
            // A routine that stops itself is still on the call stack, so its frame must outlive
            // this call; Resume destroys it once control comes back.
            if (!e->Running) DestroyEntry(*e);
            return;
        }
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& e : mEntries) {
        if (e->OwnerKey == &owner && !e->Stopped) {
            e->Stopped = true;
            if (!e->Running) DestroyEntry(*e);
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& e : mEntries)
        if (e->State.Id == handle.Id) return !e->Stopped && !e->State.Done;
    return false;
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(mEntries.begin(), mEntries.end(),
        [](const auto& e) { return !e->Stopped && !e->State.Done; }));
}

bool RoutineScheduler::Ready(const Entry& e, bool endOfFrame) const {
    if (e.Stopped || e.State.Done || e.Running) return false;
    const auto& s = e.State;
    if (Time::FrameCount() < s.MinFrame) return false;
    using detail::WaitKind;
    if (endOfFrame) return s.Kind == WaitKind::EndOfFrame;
    switch (s.Kind) {
    case WaitKind::NextFrame: return true;
    case WaitKind::ScaledTime: return Time::TimePrecise() + kTimeEpsilon >= s.Until;
    case WaitKind::UnscaledTime: return Time::UnscaledTimePrecise() + kTimeEpsilon >= s.Until;
    case WaitKind::RealTime: return Time::RealtimeSinceStartupPrecise() + kTimeEpsilon >= s.Until;
    case WaitKind::Until: return s.Predicate && s.Predicate();
    // Without a predicate a While wait ends at once, whereas an Until wait never becomes ready.
    case WaitKind::While: return !s.Predicate || !s.Predicate();
    default: return false;
    }
}

void RoutineScheduler::Resume(Entry& e) {
    e.Running = true;
    e.State.Kind = detail::WaitKind::None;
    // Copied first, since the running routine may change State.Leaf.
    auto leaf = e.State.Leaf;
    leaf.resume();
    e.Running = false;
    if (e.Stopped || e.State.Done) DestroyEntry(e);
}

void RoutineScheduler::DestroyEntry(Entry& e) {
    e.Stopped = true;
    if (e.Root) {
        e.Root.destroy(); // also destroys nested routines held in its frame
        e.Root = {};
    }
}

void RoutineScheduler::ResumeFrameWaits() {
    // Index loop: routines started while resuming are appended and wait for a later frame.
    const std::size_t count = mEntries.size();
    for (std::size_t i = 0; i < count && i < mEntries.size(); ++i) {
        Entry& e = *mEntries[i];
        if (!e.Owner) {
            DestroyEntry(e);
            continue;
        }
        if (Ready(e, false)) Resume(e);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    const std::size_t count = mEntries.size();
    for (std::size_t i = 0; i < count && i < mEntries.size(); ++i) {
        Entry& e = *mEntries[i];
        if (Ready(e, true)) Resume(e);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    // A running entry stays, because the Resume further up the stack still uses it.
    mEntries.erase(std::remove_if(mEntries.begin(), mEntries.end(),
                       [](const auto& e) { return e->Stopped && !e->Running; }),
        mEntries.end());
}

} // namespace engine
