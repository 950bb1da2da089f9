/*
 * Suspends routines by writing what they wait for into the RoutineState shared by a whole chain of
 * nested routines. Whoever runs the routine reads that state and resumes its Leaf. State must be
 * set before the first wait; a nested routine receives it from its parent.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    // A nested routine hands control straight back to its parent; only the outermost one, having
    // no continuation, marks the state done.
    if (p.Continuation) return p.Continuation;
    if (p.State) p.State->Done = true;
    return std::noop_coroutine();
}

namespace detail {
void ArmWait(RoutineState& s, WaitKind kind, double seconds, std::coroutine_handle<> leaf) {
    s.Kind = kind;
    s.Leaf = leaf;
    s.Predicate = nullptr;
    // Armed in frame 10, a WaitSeconds of 0 has MinFrame 11, while EndOfFrame has 10 and may
    // resume in the same frame.
    s.MinFrame = kind == WaitKind::EndOfFrame ? Time::FrameCount() : Time::FrameCount() + 1;
    switch (kind) {
    case WaitKind::ScaledTime: s.Until = Time::TimePrecise() + seconds; break;
    case WaitKind::UnscaledTime: s.Until = Time::UnscaledTimePrecise() + seconds; break;
    case WaitKind::RealTime: s.Until = Time::RealtimeSinceStartupPrecise() + seconds; break;
    default: s.Until = 0.0; break;
    }
}
} // namespace detail

void NextFrame::await_suspend(Routine::Handle h) const {
    detail::ArmWait(*h.promise().State, detail::WaitKind::NextFrame, 0.0, h);
}
void EndOfFrame::await_suspend(Routine::Handle h) const {
    detail::ArmWait(*h.promise().State, detail::WaitKind::EndOfFrame, 0.0, h);
}
void WaitSeconds::await_suspend(Routine::Handle h) const {
    detail::ArmWait(*h.promise().State, detail::WaitKind::ScaledTime, Seconds, h);
}
void WaitUnscaledSeconds::await_suspend(Routine::Handle h) const {
    detail::ArmWait(*h.promise().State, detail::WaitKind::UnscaledTime, Seconds, h);
}
void WaitRealtime::await_suspend(Routine::Handle h) const {
    detail::ArmWait(*h.promise().State, detail::WaitKind::RealTime, Seconds, h);
}
void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& s = *h.promise().State;
    detail::ArmWait(s, detail::WaitKind::Until, 0.0, h);
    // Set after ArmWait, which clears the predicate.
    s.Predicate = Predicate;
}
void WaitWhile::await_suspend(Routine::Handle h) const {
    auto& s = *h.promise().State;
    detail::ArmWait(s, detail::WaitKind::While, 0.0, h);
    s.Predicate = Predicate;
}

} // namespace engine
