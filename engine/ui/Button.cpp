/*
 * Passes clicks on to OnClick, rechecking state that earlier handlers may have changed.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    OnClick.Raise();
}

} // namespace engine
