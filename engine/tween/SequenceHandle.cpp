/*
 * Passes the building calls of a handle on to the sequence behind it. Each call locks the sequence
 * for its own duration and does nothing when there is none. The building methods return a copy of
 * the handle for chaining, so the bool results of SequenceTween are dropped and a refused step is
 * not reported to the caller.
 */
#include "engine/tween/SequenceHandle.h"

#include "engine/core/Log.h"
#include "engine/tween/SequenceTween.h"

namespace engine {

std::shared_ptr<SequenceTween> SequenceHandle::Sequence() const {
    // The cast also gives null for a tween that is not a sequence, which the methods treat like a
    // killed one.
    return std::dynamic_pointer_cast<SequenceTween>(Lock());
}

SequenceHandle SequenceHandle::Append(const TweenHandle& tween) {
    // A killed tween locks to null, which the sequence refuses with an error line.
    if (const auto s = Sequence()) s->Append(tween.Lock());
    return *this;
}

SequenceHandle SequenceHandle::Join(const TweenHandle& tween) {
    if (const auto s = Sequence()) s->Join(tween.Lock());
    return *this;
}

SequenceHandle SequenceHandle::Insert(float time, const TweenHandle& tween) {
    if (const auto s = Sequence()) s->Insert(time, tween.Lock());
    return *this;
}

SequenceHandle SequenceHandle::AppendInterval(float seconds) {
    if (const auto s = Sequence()) s->AppendInterval(seconds);
    return *this;
}

SequenceHandle SequenceHandle::PrependInterval(float seconds) {
    if (const auto s = Sequence()) s->PrependInterval(seconds);
    return *this;
}

SequenceHandle SequenceHandle::AppendCallback(TweenCallback callback) {
    if (const auto s = Sequence()) s->AppendCallback(std::move(callback));
    return *this;
}

SequenceHandle SequenceHandle::InsertCallback(float time, TweenCallback callback) {
    if (const auto s = Sequence()) s->InsertCallback(time, std::move(callback));
    return *this;
}

float SequenceHandle::Length() const {
    const auto s = Sequence();
    return s ? static_cast<float>(s->Length()) : 0.0f;
}

} // namespace engine
