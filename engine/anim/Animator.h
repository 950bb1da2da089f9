#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

// Plays an AnimatorController on its object: keeps the parameter values, the current
// state and its normalised time, takes transitions, poses the object and its
// descendants and reports the clip's animation events.
//
// Each Update (active objects only), in this order: transitions are evaluated (any-state
// ones first, then the current state's, in controller order; at most one is taken per
// update); time advances by the frame's delta × state speed × the state's speed
// parameter × Speed; the pose is written to the animated transforms; then every event
// whose point was passed fires, once per cycle per point (a long frame that passes
// several cycles fires each of them, in order).
//
// A trigger stays set until a transition that tests it is taken, or ResetTrigger.
// An unknown parameter or state name is a data error: one error line per name, and
// the call does nothing. Parameters and state survive deactivation of the object.
class Animator : public Component {
public:
    // Shared by every animator of the same kind. Assigning another controller resets
    // the parameters to their defaults and enters the default state.
    std::shared_ptr<const AnimatorController> Controller;
    // Playback speed of everything (1 = normal, 0 = frozen).
    float Speed = 1.0f;
    // Play on unscaled time (keeps animating while the game is paused).
    bool UseUnscaledTime = false;

    // Every animation event, by name.
    Event<const std::string&> OnAnimationEvent;
    // Calls `callback` whenever the event `eventName` fires; keep the subscription as
    // long as the callback may run.
    [[nodiscard]] Subscription BindEvent(const std::string& eventName, std::function<void()> callback);

    // Parameters are found by name without building a string (no allocation per call).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    // Also reads whether a trigger is set.
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Empty without a controller.
    const std::string& CurrentStateName() const;
    // Normalised time of the current state: the integer part counts completed cycles,
    // the fraction is the position in the clip.
    float NormalizedTime() const;
    // A cross-fade from the previous state is under way.
    bool IsInTransition() const;
    // Jumps to a state at once (no cross-fade); the new pose is written at the next update.
    void Play(const std::string& stateName, float normalizedTime = 0.0f);
    // Finds the animated transforms again at the next update (after the hierarchy below
    // the object was rebuilt). Paths are otherwise resolved once.
    void Rebind();
    // Binds the controller and finds the animated transforms now instead of at the first
    // update, which then allocates nothing: for objects built while the game loads that
    // first play later (Prepare(Scene&) does it for every animator of a scene).
    void Prepare();
    static void Prepare(Scene& scene);

protected:
    void Update() override;

private:
    struct ParameterSlot {
        AnimatorParameterType Type = AnimatorParameterType::Trigger;
        bool Bool = false;
        float Float = 0.0f;
    };
    struct BoundCondition {
        AnimatorConditionKind Kind = AnimatorConditionKind::Trigger;
        int Parameter = -1;
        bool BoolValue = true;
        float Threshold = 0.0f;
    };
    struct BoundTransition {
        int To = -1;
        std::vector<BoundCondition> Conditions;
        bool HasExitTime = false;
        float ExitTime = 1.0f;
        float Duration = 0.0f;
        bool CanTransitionToSelf = false;
    };
    struct BoundState {
        const AnimatorState* Source = nullptr;
        int SpeedParameter = -1;
        std::vector<BoundTransition> Transitions;
        std::vector<Ref<Transform>> Targets; // one per track of the clip; empty when unresolved
    };

    void EnsureBound();
    void Bind();
    void ResolveTracks();
    bool BindTransition(const AnimatorTransition& source, BoundTransition& out);
    void Step(float deltaTime);
    void EvaluateTransitions();
    bool CanTake(const BoundTransition& t) const;
    void Take(const BoundTransition& t);
    double StateSpeed(int state) const;
    bool StateLoops(int state) const;
    double Advance(int state, double time, float deltaTime) const;
    void CollectEvents(int state, double from, double to);
    void ApplyPose(int state, double time, float weight);
    void FireEvents();

    ParameterSlot* FindSlot(std::string_view name, AnimatorParameterType type, const char* operation);
    // Logs `message` once for `key`.
    void ReportOnce(const std::string& key, const std::string& message) const;
    std::string Who() const;

    std::shared_ptr<const AnimatorController> mBound;
    // Looked up by string_view as well as by string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> mParameterIndex;
    std::vector<ParameterSlot> mParameters;
    std::vector<BoundState> mStates;
    std::vector<BoundTransition> mAnyStateTransitions;
    bool mTracksResolved = false;

    int mCurrent = -1;
    double mTime = 0.0; // normalised, counts cycles
    int mPrevious = -1; // state being faded out, -1 when not fading
    double mPreviousTime = 0.0;
    float mFadeDuration = 0.0f;
    float mFadeElapsed = 0.0f;

    std::vector<const std::string*> mPendingEvents; // names live in the bound controller's clips

    std::vector<const std::string*> mFiring; // the names FireEvents is firing, kept between frames
    std::unordered_map<std::string, std::unique_ptr<Event<>>> mEventBindings;
    mutable std::unordered_set<std::string> mReported;
};

} // namespace engine
