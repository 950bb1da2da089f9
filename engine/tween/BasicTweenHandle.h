#pragma once
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Object;
class Tween;

// What TweenHandle and SequenceHandle share: a small, copyable reference to a tween
// owned by a TweenManager, with a fluent set of settings and controls:
//
//   engine::Tweens::Scale(transform, 1.2f, 0.15f).SetEase(engine::Ease::InOutCubic).SetLoops(2, engine::LoopType::Yoyo);
//
// A handle never keeps a tween running and is always safe to use: once the tween is
// killed (by Kill, by finishing with auto-kill, because its target was destroyed, or
// because its scene went away) IsActive() reads false, queries read false or 0 and
// every setter and control does nothing. Settings are best made before the tween
// first runs (the frame it was created in). A tween put in a sequence follows the
// sequence: its play controls, loops, delay, update type, time scale and auto-kill are
// then ignored with a warning.
template <class Self>
class BasicTweenHandle {
public:
    BasicTweenHandle() = default;
    explicit BasicTweenHandle(std::weak_ptr<Tween> tween) : mTween(std::move(tween)) {}

    // --- state
    bool IsActive() const;       // the tween exists and has not been killed
    bool IsPlaying() const;      // active, not paused, not finished (waiting a delay counts)
    bool IsComplete() const;     // stands at its end
    bool IsBackwards() const;    // set to play backwards
    float Elapsed() const;       // seconds into the loops, without the delay
    float Duration() const;      // seconds of one loop
    int CompletedLoops() const;
    float TimeScale() const;     // the tween's own time scale (0 when inactive)
    // Forgets the tween (it keeps running).
    void Reset() { mTween.reset(); }
    // The tween itself, or empty once it is killed (for engine modules).
    std::shared_ptr<Tween> Lock() const;

    // --- settings
    Self SetEase(Ease ease);
    Self SetDelay(float seconds);                                  // >= 0
    Self SetLoops(int loops, LoopType type = LoopType::Restart);   // -1 (any negative): endless
    Self SetUpdate(UpdateType type);
    Self SetTimeScale(float scale);                                // >= 0; may be tweened itself
    Self SetAutoKill(bool autoKill);                               // false keeps a finished tween for replay
    // Ties the tween to an object: killed by Kill(object), and silently when it is destroyed.
    Self SetTarget(Object& target);
    // End values are offsets from the start values (set before the tween starts).
    Self SetRelative(bool relative = true);
    // Turns the tween round: it starts from the value it was given (or current + given
    // when `relative`; SetRelative has no say here) and goes to the current one. The start
    // value is shown at once.
    Self From(bool relative = false);

    // --- callbacks (one of each kind; setting one replaces the previous)
    Self OnStart(TweenCallback callback);        // once, when it first starts after its delay
    Self OnUpdate(TweenCallback callback);       // every update that shows a new value
    Self OnStepComplete(TweenCallback callback); // each loop's end, playing forward
    Self OnComplete(TweenCallback callback);     // reaching the end forward
    Self OnKill(TweenCallback callback);         // killed (not when its target died)
    Self OnRewind(TweenCallback callback);       // back at the start (backwards or Rewind)

    // --- playback
    Self Play();                                          // resumes in its current direction
    Self Pause();
    Self PlayForward();
    Self PlayBackwards();                                 // from where it stands back to the start
    Self Restart(bool includeDelay = true);
    Self Rewind(bool includeDelay = true);                // to the start values, paused
    Self Complete(bool withCallbacks = false);            // to the end values (not for endless loops)
    Self Goto(float seconds, bool andPlay = false);       // seconds into the loops
    void Kill(bool complete = false);

    friend bool operator==(const BasicTweenHandle& a, const BasicTweenHandle& b) {
        return !a.mTween.owner_before(b.mTween) && !b.mTween.owner_before(a.mTween);
    }

protected:
    Self Me() const { return static_cast<const Self&>(*this); }
    std::weak_ptr<Tween> mTween;
};

} // namespace engine
