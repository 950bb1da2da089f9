/*
 * Plays a sorted list of child tweens and callbacks as one tween. Insert and InsertCallback put
 * entries in through Place, and every building step keeps Duration equal to mLength. While
 * playing, Render turns loop time into a timeline position and Process brings the entries there,
 * in start order going forward and in reverse going back. Between loops OnLoopWrap resets the
 * entries silently. The sequence owns its children, and their mParent points back to it.
 */
#include "engine/tween/SequenceTween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
// Timeline positions this close to an entry's end (or start) count as its end (start);
// sums of start times and lengths do not always round back exactly.
constexpr double kSnap = 1e-6;

// A NaN start time would break the ordering that Place relies on for its binary search.
bool ValidTime(double t) { return std::isfinite(t) && t >= 0.0; }
} // namespace

SequenceTween::SequenceTween() { EaseType = Ease::Linear; }

bool SequenceTween::CanBuild(const char* what) const {
    if (IsKilled()) return false;
    if (HasStarted()) {
        Log::Error(std::string("A sequence cannot change once it has started; ") + what + " ignored");
        return false;
    }
    if (IsNested()) {
        Log::Error(std::string("A sequence inside another sequence cannot change; ") + what + " ignored");
        return false;
    }
    return true;
}

void SequenceTween::Place(Entry entry) {
    // The timeline grows only when the entry ends beyond it: a start of 0.5 and a length of 0.2
    // leave a timeline of 1.0 as it is.
    mLength = std::max(mLength, entry.Start + entry.Length);
    Duration = mLength;
    // upper_bound gives the slot after equal starts, so a callback appended behind a zero-length
    // tween runs after it.
    const auto at = std::upper_bound(mEntries.begin(), mEntries.end(), entry.Start,
        [](double start, const Entry& e) { return start < e.Start; });
    mEntries.insert(at, std::move(entry));
}

bool SequenceTween::Insert(double time, std::shared_ptr<Tween> tween) {
    if (!CanBuild("Insert")) return false;
    if (!ValidTime(time)) {
        Log::Error("Sequence: insert time " + std::to_string(time) + " is not a time; tween ignored");
        return false;
    }
    if (!tween || tween->IsKilled()) {
        Log::Error("Sequence: the tween to add is no longer active; ignored");
        return false;
    }
    // A tween has one mParent, and a sequence inside itself would make the walk up in Root
    // endless. Longer cycles cannot form, since CanBuild refuses to change a nested sequence.
    if (tween.get() == this || tween->IsNested()) {
        Log::Error("Sequence: the tween to add is already inside a sequence; ignored");
        return false;
    }
    if (tween->Manager() != Manager()) {
        Log::Error("Sequence: the tween to add belongs to another scene; ignored");
        return false;
    }
    // An endless tween has an infinite TotalDuration, which would leave the timeline without an
    // end.
    if (tween->Loops < 0) {
        Log::Warning("Sequence: a tween with endless loops plays one loop inside a sequence");
        tween->Loops = 1;
    }
    tween->mParent = this;
    if (TweenManager* m = tween->Manager()) m->NoteLeaving(); // the sequence owns it now
    // An earlier pause or backward direction is dropped; from here on the sequence moves the child
    // through MoveTo.
    tween->mPlaying = true;
    tween->mBackwards = false;
    Entry e;
    // Delay and total length are fixed here. A tween with a delay of 0.5 and two loops of 1 s,
    // inserted at 1, starts at 1.5 and ends at 3.5.
    e.Start = time + std::max(0.0f, tween->Delay);
    e.Length = tween->TotalDuration();
    e.Child = std::move(tween);
    // Kept without the delay, so a joined tween counts its own delay from the same base time.
    mLastInsert = time;
    Place(std::move(e));
    return true;
}

bool SequenceTween::Append(std::shared_ptr<Tween> tween) { return Insert(mLength, std::move(tween)); }

bool SequenceTween::Join(std::shared_ptr<Tween> tween) { return Insert(mLastInsert, std::move(tween)); }

bool SequenceTween::AppendInterval(double seconds) {
    if (!CanBuild("AppendInterval") || !ValidTime(seconds)) return false;
    // After an interval of 0.5 on a timeline of 1.0, Join places at 1.0, where the gap begins, and
    // Append at 1.5.
    mLastInsert = mLength;
    mLength += seconds;
    Duration = mLength;
    return true;
}

bool SequenceTween::PrependInterval(double seconds) {
    if (!CanBuild("PrependInterval") || !ValidTime(seconds)) return false;
    // Shifting every start by the same amount keeps the entries sorted.
    for (Entry& e : mEntries) e.Start += seconds;
    mLastInsert += seconds;
    mLength += seconds;
    Duration = mLength;
    return true;
}

bool SequenceTween::AppendCallback(Callback callback) { return InsertCallback(mLength, std::move(callback)); }

bool SequenceTween::InsertCallback(double time, Callback callback) {
    if (!CanBuild("InsertCallback")) return false;
    if (!ValidTime(time)) {
        Log::Error("Sequence: callback time " + std::to_string(time) + " is not a time; ignored");
        return false;
    }
    Entry e;
    e.Start = time;
    e.Call = MakeCallback(std::move(callback));
    mLastInsert = time;
    Place(std::move(e));
    return true;
}

void SequenceTween::Render(double local, int /*loop*/, bool atEnd, bool forward, bool withCallbacks) {
    double to = 0.0;
    // Without a duration there is nothing to divide by, so atEnd alone picks the side.
    if (Duration <= 0.0) {
        to = atEnd ? mLength : 0.0;
    } else if (EaseType == Ease::Linear) {
        to = std::clamp(local, 0.0, mLength); // no detour through float: callbacks fire on the frame they should
    } else {
        const float e = Evaluate(EaseType, static_cast<float>(local / Duration));
        // An overshooting ease is held inside the timeline: 1.1 gives mLength and -0.1 gives 0.
        to = e >= 1.0f ? mLength : std::clamp(static_cast<double>(e) * mLength, 0.0, mLength);
    }
    // The direction comes from the position last shown. When nothing moved the caller's hint
    // decides, which lets entries at time 0 begin on a first frame that stands at 0.
    const bool fwd = to > mTimeline || (to == mTimeline && forward);
    mTimeline = to;
    Process(to, fwd, withCallbacks);
}

bool SequenceTween::Process(double to, bool forward, bool withCallbacks) {
    // Callbacks and children can kill or change this sequence during the walk; the guard is
    // checked after each of them, and the walk stops at once.
    const Guard guard(*this);
    const Firing firing{withCallbacks, withCallbacks};
    if (forward) {
        for (std::size_t i = 0; i < mEntries.size(); ++i) {
            Entry& e = mEntries[i];
            if (to + kSnap < e.Start) continue; // not reached yet (later entries may start equal)
            if (!e.Child) {
                if (e.Fired) continue;
                // Marked before the call, and also when callbacks are off, so a callback passed in
                // a silent jump does not fire late on the next frame.
                e.Fired = true;
                if (withCallbacks && !Fire(e.Call, guard)) return false;
                continue;
            }
            Tween& c = *e.Child;
            if (c.IsKilled()) continue;
            double local = std::clamp(to - e.Start, 0.0, e.Length);
            if (e.Length - local < kSnap) local = e.Length;
            // A child already where it should be is left alone; otherwise a finished one would
            // fire OnUpdate every frame. A zero-length child stays at position 0, so mZeroAtEnd
            // tells instead.
            if (c.HasStarted() && (c.Duration <= 0.0 ? c.mZeroAtEnd : c.mPosition == local)) continue;
            c.MoveTo(local, true, firing);
            if (!guard.Ok()) return false;
        }
        return true;
    }
    // Last to first, so that of two tweens on the same property the earlier one restores its start
    // value last.
    for (std::size_t i = mEntries.size(); i-- > 0;) {
        Entry& e = mEntries[i];
        if (!e.Child) {
            // Only a callback passed before can fire on the way back. One at 1.0 fires when the
            // timeline goes from 1.2 to 0.8, and clearing Fired lets it fire again going forward.
            if (!e.Fired || to > e.Start + kSnap) continue;
            e.Fired = false;
            if (withCallbacks && !Fire(e.Call, guard)) return false;
            continue;
        }
        Tween& c = *e.Child;
        // A child that has not started has changed nothing and has no start values to go back to.
        if (c.IsKilled() || !c.HasStarted()) continue;
        double local = std::clamp(to - e.Start, 0.0, e.Length);
        if (local < kSnap) local = 0.0;
        if (c.Duration <= 0.0 ? (!c.mZeroAtEnd || to > e.Start + kSnap) : c.mPosition == local) continue;
        c.MoveTo(local, false, firing);
        if (!guard.Ok()) return false;
    }
    return true;
}

void SequenceTween::JumpEntries(bool toEnd) {
    const Firing silent{false, false};
    if (toEnd) {
        // In start order, because MoveTo also starts children not yet reached, and each should
        // read the values left by those before it.
        for (Entry& e : mEntries) {
            if (!e.Child) {
                e.Fired = true;
            } else if (!e.Child->IsKilled()) {
                e.Child->MoveTo(e.Length, true, silent);
            }
        }
        mTimeline = mLength;
        return;
    }
    for (std::size_t i = mEntries.size(); i-- > 0;) {
        Entry& e = mEntries[i];
        if (!e.Child) {
            e.Fired = false;
        } else if (!e.Child->IsKilled() && e.Child->HasStarted()) {
            e.Child->MoveTo(0.0, false, silent);
        }
    }
    mTimeline = 0.0;
}

// Going forward, the next loop begins with the entries at their start; going backwards, the loop
// before is entered at its end.
void SequenceTween::OnLoopWrap(bool forward) { JumpEntries(!forward); }

void SequenceTween::OnKilled() {
    // Children die without their OnKill, and a nested sequence passes this on to its own children.
    for (Entry& e : mEntries)
        if (e.Child) e.Child->KillSilently();
}

int SequenceTween::KillNested(const Object& target) {
    int count = 0;
    for (Entry& e : mEntries) {
        if (!e.Child || e.Child->IsKilled()) continue;
        // A nested sequence with this target dies whole and counts once, however many children go
        // with it. The entry stays in the list, so the other times and the length do not shift.
        if (e.Child->Target.Get() == &target) {
            e.Child->KillSilently();
            ++count;
        } else if (auto* s = dynamic_cast<SequenceTween*>(e.Child.get())) {
            count += s->KillNested(target);
        }
    }
    return count;
}

bool SequenceTween::HasNestedTarget(const Object& target) const {
    for (const Entry& e : mEntries) {
        if (!e.Child || e.Child->IsKilled()) continue;
        if (e.Child->Target.Get() == &target) return true;
        if (auto* s = dynamic_cast<const SequenceTween*>(e.Child.get()); s && s->HasNestedTarget(target)) return true;
    }
    return false;
}

} // namespace engine
