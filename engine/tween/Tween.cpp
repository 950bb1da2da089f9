/*
 * Moves one tween through time. Advance turns a frame's delta into a new position, using up the
 * delay first, and the jumping controls pick a position directly; both go through MoveTo, which
 * starts the tween, walks the loop boundaries, renders and fires callbacks. Since callbacks and
 * setters may kill or change the tween, a Guard taken beforehand is checked after each such step,
 * and the work stops when it no longer holds. A nested tween refuses the public controls and is
 * moved by its sequence.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/SequenceTween.h"
#include "engine/core/RecycledAllocator.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
// Positions this close to the end count as the end, so that sums of frame deltas that
// fall a hair short (0.1 + 0.2 ...) still finish on the frame they should.
constexpr double kEndSnap = 1e-6;
// At most this many loop boundaries are walked in one update; a longer jump (an endless
// loop of a tiny duration, a far Goto) skips the loops before the last ones.
constexpr int kMaxWraps = 64;
} // namespace

Tween::CallbackSlot Tween::MakeCallback(Callback callback) {
    // An empty function becomes a null slot, which Fire skips.
    if (!callback) return nullptr;
    return std::allocate_shared<const Callback>(RecycledAllocator<Callback>{}, std::move(callback));
}

// Outer is the outermost sequence, or the tween itself when it is not nested. OuterStamp reads
// Outer, so Outer must be declared before it in the class.
Tween::Guard::Guard(Tween& tween)
    : Self(&tween), Outer(&tween.Root()), SelfStamp(tween.mStamp), OuterStamp(Outer->mStamp) {}

bool Tween::Guard::Ok() const {
    // A child's callback may change the sequence it plays in, so the outermost tween is checked
    // too.
    return !Self->mKilled && Self->mStamp == SelfStamp && !Outer->mKilled && Outer->mStamp == OuterStamp;
}

bool Tween::Fire(const CallbackSlot& callback, const Guard& guard) {
    if (callback) {
        const CallbackSlot keep = callback; // the callback may replace itself
        (*keep)();
    }
    return guard.Ok();
}

Tween& Tween::Root() {
    Tween* t = this;
    while (t->mParent) t = t->mParent;
    return *t;
}

double Tween::TotalDuration() const {
    if (Loops < 0) return std::numeric_limits<double>::infinity();
    return Duration * Loops;
}

int Tween::CompletedLoops() const {
    // The position of a zero-length tween stays 0, so mZeroAtEnd says whether its loops are done.
    if (Duration <= 0.0) return (mZeroAtEnd && Loops > 0) ? Loops : 0;
    if (Loops >= 0 && mPosition >= TotalDuration()) return Loops;
    return LoopOf(mPosition);
}

int Tween::LoopOf(double position) const {
    if (Duration <= 0.0) return 0;
    // The very end belongs to the last loop: with a Duration of 1 and 3 loops, position 1.0 is in
    // loop 1, but 3.0 is in loop 2, not 3.
    if (Loops >= 0 && position >= TotalDuration()) return std::max(Loops - 1, 0);
    const double k = std::floor(position / Duration);
    // Clamped before the cast, since converting an out-of-range double to int is undefined. Half
    // the int range leaves room for adding kMaxWraps in MoveTo.
    return static_cast<int>(std::clamp(k, 0.0, static_cast<double>(std::numeric_limits<int>::max() / 2)));
}

bool Tween::Locked(const char* what) const {
    if (!mParent) return false;
    Log::Warning(std::string("A tween inside a sequence follows its sequence; ") + what + " ignored");
    return true;
}

bool Tween::From(bool /*relative*/) { return false; }

bool Tween::RenderLoop(int loop, double local, bool atEnd, bool forward, bool withCallbacks) {
    // Odd loops run mirrored: with a Duration of 1, local 0.25 in loop 1 is shown as 0.75, and its
    // end shows the start values.
    if (Loop == LoopType::Yoyo && loop % 2 == 1) {
        local = Duration - local;
        atEnd = !atEnd;
        forward = !forward;
    }
    const Guard guard(*this);
    Render(std::clamp(local, 0.0, std::max(Duration, 0.0)), loop, atEnd, forward, withCallbacks);
    return guard.Ok();
}

// Brings the tween to `target`, in seconds over all loops without the delay. `forwardHint` gives
// the direction when the position does not change. firing.Own covers this tween's callbacks, and
// firing.Children is passed to Render for those inside it. False means that the tween was killed
// or that something it called changed it, so callers must check before going on.
bool Tween::MoveTo(double target, bool forwardHint, Firing firing) {
    if (mKilled) return false;
    if (TargetLost()) {
        KillSilently();
        return false;
    }
    const Guard guard(*this);
    const bool finite = Loops >= 0;
    const double total = TotalDuration();
    if (!(target > 0.0)) target = 0.0; // also catches NaN
    if (finite && target >= total - kEndSnap) target = total;
    const double prev = mPosition;
    const bool wasAtEnd = mZeroAtEnd;
    const bool forward = target > prev || (target == prev && forwardHint);

    if (!mStarted) {
        // Both flags are set before Startup and OnStart run, so a call back into MoveTo from there
        // does not start the tween again.
        mStarted = true;
        if (!mCaptured) {
            mCaptured = true;
            Startup();
            if (!guard.Ok()) return false;
        }
        if (firing.Own && !Fire(OnStart, guard)) return false;
    }

    if (Duration <= 0.0) {
        // No length: forward shows the end of the last loop, backward the start.
        const int last = finite ? std::max(Loops - 1, 0) : 0;
        mZeroAtEnd = forward;
        if (!RenderLoop(forward ? last : 0, 0.0, forward, forward, firing.Children)) return false;
    } else {
        const double d = Duration;
        int from = LoopOf(prev);
        const int to = LoopOf(target);
        // Each boundary crossed is shown. From 0.8 to 2.3 with a Duration of 1, loops 0 and 1 are
        // rendered at their ends with OnStepComplete after each, then loop 2 is rendered at 0.3.
        if (target >= prev) {
            from = std::max(from, to - kMaxWraps);
            for (int k = from; k < to; ++k) {
                if (!RenderLoop(k, d, true, true, firing.Children)) return false;
                // Set before the callback, so that it sees the tween standing on the boundary.
                mPosition = (k + 1) * d;
                if (firing.Own && !Fire(OnStepComplete, guard)) return false;
                // Yoyo turns round at the boundary and goes on from the values shown, so nothing
                // is reset.
                if (Loop != LoopType::Yoyo) OnLoopWrap(true);
            }
        } else {
            from = std::min(from, to + kMaxWraps);
            for (int k = from; k > to; --k) {
                if (!RenderLoop(k, 0.0, false, false, firing.Children)) return false;
                mPosition = k * d;
                if (Loop != LoopType::Yoyo) OnLoopWrap(false);
            }
        }
        // At the total end LoopOf gives the last loop, so 3 loops of 1 s at target 3 render loop 2
        // at local 1, its end.
        if (!RenderLoop(to, target - to * d, false, forward, firing.Children)) return false;
    }
    mPosition = target;

    if (firing.Own && !Fire(OnUpdate, guard)) return false;

    const bool atEnd = finite && (Duration <= 0.0 ? mZeroAtEnd : target >= total);
    if (atEnd) {
        // mComplete lets the end callbacks fire once per arrival. The walk above stops before the
        // last loop, so that loop's OnStepComplete is fired here.
        if (!mComplete) {
            mComplete = true;
            if (!mParent) mPlaying = false;
            if (firing.Own && !Fire(OnStepComplete, guard)) return false;
            if (firing.Own && !Fire(OnComplete, guard)) return false;
            // A nested tween is kept, as its sequence may still play it backwards or loop.
            if (!mParent && AutoKill) {
                Kill(false);
                return false;
            }
        }
        return true;
    }
    mComplete = false;
    const bool atStart = Duration <= 0.0 ? !mZeroAtEnd : target <= 0.0;
    const bool moved = Duration <= 0.0 ? wasAtEnd != mZeroAtEnd : prev != target;
    // Only playing backwards into the start counts here; Rewind clears mBackwards and fires
    // OnRewind itself.
    if (atStart && moved && !forward && !mParent && mBackwards) {
        mPlaying = false;
        if (firing.Own && !Fire(OnRewind, guard)) return false;
    }
    return true;
}

void Tween::Advance(double delta) {
    if (mKilled || !mPlaying || mParent) return;
    if (TargetLost()) {
        KillSilently();
        return;
    }
    double dt = delta * static_cast<double>(TimeScale);
    // A negative or NaN step counts as no time.
    if (!(dt > 0.0)) dt = 0.0;
    if (mBackwards) {
        MoveTo(mPosition - dt, false, {true, true});
        return;
    }
    if (mDelayElapsed < Delay) {
        mDelayElapsed += dt;
        if (mDelayElapsed < Delay - kEndSnap) return;
        // Time beyond the delay goes into the tween: with a Delay of 0.5, 0.4 elapsed and a step
        // of 0.25, it starts about 0.15 in.
        dt = std::max(0.0, mDelayElapsed - Delay);
        mDelayElapsed = Delay;
    }
    if (mStarted && dt == 0.0 && Duration > 0.0) return; // frozen clock: nothing moves
    MoveTo(mPosition + dt, true, {true, true});
}

void Tween::Play() {
    if (mKilled || Locked("Play")) return;
    Touch();
    const bool atStart = !mStarted || (Duration <= 0.0 ? !mZeroAtEnd : mPosition <= 0.0);
    // Nothing is left to play in the current direction, so a finished tween needs Restart or
    // PlayBackwards.
    if (mBackwards ? atStart : mComplete) return;
    mPlaying = true;
}

void Tween::Pause() {
    if (mKilled || Locked("Pause")) return;
    Touch();
    mPlaying = false;
}

void Tween::PlayForward() {
    if (mKilled || Locked("PlayForward")) return;
    Touch();
    mBackwards = false;
    if (!mComplete) mPlaying = true;
}

void Tween::PlayBackwards() {
    if (mKilled || Locked("PlayBackwards")) return;
    Touch();
    mBackwards = true;
    const bool atStart = !mStarted || (Duration <= 0.0 ? !mZeroAtEnd : mPosition <= 0.0);
    mPlaying = !atStart;
}

void Tween::Restart(bool includeDelay) {
    if (mKilled || Locked("Restart")) return;
    Touch();
    mBackwards = false;
    mDelayElapsed = includeDelay ? 0.0 : Delay;
    // MoveTo also returns false when a setter merely changed the tween; only a kill ends the
    // restart.
    if (mStarted && !MoveTo(0.0, false, {false, false}) && mKilled) return;
    mComplete = false;
    mPlaying = true;
}

void Tween::Rewind(bool includeDelay) {
    if (mKilled || Locked("Rewind")) return;
    Touch();
    mBackwards = false;
    mDelayElapsed = includeDelay ? 0.0 : Delay;
    // Read before MoveTo resets the position; a tween already at its start does not fire OnRewind.
    const bool moved = mStarted && (Duration <= 0.0 ? mZeroAtEnd : mPosition > 0.0);
    if (mStarted && !MoveTo(0.0, false, {false, false}) && mKilled) return;
    mComplete = false;
    mPlaying = false;
    if (moved) Fire(OnRewind, Guard(*this));
}

void Tween::Complete(bool withCallbacks) {
    if (mKilled || Locked("Complete") || Loops < 0) return;
    Touch();
    mBackwards = false;
    mDelayElapsed = Delay;
    // The tween's own callbacks fire either way; `withCallbacks` decides only about those inside
    // it.
    MoveTo(TotalDuration(), true, {true, withCallbacks});
}

void Tween::Goto(double position, bool andPlay) {
    if (mKilled || Locked("Goto")) return;
    Touch();
    mDelayElapsed = Delay;
    // Set before the move, because arriving at the end clears mPlaying again.
    mPlaying = andPlay;
    MoveTo(position, !mBackwards, {true, false});
}

void Tween::Kill(bool complete) {
    if (mKilled || Locked("Kill")) return;
    if (complete && Loops >= 0) {
        Complete(false);
        if (mKilled) return; // AutoKill did it (and OnKill fired)
    }
    // Marked dead before any other code runs, so a Kill from inside OnKill returns at once. OnKill
    // fires last, after a sequence has killed its children.
    mKilled = true;
    mPlaying = false;
    Touch();
    if (mManager) mManager->NoteLeaving();
    OnKilled();
    Fire(OnKill, Guard(*this));
}

// Has no Locked check, since this is how a sequence kills its own children, and does not fire
// OnKill.
void Tween::KillSilently() {
    if (mKilled) return;
    mKilled = true;
    mPlaying = false;
    Touch();
    if (mManager) mManager->NoteLeaving();
    OnKilled();
}

} // namespace engine
