#pragma once
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/core/RecycledAllocator.h"

namespace engine {

// A timeline of tweens and callbacks played as one tween. Every tween put in it is
// placed at a start time (its own Delay moves it later) and lasts Duration × Loops of
// its own; the sequence lasts until the last of them ends. Once inside, a tween
// follows the sequence: its own play controls, UpdateType and TimeScale no longer
// matter, and endless loops become one loop.
//
// Playing forward, every tween reached is brought to where the sequence stands, in
// order of start time, and reads its start values when first reached (so a tween
// appended after another on the same property starts where that one ended). Playing
// backwards walks them in reverse order back to their start values. A callback fires
// when the sequence arrives at its time, in either direction (so played backwards the
// callbacks fire in reverse order); jumps (Goto, Complete without callbacks, loop
// restarts) do not fire them.
//
// Loops: Restart and Incremental replay the timeline from its start; Yoyo plays it
// back and forth. A sequence is eased linearly unless told otherwise; its ease maps
// time to timeline time. It can only be built before it first starts.
class SequenceTween final : public Tween {
public:
    SequenceTween();

    // --- building (before the sequence starts; false with an error line otherwise)
    bool Append(std::shared_ptr<Tween> tween);
    // At the start time of the last thing appended, joined or inserted.
    bool Join(std::shared_ptr<Tween> tween);
    bool Insert(double time, std::shared_ptr<Tween> tween);
    bool AppendInterval(double seconds);
    // Moves everything already placed later by `seconds`.
    bool PrependInterval(double seconds);
    bool AppendCallback(Callback callback);
    bool InsertCallback(double time, Callback callback);

    // Length of the timeline in seconds (one loop).
    double Length() const { return mLength; }
    std::size_t EntryCount() const { return mEntries.size(); }
    // Kills (without callbacks) every tween inside whose target is `target`, at any
    // depth. Returns how many.
    int KillNested(const Object& target);
    bool HasNestedTarget(const Object& target) const;

protected:
    void Render(double local, int loop, bool atEnd, bool forward, bool withCallbacks) override;
    void OnLoopWrap(bool forward) override;
    void OnKilled() override;

private:
    struct Entry {
        double Start = 0.0;
        double Length = 0.0;
        std::shared_ptr<Tween> Child; // empty for a callback
        CallbackSlot Call;
        bool Fired = false;           // a callback the sequence has passed (forward)
    };
    bool CanBuild(const char* what) const;
    void Place(Entry entry);
    // Brings every entry to timeline position `to`; false when a callback changed or
    // killed the sequence (or the one it is in).
    bool Process(double to, bool forward, bool withCallbacks);
    // Every entry to the start or the end at once, without callbacks.
    void JumpEntries(bool toEnd);

    // Sorted by Start; equal starts keep their order. In pooled blocks, as the sequence is.
    std::vector<Entry, RecycledAllocator<Entry>> mEntries;
    double mLength = 0.0;
    double mLastInsert = 0.0;
    double mTimeline = 0.0;      // timeline position last shown
};

} // namespace engine
