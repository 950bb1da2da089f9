#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Float };

// A named input of the state machine, set by game code through the Animator.
struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Trigger;
    bool DefaultBool = false;
    float DefaultFloat = 0.0f;
};

enum class AnimatorConditionKind {
    Trigger,      // the trigger is set (the transition consumes it)
    BoolEquals,   // the bool equals BoolValue
    FloatGreater, // the float is greater than Threshold
    FloatLess,    // the float is less than Threshold
};

struct AnimatorCondition {
    AnimatorConditionKind Kind = AnimatorConditionKind::Trigger;
    std::string Parameter;
    bool BoolValue = true;
    float Threshold = 0.0f;
};

// A way out of a state (or out of any state). It fires when all its conditions hold
// and, with an exit time, once the state's normalised time has reached ExitTime
// (in a looping state an exit time below 1 is reached again in every cycle).
// A transition needs at least one condition or an exit time.
struct AnimatorTransition {
    bool FromAnyState = false;
    std::string From; // state name; unused when FromAnyState
    std::string To;
    std::vector<AnimatorCondition> Conditions;
    bool HasExitTime = false;
    float ExitTime = 1.0f;
    // Cross-fade in seconds; 0 snaps to the new pose.
    float Duration = 0.0f;
    // Only for any-state transitions: may it restart the state that is playing?
    bool CanTransitionToSelf = false;

    // Chained set-up: controller.AddTransition("Idle", "Run").WhenTrigger("Run").CrossFade(0.1f);
    AnimatorTransition& WhenTrigger(std::string parameter);
    AnimatorTransition& WhenBool(std::string parameter, bool value);
    AnimatorTransition& WhenGreater(std::string parameter, float threshold);
    AnimatorTransition& WhenLess(std::string parameter, float threshold);
    AnimatorTransition& AtExitTime(float normalizedTime);
    AnimatorTransition& CrossFade(float seconds);
};

// One state of the machine: a clip played at a speed. When SpeedParameter names a
// float parameter, the speed is multiplied by it ("FireRate" on the throwing hand).
// A state without a clip just lets time pass (as if its clip lasted one second).
struct AnimatorState {
    std::string Name;
    std::shared_ptr<const AnimationClip> Clip;
    float Speed = 1.0f;
    std::string SpeedParameter;
};

// The state machine of an animated object: plain data, shared by every Animator that
// plays it. Build it completely before handing it to an animator; animators read it
// once when they take it up.
class AnimatorController {
public:
    std::string Name;
    std::vector<AnimatorParameter> Parameters;
    std::vector<AnimatorState> States;
    std::vector<AnimatorTransition> Transitions; // evaluated any-state first, then in this order
    std::string DefaultState;                    // empty: the first state

    AnimatorController& AddTrigger(std::string name);
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddFloat(std::string name, float defaultValue = 0.0f);
    // The returned references are valid until the next state or transition is added.
    AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
    AnimatorTransition& AddTransition(std::string from, std::string to);
    AnimatorTransition& AddAnyStateTransition(std::string to);

    // -1 when there is none by that name.
    int FindParameter(const std::string& name) const;
    int FindState(const std::string& name) const;
    // Index of the state entered first (-1 without states or with an unknown DefaultState).
    int DefaultStateIndex() const;
};

} // namespace engine
