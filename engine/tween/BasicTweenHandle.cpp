/*
 * Forwards the calls made on a tween handle to the Tween behind it, for the two handle types that
 * share this template. Methods take a temporary strong reference through Lock(), so on a handle
 * whose tween is gone or killed, changes do nothing and queries answer false or zero. Setters and
 * playback controls return Me() either way, so a chain of calls carries on; Kill returns nothing
 * and ends it. Settings that belong to a sequence pass through Nested(), which refuses them for a
 * tween inside one.
 */
#include "engine/tween/BasicTweenHandle.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

namespace {
// Settings that belong to the sequence once a tween is inside one.
bool Nested(const Tween& t, const char* what) {
    if (!t.IsNested()) return false;
    Log::Warning(std::string("A tween inside a sequence follows its sequence; ") + what + " ignored");
    return true;
}

// NaN and infinity fail the test as negatives do: -2, NaN and infinity all give 0, while 0.5 stays
// 0.5.
float NonNegative(float v) { return (std::isfinite(v) && v > 0.0f) ? v : 0.0f; }
} // namespace

template <class Self>
std::shared_ptr<Tween> BasicTweenHandle<Self>::Lock() const {
    std::shared_ptr<Tween> t = mTween.lock();
    // A killed tween may still be held elsewhere, and lock() alone would hand it out. Treating it
    // as gone keeps handles from changing it; a live one is kept in existence by the returned
    // pointer while the caller uses it.
    if (t && t->IsKilled()) return nullptr;
    return t;
}

template <class Self>
bool BasicTweenHandle<Self>::IsActive() const {
    return Lock() != nullptr;
}

template <class Self>
bool BasicTweenHandle<Self>::IsPlaying() const {
    const auto t = Lock();
    return t && t->IsPlaying();
}

template <class Self>
bool BasicTweenHandle<Self>::IsComplete() const {
    const auto t = Lock();
    // Also false for a tween that completed and was then killed, so this cannot tell how a tween
    // that is gone ended.
    return t && t->IsComplete();
}

template <class Self>
bool BasicTweenHandle<Self>::IsBackwards() const {
    const auto t = Lock();
    return t && t->IsBackwards();
}

template <class Self>
float BasicTweenHandle<Self>::Elapsed() const {
    const auto t = Lock();
    return t ? static_cast<float>(t->Position()) : 0.0f;
}

template <class Self>
float BasicTweenHandle<Self>::Duration() const {
    const auto t = Lock();
    return t ? static_cast<float>(t->Duration) : 0.0f;
}

template <class Self>
int BasicTweenHandle<Self>::CompletedLoops() const {
    const auto t = Lock();
    return t ? t->CompletedLoops() : 0;
}

template <class Self>
float BasicTweenHandle<Self>::TimeScale() const {
    const auto t = Lock();
    return t ? t->TimeScale : 0.0f;
}

template <class Self>
Self BasicTweenHandle<Self>::SetEase(Ease ease) {
    // There is no Nested() check here: a tween inside a sequence keeps an ease of its own.
    if (const auto t = Lock()) t->EaseType = ease;
    return Me();
}

template <class Self>
Self BasicTweenHandle<Self>::SetDelay(float seconds) {
    if (const auto t = Lock(); t && !Nested(*t, "SetDelay")) t->Delay = NonNegative(seconds);
    return Me();
}

template <class Self>
Self BasicTweenHandle<Self>::SetLoops(int loops, LoopType type) {
    if (const auto t = Lock(); t && !Nested(*t, "SetLoops")) {
        // Every negative count is stored as -1, and 0 becomes 1: -5 gives -1, 0 gives 1, 3 stays
        // 3.
        t->Loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        t->Loop = type;
    }
    return Me();
}

template <class Self>
Self BasicTweenHandle<Self>::SetUpdate(UpdateType type) {
    if (const auto t = Lock(); t && !Nested(*t, "SetUpdate")) t->Update = type;
    return Me();
}

template <class Self>
Self BasicTweenHandle<Self>::SetTimeScale(float scale) {
    if (const auto t = Lock(); t && !Nested(*t, "SetTimeScale")) t->TimeScale = NonNegative(scale);
    return Me();
}

template <class Self>
Self BasicTweenHandle<Self>::SetAutoKill(bool autoKill) {
    if (const auto t = Lock(); t && !Nested(*t, "SetAutoKill")) t->AutoKill = autoKill;
    return Me();
}

template <class Self>
Self BasicTweenHandle<Self>::SetTarget(Object& target) {
    if (const auto t = Lock()) t->Target.Reset(&target);
    return Me();
}

template <class Self>
Self BasicTweenHandle<Self>::SetRelative(bool relative) {
    if (const auto t = Lock()) {
        // The value is still stored after this warning, unlike in From, which leaves a started
        // tween alone.
        if (t->HasStarted()) Log::Warning("SetRelative on a tween that has started; it applies to its next start only");
        t->Relative = relative;
    }
    return Me();
}

template <class Self>
Self BasicTweenHandle<Self>::From(bool relative) {
    if (const auto t = Lock()) {
        // The started test comes first so that t->From, which makes the change and reports whether
        // it could, never runs on a started tween.
        if (t->HasStarted())
            Log::Warning("From on a tween that has started; ignored");
        else if (!t->From(relative))
            Log::Warning("From is for tweens of a single value; ignored");
    }
    return Me();
}

// Name serves twice, as the method defined here and as the Tween member it fills, so the two must
// be spelled alike. Assigning replaces the callback set before; with no live tween the new one is
// dropped.
#define SKYPORT_TWEEN_CALLBACK(Name)                                          \
    template <class Self>                                                     \
    Self BasicTweenHandle<Self>::Name(TweenCallback callback) {       \
        if (const auto t = Lock()) t->Name = Tween::MakeCallback(std::move(callback)); \
        return Me();                                                          \
    }
SKYPORT_TWEEN_CALLBACK(OnStart)
SKYPORT_TWEEN_CALLBACK(OnUpdate)
SKYPORT_TWEEN_CALLBACK(OnStepComplete)
SKYPORT_TWEEN_CALLBACK(OnComplete)
SKYPORT_TWEEN_CALLBACK(OnKill)
SKYPORT_TWEEN_CALLBACK(OnRewind)
#undef SKYPORT_TWEEN_CALLBACK

template <class Self>
Self BasicTweenHandle<Self>::Play() {
    if (const auto t = Lock()) t->Play();
    return Me();
}

template <class Self>
Self BasicTweenHandle<Self>::Pause() {
    if (const auto t = Lock()) t->Pause();
    return Me();
}

template <class Self>
Self BasicTweenHandle<Self>::PlayForward() {
    if (const auto t = Lock()) t->PlayForward();
    return Me();
}

template <class Self>
Self BasicTweenHandle<Self>::PlayBackwards() {
    if (const auto t = Lock()) t->PlayBackwards();
    return Me();
}

template <class Self>
Self BasicTweenHandle<Self>::Restart(bool includeDelay) {
    if (const auto t = Lock()) t->Restart(includeDelay);
    return Me();
}

template <class Self>
Self BasicTweenHandle<Self>::Rewind(bool includeDelay) {
    if (const auto t = Lock()) t->Rewind(includeDelay);
    return Me();
}

template <class Self>
Self BasicTweenHandle<Self>::Complete(bool withCallbacks) {
    if (const auto t = Lock()) t->Complete(withCallbacks);
    return Me();
}

template <class Self>
Self BasicTweenHandle<Self>::Goto(float seconds, bool andPlay) {
    if (const auto t = Lock()) t->Goto(seconds, andPlay);
    return Me();
}

template <class Self>
void BasicTweenHandle<Self>::Kill(bool complete) {
    if (const auto t = Lock()) t->Kill(complete);
}

// The method bodies are in this .cpp, so other files can link only to the instantiations made
// here. Another handle type needs its own line, and its full definition included above, since Self
// is returned by value.
template class BasicTweenHandle<TweenHandle>;
template class BasicTweenHandle<SequenceHandle>;

} // namespace engine
