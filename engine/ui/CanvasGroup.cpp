#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

CanvasGroup::State CanvasGroup::EffectiveState(const GameObject& object) {
    State state;
    for (const GameObject* go = &object; go; go = go->ParentObject()) {
        bool stop = false;
        for (const CanvasGroup* group : go->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            state.Alpha *= group->Alpha;
            state.Interactable = state.Interactable && group->Interactable;
            state.BlocksRaycasts = state.BlocksRaycasts && group->BlocksRaycasts;
            stop = stop || group->IgnoreParentGroups;
        }
        if (stop) break;
    }
    return state;
}

CanvasGroup::State CanvasGroup::Effective() const { return EffectiveState(GetGameObject()); }

} // namespace engine
