/*
 * Folds the enabled groups from an object up to its root into one state, computed anew on each
 * call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

CanvasGroup::State CanvasGroup::EffectiveState(const GameObject& object) {
    State state;
    for (const GameObject* go = &object; go; go = go->ParentObject()) {
        bool stop = false;
        // Walked in place: asked every frame by every selectable, so no list is made.
        for (const auto& component : go->Components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (!group || !group->Enabled()) continue;
            // Groups of 0.5 and 0.4 give 0.2; with no group, alpha stays 1.
            state.Alpha *= group->Alpha;
            state.Interactable = state.Interactable && group->Interactable;
            state.BlocksRaycasts = state.BlocksRaycasts && group->BlocksRaycasts;
            stop = stop || group->IgnoreParentGroups;
        }
        // Tested only after the object's whole component list, so its other groups count whatever
        // their order.
        if (stop) break;
    }
    return state;
}

CanvasGroup::State CanvasGroup::Effective() const { return EffectiveState(GetGameObject()); }

} // namespace engine
