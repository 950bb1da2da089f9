/*
 * Runs a state machine over animation clips and poses transforms from it. A controller is first
 * bound: its names become indices into parameter, state and transition lists, so the update itself
 * needs no name lookups for them. Update then drives Step, which takes a transition, advances
 * normalised time, collects the events passed, applies one or two poses and fires the events last.
 * Public calls bind on demand where they need the controller's data, so parameters can be set
 * before the first update. Transforms are resolved separately from binding, so a changed hierarchy
 * does not reset the state.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// A long frame at a high speed may pass many cycles; events of at most this many
// cycles fire in one update (the most recent ones), so a runaway speed cannot stall the frame.
constexpr long long MaxEventCyclesPerUpdate = 256;

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Trigger: return "Trigger";
    case AnimatorParameterType::Bool: return "Bool";
    case AnimatorParameterType::Float: return "Float";
    }
    return "?";
}

// Maps a condition to the parameter type it can read, so BindTransition can reject a mismatch
// before CanTake ever looks at the slot.
AnimatorParameterType TypeTested(AnimatorConditionKind kind) {
    switch (kind) {
    case AnimatorConditionKind::Trigger: return AnimatorParameterType::Trigger;
    case AnimatorConditionKind::BoolEquals: return AnimatorParameterType::Bool;
    case AnimatorConditionKind::FloatGreater:
    case AnimatorConditionKind::FloatLess: return AnimatorParameterType::Float;
    }
    return AnimatorParameterType::Trigger;
}

// Floor rounds down for negative times too, so playing backwards wraps properly: -0.25 gives 0.75.
double Fraction(double t) { return t - std::floor(t); }

// CurrentStateName returns a reference, so the empty result needs storage that outlives the call.
const std::string& EmptyString() {
    static const std::string empty;
    return empty;
}

} // namespace

std::string Animator::Who() const { return "Animator on \"" + GetGameObject().Name() + "\""; }

// The set insert succeeds only the first time a key is seen. Parameter errors use the bare name as
// key, so one name gives one line whichever call failed; tracks and states use prefixed keys to
// stay apart from them. Bind empties the set, so a new controller reports afresh.
void Animator::ReportOnce(const std::string& key, const std::string& message) const {
    if (mReported.insert(key).second) Log::Error(Who() + ": " + message);
}

// --- binding -----------------------------------------------------------------------------

void Animator::EnsureBound() {
    // Only the pointer is compared: another controller object triggers a rebind, while a change
    // inside the bound one goes unnoticed.
    if (Controller != mBound) Bind();
}

// Rebuilds everything derived from the controller. The order matters: parameters come first
// because states and transitions look them up, and the state list gets its full size before
// transitions are appended to its entries. Broken entries are logged and left out, and the rest
// still works.
void Animator::Bind() {
    mBound = Controller;
    mParameterIndex.clear();
    mParameters.clear();
    mStates.clear();
    mAnyStateTransitions.clear();
    mTracksResolved = false;
    mCurrent = -1;
    mTime = 0.0;
    mPrevious = -1;
    // The pending names point into the clips of the controller being replaced, so they must not
    // outlive the switch.
    mPendingEvents.clear();
    mReported.clear();
    if (!mBound) return;
    const AnimatorController& c = *mBound;
    const std::string where = "controller \"" + c.Name + "\"";

    for (const AnimatorParameter& p : c.Parameters) {
        if (mParameterIndex.count(p.Name)) {
            Log::Error(Who() + ": " + where + " declares parameter \"" + p.Name + "\" twice; the first one counts");
            continue;
        }
        mParameterIndex.emplace(p.Name, static_cast<int>(mParameters.size()));
        // A trigger starts unset even when its DefaultBool is true.
        mParameters.push_back({p.Type, p.Type == AnimatorParameterType::Bool && p.DefaultBool, p.DefaultFloat});
    }

    mStates.resize(c.States.size());
    for (std::size_t i = 0; i < c.States.size(); ++i) {
        const AnimatorState& s = c.States[i];
        BoundState& b = mStates[i];
        b.Source = &s;
        // On a bad name SpeedParameter stays -1, and the state plays without that factor.
        if (!s.SpeedParameter.empty()) {
            auto it = mParameterIndex.find(s.SpeedParameter);
            if (it == mParameterIndex.end() || mParameters[it->second].Type != AnimatorParameterType::Float)
                Log::Error(Who() + ": state \"" + s.Name + "\" of " + where + " takes its speed from \"" +
                           s.SpeedParameter + "\", which is not a float parameter");
            else
                b.SpeedParameter = it->second;
        }
    }

    for (const AnimatorTransition& t : c.Transitions) {
        BoundTransition bound;
        if (!BindTransition(t, bound)) continue;
        if (t.FromAnyState) {
            // Appending keeps the controller's order, which decides which transition wins when
            // several could be taken.
            mAnyStateTransitions.push_back(std::move(bound));
        } else {
            const int from = c.FindState(t.From);
            if (from < 0) {
                Log::Error(Who() + ": " + where + " has a transition from unknown state \"" + t.From + "\"");
                continue;
            }
            mStates[static_cast<std::size_t>(from)].Transitions.push_back(std::move(bound));
        }
    }

    mCurrent = c.DefaultStateIndex();
    if (mCurrent < 0 && !mStates.empty()) {
        Log::Error(Who() + ": " + where + " has no state \"" + c.DefaultState + "\" to start in; starting in \"" +
                   c.States.front().Name + "\"");
        mCurrent = 0;
    }
}

// Translates one transition into indices and returns false if it cannot work. The caller then
// discards `out`, which may be half filled.
bool Animator::BindTransition(const AnimatorTransition& t, BoundTransition& out) {
    const AnimatorController& c = *mBound;
    const std::string what = "transition " + (t.FromAnyState ? std::string("from any state") : "\"" + t.From + "\"") +
                             " to \"" + t.To + "\" of controller \"" + c.Name + "\"";
    out.To = c.FindState(t.To);
    if (out.To < 0) {
        Log::Error(Who() + ": " + what + " leads to an unknown state");
        return false;
    }
    // CanTake would accept such a transition on every update, so it is refused here.
    if (t.Conditions.empty() && !t.HasExitTime) {
        Log::Error(Who() + ": " + what + " has neither a condition nor an exit time");
        return false;
    }
    for (const AnimatorCondition& cond : t.Conditions) {
        auto it = mParameterIndex.find(cond.Parameter);
        if (it == mParameterIndex.end()) {
            Log::Error(Who() + ": " + what + " tests unknown parameter \"" + cond.Parameter + "\"");
            return false;
        }
        const AnimatorParameterType have = mParameters[static_cast<std::size_t>(it->second)].Type;
        if (have != TypeTested(cond.Kind)) {
            Log::Error(Who() + ": " + what + " tests \"" + cond.Parameter + "\" as a " + TypeName(TypeTested(cond.Kind)) +
                       ", but it is a " + TypeName(have));
            return false;
        }
        out.Conditions.push_back({cond.Kind, it->second, cond.BoolValue, cond.Threshold});
    }
    out.HasExitTime = t.HasExitTime;
    out.ExitTime = t.ExitTime;
    out.Duration = std::max(0.0f, t.Duration);
    out.CanTransitionToSelf = t.CanTransitionToSelf;
    return true;
}

// Finds one transform per track for each state. The map holds pointers to the Targets lists inside
// mStates, which stay valid because mStates is not resized during the loop.
void Animator::ResolveTracks() {
    mTracksResolved = true;
    // States that share a clip share the lookups.
    std::unordered_map<const AnimationClip*, const std::vector<Ref<Transform>>*> done;
    for (BoundState& s : mStates) {
        s.Targets.clear();
        const AnimationClip* clip = s.Source->Clip.get();
        if (!clip) continue;
        if (auto it = done.find(clip); it != done.end()) {
            s.Targets = *it->second;
            continue;
        }
        s.Targets.reserve(clip->Tracks.size());
        for (const AnimationTrack& track : clip->Tracks) {
            Transform* target = track.Path.empty() ? &GetTransform() : GetTransform().Find(track.Path);
            if (!target)
                ReportOnce("track:" + clip->Name + ":" + track.Path,
                    "clip \"" + clip->Name + "\" animates \"" + track.Path + "\", which is not below this object");
            // A missing target is stored as well, because ApplyPose pairs tracks and targets by
            // index; skipping it would shift all later tracks onto the wrong transforms.
            s.Targets.emplace_back(target);
        }
        done.emplace(clip, &s.Targets);
    }
}

// The current state, time and parameters are kept; only the lookup of transforms is repeated.
void Animator::Rebind() { mTracksResolved = false; }

void Animator::Prepare() {
    EnsureBound();
    if (!mTracksResolved) ResolveTracks();
    // Room for one cycle of every clip's events.
    std::size_t events = 0;
    for (const BoundState& s : mStates)
        if (s.Source->Clip) events += s.Source->Clip->Events.size();
    // FireEvents swaps these two lists, so both need the room. A frame that passes several cycles
    // may still make them grow.
    mPendingEvents.reserve(events);
    mFiring.reserve(events);
}

void Animator::Prepare(Scene& scene) {
    for (Animator* animator : scene.FindObjectsOfType<Animator>(true)) animator->Prepare();
}

// --- parameters --------------------------------------------------------------------------

Animator::ParameterSlot* Animator::FindSlot(std::string_view name, AnimatorParameterType type, const char* operation) {
    EnsureBound();
    if (!mBound) {
        ReportOnce(std::string(name), std::string(operation) + "(\"" + std::string(name) + "\") without a controller");
        return nullptr;
    }
    auto it = mParameterIndex.find(name);
    if (it == mParameterIndex.end()) {
        ReportOnce(std::string(name), "unknown parameter \"" + std::string(name) + "\"");
        return nullptr;
    }
    ParameterSlot& slot = mParameters[static_cast<std::size_t>(it->second)];
    if (slot.Type != type) {
        ReportOnce(std::string(name),
            std::string(operation) + "(\"" + std::string(name) + "\"): the parameter is a " + TypeName(slot.Type));
        return nullptr;
    }
    return &slot;
}

void Animator::SetTrigger(std::string_view name) {
    if (ParameterSlot* p = FindSlot(name, AnimatorParameterType::Trigger, "SetTrigger")) p->Bool = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (ParameterSlot* p = FindSlot(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->Bool = false;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (ParameterSlot* p = FindSlot(name, AnimatorParameterType::Bool, "SetBool")) p->Bool = value;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (ParameterSlot* p = FindSlot(name, AnimatorParameterType::Float, "SetFloat")) p->Float = value;
}

bool Animator::GetBool(std::string_view name) const {
    auto* self = const_cast<Animator*>(this); // binding is a cache; the values read are the same
    self->EnsureBound();
    auto it = mParameterIndex.find(name);
    // Triggers are let through here as well as bools. FindSlot accepts a single type and would
    // report a trigger as an error, so it is called only once the lookup has failed.
    if (it != mParameterIndex.end() && mParameters[static_cast<std::size_t>(it->second)].Type != AnimatorParameterType::Float)
        return mParameters[static_cast<std::size_t>(it->second)].Bool;
    self->FindSlot(name, AnimatorParameterType::Bool, "GetBool"); // reports what is wrong
    return false;
}

float Animator::GetFloat(std::string_view name) const {
    auto* self = const_cast<Animator*>(this);
    if (const ParameterSlot* p = self->FindSlot(name, AnimatorParameterType::Float, "GetFloat")) return p->Float;
    return 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
    const_cast<Animator*>(this)->EnsureBound();
    return mParameterIndex.find(name) != mParameterIndex.end();
}

// --- state -------------------------------------------------------------------------------

const std::string& Animator::CurrentStateName() const {
    const_cast<Animator*>(this)->EnsureBound();
    return mCurrent >= 0 ? mStates[static_cast<std::size_t>(mCurrent)].Source->Name : EmptyString();
}

float Animator::NormalizedTime() const {
    const_cast<Animator*>(this)->EnsureBound();
    return static_cast<float>(mTime);
}

bool Animator::IsInTransition() const { return mPrevious >= 0; }

void Animator::Play(const std::string& stateName, float normalizedTime) {
    EnsureBound();
    const int index = mBound ? mBound->FindState(stateName) : -1;
    if (index < 0) {
        ReportOnce("state:" + stateName, "Play(\"" + stateName + "\"): unknown state");
        return;
    }
    mCurrent = index;
    // The time is taken as given, without clamping: 1.5 in a looping state means halfway through
    // the second cycle. Played forward, an event exactly at this point still fires in the next
    // step.
    mTime = normalizedTime;
    mPrevious = -1;
}

Subscription Animator::BindEvent(const std::string& eventName, std::function<void()> callback) {
    // The event object is created on first use and the name is not checked against the clips, so a
    // misspelt name gives no error and simply never fires.
    auto& slot = mEventBindings[eventName];
    if (!slot) slot = std::make_unique<Event<>>();
    return slot->Subscribe(std::move(callback));
}

// --- the update --------------------------------------------------------------------------

void Animator::Update() {
    EnsureBound();
    if (mCurrent < 0) return;
    if (!mTracksResolved) ResolveTracks();
    Step(UseUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

// Transitions come first, so a state entered now already advances by this frame's time. Events are
// fired last because handlers then see the new pose, and because a handler may destroy this
// animator, after which no member may be touched.
void Animator::Step(float deltaTime) {
    EvaluateTransitions();

    const double from = mTime;
    mTime = Advance(mCurrent, mTime, deltaTime);
    // Only the current state yields events; a state being faded out still moves but stays silent.
    CollectEvents(mCurrent, from, mTime);

    if (mPrevious >= 0) {
        mPreviousTime = Advance(mPrevious, mPreviousTime, deltaTime);
        // The fade follows the animator's Speed but not the state speeds. The absolute value lets
        // it finish during backward play, and at Speed 0 it stands still.
        mFadeElapsed += deltaTime * std::abs(Speed);
        if (mFadeElapsed >= mFadeDuration) mPrevious = -1;
    }

    if (mPrevious >= 0) {
        // The old pose is written in full, then the new one is blended over it: 0.05 seconds into
        // a 0.2 second fade the weight is 0.25. Transforms that the new clip does not animate keep
        // the old state's pose. The duration is above zero here, since Take starts a fade only
        // then.
        ApplyPose(mPrevious, mPreviousTime, 1.0f);
        ApplyPose(mCurrent, mTime, mFadeElapsed / mFadeDuration);
    } else {
        ApplyPose(mCurrent, mTime, 1.0f);
    }
    FireEvents();
}

// Multiplies the factors, so a state speed of 2, a Speed of 0.5 and a parameter of 3 give 3. A
// negative product plays the state backwards.
double Animator::StateSpeed(int state) const {
    const BoundState& s = mStates[static_cast<std::size_t>(state)];
    double speed = static_cast<double>(s.Source->Speed) * Speed;
    if (s.SpeedParameter >= 0) speed *= mParameters[static_cast<std::size_t>(s.SpeedParameter)].Float;
    return speed;
}

bool Animator::StateLoops(int state) const {
    const AnimationClip* clip = mStates[static_cast<std::size_t>(state)].Source->Clip.get();
    return clip && clip->Loop && clip->Length > 0.0f;
}

// Converts seconds to cycles: 0.1 seconds at speed 1.5 in a 2 second clip adds 0.075. A state
// without a clip counts as one second long, so exit times work there too.
double Animator::Advance(int state, double time, float deltaTime) const {
    const AnimationClip* clip = mStates[static_cast<std::size_t>(state)].Source->Clip.get();
    const double length = clip ? clip->Length : 1.0;
    const double step = deltaTime * StateSpeed(state);
    // A clip without length has no rate, so any movement jumps straight to the end, or to the
    // start when going backwards. An exit time of up to 1 is thus reached after one forward step.
    if (length <= 0.0) return step == 0.0 ? time : (step > 0.0 ? std::max(time, 1.0) : std::min(time, 0.0));
    return time + step / length;
}

// Queues the names of the events passed between two normalised times, in playing order. The start
// counts and the end does not, so adjoining steps neither miss a point nor fire it twice.
void Animator::CollectEvents(int state, double from, double to) {
    if (from == to) return;
    const AnimationClip* clip = mStates[static_cast<std::size_t>(state)].Source->Clip.get();
    if (!clip || clip->Events.empty()) return;
    const auto& events = clip->Events;
    const bool forward = to > from;

    if (!StateLoops(state)) {
        // One pass: the point at the very end (or start, playing backwards) counts when reached.
        const double a = std::clamp(from, 0.0, 1.0), b = std::clamp(to, 0.0, 1.0);
        for (std::size_t n = 0; n < events.size(); ++n) {
            const AnimationEvent& e = events[forward ? n : events.size() - 1 - n];
            const double p = e.NormalizedTime;
            // The end point needs its own test because time is clamped. From 0.9 to 1.2, a is 0.9
            // and b is 1, so an event at 1.0 fires; in the next step a is already 1 and it stays
            // quiet.
            const bool hit = forward ? (a <= p && (p < b || (p >= 1.0 && b >= 1.0 && a < 1.0)))
                                     : ((b < p && p <= a) || (p <= 0.0 && b <= 0.0 && a > 0.0));
            if (hit) mPendingEvents.push_back(&e.Name);
        }
        return;
    }

    // Looping: point p of cycle k sits at k + p. Forward it fires when from <= k + p < to,
    // backwards when to < k + p <= from, so each point fires exactly once per cycle.
    const long long lo = static_cast<long long>(std::floor(std::min(from, to))) - 1;
    // The range begins one cycle early because an event at 1.0 of cycle k sits at k + 1. Going
    // from 2.0 to 2.3, lo is 1, and 1 + 1.0 = 2.0 is hit.
    const long long hi = static_cast<long long>(std::floor(std::max(from, to)));
    long long first = lo, last = hi;
    if (last - first > MaxEventCyclesPerUpdate) {
        if (forward)
            first = last - MaxEventCyclesPerUpdate;
        else
            last = first + MaxEventCyclesPerUpdate;
    }
    for (long long i = 0; i <= last - first; ++i) {
        const long long k = forward ? first + i : last - i;
        for (std::size_t n = 0; n < events.size(); ++n) {
            const AnimationEvent& e = events[forward ? n : events.size() - 1 - n];
            const double p = static_cast<double>(k) + e.NormalizedTime;
            if (forward ? (from <= p && p < to) : (to < p && p <= from)) mPendingEvents.push_back(&e.Name);
        }
    }
}

void Animator::ApplyPose(int state, double time, float weight) {
    const BoundState& s = mStates[static_cast<std::size_t>(state)];
    const AnimationClip* clip = s.Source->Clip.get();
    if (!clip || s.Targets.empty()) return;
    // Time 2.25 in a looping 2 second clip gives cycle 0.25, thus 0.5 seconds. Without looping,
    // 1.7 is clamped to 1 and the last pose holds.
    const double cycle = StateLoops(state) ? Fraction(time) : std::clamp(time, 0.0, 1.0);
    const float clipTime = static_cast<float>(cycle * clip->Length);
    // The Ref is checked each time, so a track whose transform was not found or has since been
    // destroyed is skipped.
    for (std::size_t i = 0; i < clip->Tracks.size() && i < s.Targets.size(); ++i)
        if (Transform* t = s.Targets[i].Get()) clip->Tracks[i].Apply(*t, clipTime, weight);
}

void Animator::FireEvents() {
    if (mPendingEvents.empty()) return;
    // Handlers may change this animator, its controller, or destroy it: the names go to
    // a list of their own (both lists keep their room between frames), the clips are
    // kept alive and the animator is watched.
    std::swap(mFiring, mPendingEvents);
    mPendingEvents.clear();
    const std::shared_ptr<const AnimatorController> keepClipsAlive = mBound;
    const Ref<Animator> self(this);
    // The loop goes by index because a handler may call Prepare, which can reallocate this list.
    for (std::size_t i = 0; i < mFiring.size(); ++i) {
        const std::string* name = mFiring[i];
        OnAnimationEvent.Raise(*name);
        if (!self) return;
        if (auto it = mEventBindings.find(*name); it != mEventBindings.end()) {
            // A handler may bind further events and make the map rehash. The Event itself is held
            // by unique_ptr and does not move, so this pointer stays good where the iterator might
            // not.
            Event<>* bound = it->second.get();
            bound->Raise();
            if (!self) return;
        }
    }
    mFiring.clear();
}

// --- transitions -------------------------------------------------------------------------

void Animator::EvaluateTransitions() {
    for (const BoundTransition& t : mAnyStateTransitions) {
        // Without this check a bool condition that stays true would restart the state on every
        // update. It covers any-state transitions only; a state's own transition to itself is
        // always allowed.
        if (t.To == mCurrent && !t.CanTransitionToSelf) continue;
        if (CanTake(t)) {
            Take(t);
            return;
        }
    }
    for (const BoundTransition& t : mStates[static_cast<std::size_t>(mCurrent)].Transitions) {
        if (CanTake(t)) {
            Take(t);
            return;
        }
    }
}

bool Animator::CanTake(const BoundTransition& t) const {
    if (t.HasExitTime) {
        // Time counts whole cycles, so an exit time of 2.5 waits for two and a half of them. The
        // second test matters for times below zero in backward play: -0.2 lies at 0.8 of its cycle
        // and reaches an exit time of 0.75.
        const bool reached = mTime >= t.ExitTime || (StateLoops(mCurrent) && t.ExitTime < 1.0f && Fraction(mTime) >= t.ExitTime);
        if (!reached) return false;
    }
    // All conditions must hold. The float tests are strict, so a value equal to the threshold
    // satisfies neither of them.
    for (const BoundCondition& c : t.Conditions) {
        const ParameterSlot& p = mParameters[static_cast<std::size_t>(c.Parameter)];
        switch (c.Kind) {
        case AnimatorConditionKind::Trigger:
            if (!p.Bool) return false;
            break;
        case AnimatorConditionKind::BoolEquals:
            if (p.Bool != c.BoolValue) return false;
            break;
        case AnimatorConditionKind::FloatGreater:
            if (!(p.Float > c.Threshold)) return false;
            break;
        case AnimatorConditionKind::FloatLess:
            if (!(p.Float < c.Threshold)) return false;
            break;
        }
    }
    return true;
}

void Animator::Take(const BoundTransition& t) {
    // Only the triggers this transition tests are used up; others stay set for a later update.
    for (const BoundCondition& c : t.Conditions)
        if (c.Kind == AnimatorConditionKind::Trigger) mParameters[static_cast<std::size_t>(c.Parameter)].Bool = false;
    if (t.Duration > 0.0f) {
        // There is room for one fading state, so a transition taken during a fade drops the older
        // state and fades from the current one.
        mPrevious = mCurrent;
        mPreviousTime = mTime;
        mFadeDuration = t.Duration;
        mFadeElapsed = 0.0f;
    } else {
        mPrevious = -1;
    }
    mCurrent = t.To;
    mTime = 0.0;
}

} // namespace engine
