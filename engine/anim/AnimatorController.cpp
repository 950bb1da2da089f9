/*
 * Fills in the plain data of a state machine and answers name lookups on it. The Add methods
 * append to the controller's vectors; those for states and transitions return the new element, so
 * the caller finishes it in place before adding another. The transition methods return the same
 * transition, so calls chain. States and transitions refer to each other by name only and nothing
 * is checked here, so they may be added in either order. The Find methods turn a name into a
 * vector index.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

AnimatorTransition& AnimatorTransition::WhenTrigger(std::string parameter) {
    // Conditions accumulate, so chaining two When calls makes a transition that needs both.
    Conditions.push_back({AnimatorConditionKind::Trigger, std::move(parameter)});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenBool(std::string parameter, bool value) {
    Conditions.push_back({AnimatorConditionKind::BoolEquals, std::move(parameter), value});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenGreater(std::string parameter, float threshold) {
    // The `true` only fills BoolValue, so that the threshold lands in the fourth member.
    Conditions.push_back({AnimatorConditionKind::FloatGreater, std::move(parameter), true, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenLess(std::string parameter, float threshold) {
    Conditions.push_back({AnimatorConditionKind::FloatLess, std::move(parameter), true, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::AtExitTime(float normalizedTime) {
    // Unlike the When calls, a second call replaces the first exit time.
    HasExitTime = true;
    ExitTime = normalizedTime;
    return *this;
}

AnimatorTransition& AnimatorTransition::CrossFade(float seconds) {
    Duration = seconds;
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    Parameters.push_back({std::move(name), AnimatorParameterType::Trigger});
    return *this;
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    Parameters.push_back({std::move(name), AnimatorParameterType::Bool, defaultValue});
    return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
    Parameters.push_back({std::move(name), AnimatorParameterType::Float, false, defaultValue});
    return *this;
}

AnimatorState& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
    AnimatorState& s = States.emplace_back();
    s.Name = std::move(name);
    s.Clip = std::move(clip);
    s.Speed = speed;
    return s;
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    AnimatorTransition& t = Transitions.emplace_back();
    t.From = std::move(from);
    t.To = std::move(to);
    return t;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) {
    AnimatorTransition& t = Transitions.emplace_back();
    t.FromAnyState = true;
    t.To = std::move(to);
    return t;
}

int AnimatorController::FindParameter(const std::string& name) const {
    // With duplicate names the first one added wins; later ones cannot be reached by name.
    for (std::size_t i = 0; i < Parameters.size(); ++i)
        if (Parameters[i].Name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(const std::string& name) const {
    for (std::size_t i = 0; i < States.size(); ++i)
        if (States[i].Name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::DefaultStateIndex() const {
    if (States.empty()) return -1;
    // A DefaultState that names no state gives -1 rather than falling back to the first. With
    // states Idle and Run, "Run" gives 1.
    return DefaultState.empty() ? 0 : FindState(DefaultState);
}

} // namespace engine
