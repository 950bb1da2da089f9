#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

// An on / off switch: a click flips IsOn (while active, enabled and interactable) and
// raises OnValueChanged with the new value. Graphic, when set, is shown only while on:
// it is enabled and disabled (its object stays active) by SetIsOn and when the toggle
// is enabled. A toggle starts on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<engine::Graphic> Graphic;
    Event<bool> OnValueChanged;

    bool IsOn() const { return mIsOn; }
    // Sets the state; raises OnValueChanged when it changed and `notify` is true.
    void SetIsOn(bool on, bool notify = true);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void ShowGraphic();
    bool mIsOn = true;
};

} // namespace engine
