#pragma once
#include <functional>

#include "engine/tween/BasicTweenHandle.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class SequenceTween;

// A handle to a sequence: a timeline of tweens and callbacks played as one tween
// (see SequenceTween for how it plays, BasicTweenHandle for the controls).
//
//   auto pop = engine::Tweens::Sequence();
//   pop.Append(engine::Tweens::Scale(t, 1.25f, 0.1f))
//      .Append(engine::Tweens::Scale(t, 0.75f, 0.2f))
//      .Append(engine::Tweens::Scale(t, 1.0f, 0.1f))
//      .AppendCallback([] { ... });
//
// Build it in one go, before it first runs; times are seconds from the start of the
// sequence. A tween can be in one sequence only.
class SequenceHandle final : public BasicTweenHandle<SequenceHandle> {
public:
    using BasicTweenHandle<SequenceHandle>::BasicTweenHandle;

    // At the end of the timeline.
    SequenceHandle Append(const TweenHandle& tween);
    // At the start time of the last thing appended, joined or inserted.
    SequenceHandle Join(const TweenHandle& tween);
    SequenceHandle Insert(float time, const TweenHandle& tween);
    SequenceHandle AppendInterval(float seconds);
    // Moves everything placed so far later by `seconds`.
    SequenceHandle PrependInterval(float seconds);
    SequenceHandle AppendCallback(TweenCallback callback);
    SequenceHandle InsertCallback(float time, TweenCallback callback);

    // Length of one pass of the timeline, in seconds.
    float Length() const;

    // A sequence can go wherever a tween can (into another sequence, for one).
    operator TweenHandle() const { return TweenHandle(mTween); }

private:
    std::shared_ptr<SequenceTween> Sequence() const;
};

} // namespace engine
