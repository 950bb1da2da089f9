#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class SequenceTween;
class TweenManager;

// The state of one running tween or sequence. Owned by its TweenManager, or by the
// sequence it was put into; game code holds a TweenHandle instead, which reads as
// inactive once the tween is killed. Engine modules derive from it (through ValueTween,
// PathTween, SequenceTween) to tween their own things.
//
// Time model, in seconds of the tween's own clock (the frame delta of its UpdateType
// × its TimeScale):
//   - first Delay seconds pass (only when playing forward from the very start, or after
//     Restart); then the start values are read ("startup") and OnStart fires, once;
//   - the position runs from 0 to Duration × Loops (without end for Loops == -1);
//     loop k covers [k × Duration, (k + 1) × Duration]; a position exactly on a
//     boundary belongs to the next loop;
//   - reaching the end forward completes the tween: it shows its end value exactly,
//     OnComplete fires once, and with AutoKill it is killed (OnKill fires);
//   - played backwards it runs back to position 0 and stops there (OnRewind).
// A zero Duration completes at the first update after the delay.
// Callbacks may kill, restart or reverse the tween that calls them, or create and kill
// other tweens: the update that ran the callback stops at once and leaves the tween as
// the callback set it.
class Tween {
public:
    using Callback = TweenCallback;
    // A callback is held through a shared pointer so that a callback may replace itself
    // (or be replaced by another callback) while it runs.
    using CallbackSlot = std::shared_ptr<const Callback>;

    Tween() = default;
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- settings (TweenHandle checks the values; all are read as the tween runs)
    double Duration = 0.0;            // seconds of one loop, >= 0
    float Delay = 0.0f;               // seconds before the first loop, >= 0
    int Loops = 1;                    // >= 1, or -1 for endless
    LoopType Loop = LoopType::Restart;
    Ease EaseType = DefaultEase;
    UpdateType Update = UpdateType::Normal;
    float TimeScale = 1.0f;           // >= 0, multiplies the frame delta
    bool AutoKill = true;             // killed once complete
    bool Relative = false;            // end values are offsets from the start values
    Ref<Object> Target;               // killed silently once this object is destroyed

    CallbackSlot OnStart, OnUpdate, OnStepComplete, OnComplete, OnKill, OnRewind;
    static CallbackSlot MakeCallback(Callback callback);

    // --- state
    bool IsKilled() const { return mKilled; }
    bool IsPlaying() const { return !mKilled && mPlaying; }
    bool IsComplete() const { return mComplete; }
    bool IsBackwards() const { return mBackwards; }
    bool HasStarted() const { return mStarted; }
    bool IsNested() const { return mParent != nullptr; }
    SequenceTween* Parent() const { return mParent; }
    TweenManager* Manager() const { return mManager; }
    // Seconds into the loops (the delay not counted).
    double Position() const { return mPosition; }
    // Duration × Loops; infinity for endless loops.
    double TotalDuration() const;
    int CompletedLoops() const;
    bool IsLate() const { return Update == UpdateType::Late || Update == UpdateType::LateUnscaled; }
    bool IsUnscaled() const { return Update == UpdateType::Unscaled || Update == UpdateType::LateUnscaled; }
    // True once Target was set to an object that no longer exists.
    bool TargetLost() const { return Target.IsDangling(); }

    // --- playback of a top-level tween (a tween inside a sequence follows its sequence)
    // One update: `delta` seconds of the tween's clock, before its TimeScale.
    void Advance(double delta);
    void Play();
    void Pause();
    void PlayForward();
    void PlayBackwards();
    // Back to the start values and playing forward (waiting the delay again if asked).
    void Restart(bool includeDelay = true);
    // Back to the start values, paused.
    void Rewind(bool includeDelay = true);
    // Straight to the end values (nothing for endless loops). Callbacks placed inside a
    // sequence fire only `withCallbacks`; the tween's own OnComplete fires in any case.
    void Complete(bool withCallbacks = false);
    // Jumps to `position` seconds (the delay is skipped), then pauses unless `andPlay`.
    // Callbacks placed inside a sequence do not fire on the way.
    void Goto(double position, bool andPlay = false);
    // Kills the tween (completing it first when asked); OnKill fires.
    void Kill(bool complete = false);
    // Kills it without any callback (its target is gone, or its manager).
    void KillSilently();

    // Makes the current value the end and `the given end` the start, shown at once.
    // Only value tweens support it; returns false otherwise.
    virtual bool From(bool relative);

protected:
    // Reads the start values (and works out the end values). Runs once, at startup.
    virtual void Startup() {}
    // Shows the tween `local` seconds into loop `loop` (0..Duration, yoyo already folded
    // in, so local grows from the start values towards the end values). `atEnd` tells a
    // zero-length tween which end it stands at; `forward` is the direction of travel in
    // local time; `withCallbacks` allows callbacks placed inside a sequence to fire.
    virtual void Render(double local, int loop, bool atEnd, bool forward, bool withCallbacks) = 0;
    // A Restart (or Incremental) loop wrapped around: forward means loop k ended and
    // loop k + 1 begins at its start; backward the reverse.
    virtual void OnLoopWrap(bool /*forward*/) {}
    // The tween was killed; sequences kill what they hold.
    virtual void OnKilled() {}
    // The outermost tween (this one unless it is inside a sequence).
    Tween& Root();

    // Values were read (startup, or From).
    bool mCaptured = false;

private:
    friend class SequenceTween;
    friend class TweenManager;

    struct Firing {
        bool Own;      // this tween's own callbacks
        bool Children; // callbacks placed inside a sequence
    };
    // Moves the position to `target` (clamped to the loops), shows it and fires the
    // callbacks. `forward` breaks the tie when the position does not move. Returns false
    // when a callback changed or killed the tween, or its target is gone.
    bool MoveTo(double target, bool forward, Firing firing);
    bool RenderLoop(int loop, double local, bool atEnd, bool forward, bool withCallbacks);
    int LoopOf(double position) const;
    // Remembers the control stamps of a tween and of its outermost sequence, to tell
    // whether a callback changed or killed either of them.
    struct Guard {
        explicit Guard(Tween& tween);
        bool Ok() const;
        Tween* Self;
        Tween* Outer;
        std::uint32_t SelfStamp;
        std::uint32_t OuterStamp;
    };
    // Runs a callback (when set); false when it changed or killed the guarded tweens.
    static bool Fire(const CallbackSlot& callback, const Guard& guard);
    void Touch() { ++mStamp; }
    bool Locked(const char* what) const;

    TweenManager* mManager = nullptr;
    SequenceTween* mParent = nullptr;
    double mPosition = 0.0;
    double mDelayElapsed = 0.0;
    bool mPlaying = true;
    bool mBackwards = false;
    bool mStarted = false;
    bool mComplete = false;
    bool mKilled = false;
    bool mZeroAtEnd = false;   // a zero-length tween shows its end values
    std::uint32_t mStamp = 0;  // changes with every control call, so updates notice them
};

} // namespace engine
