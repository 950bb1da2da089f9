/*
 * Keeps an on/off state and makes the linked graphic's enabled flag follow it whenever the state
 * is set or the component is enabled.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on, bool notify) {
    const bool changed = on != mIsOn;
    mIsOn = on;
    // Comes before the event, so listeners find the graphic already switched.
    ShowGraphic();
    if (changed && notify) OnValueChanged.Raise(mIsOn);
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!mIsOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (engine::Graphic* g = Graphic.Get()) g->SetEnabled(mIsOn);
}

} // namespace engine
