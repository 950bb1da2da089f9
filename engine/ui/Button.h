#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A push button: a click (press and release over it) raises OnClick while the button is
// active, enabled and interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> OnClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

} // namespace engine
