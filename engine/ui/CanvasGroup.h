#pragma once
#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Fades and switches off input for a whole piece of UI at once. The values of a group
// apply to its own object and every descendant: alphas multiply down the hierarchy,
// and a piece is interactable (or blocks raycasts) only when every group above it
// says so. A group with IgnoreParentGroups starts the chain afresh.
// Disabled groups have no effect.
class CanvasGroup : public Component {
public:
    float Alpha = 1.0f;          // 0 invisible .. 1 opaque
    bool Interactable = true;    // controls below react to the pointer
    bool BlocksRaycasts = true;  // graphics below can be hit by pointer raycasts
    bool IgnoreParentGroups = false;

    // What the groups on `object` and above it add up to.
    struct State {
        float Alpha = 1.0f;
        bool Interactable = true;
        bool BlocksRaycasts = true;
    };
    static State EffectiveState(const GameObject& object);

    // The same, seen from this group's object (includes this group).
    State Effective() const;
    float EffectiveAlpha() const { return Effective().Alpha; }
    bool EffectiveInteractable() const { return Effective().Interactable; }
    bool EffectiveBlocksRaycasts() const { return Effective().BlocksRaycasts; }
};

} // namespace engine
