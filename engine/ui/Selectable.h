#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Graphic;

// The colours of a control's states, multiplied onto its target graphic's colour (as its
// TintColor), each eased in over FadeDuration seconds of unscaled time.
struct ColorBlock {
    glm::vec4 NormalColor{1.0f};
    glm::vec4 HighlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float ColorMultiplier = 1.0f;
    float FadeDuration = 0.1f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// The base of UI controls: the interactable flag, the state (pressed while a press that
// began on it is held and over it, highlighted while the mouse hovers it, disabled while
// not interactable) and the colour transition of the state on TargetGraphic.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool Interactable = true;
    ColorBlock Colors;
    Ref<Graphic> TargetGraphic; // empty: the Graphic on this object, found when first needed

    // Own flag, and every canvas group above allows interaction.
    virtual bool IsInteractable() const;
    SelectionState CurrentState() const;
    Graphic* GetTargetGraphic();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    bool IsPressed() const { return mPressed; }
    bool IsHovered() const { return mHovered; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override; // follows changes of the interactable state
    // Applies the colour of the current state; instant skips the fade.
    void ApplyState(bool instant);

private:
    bool mPressed = false;
    bool mHovered = false;
    SelectionState mShown = SelectionState::Normal;
    bool mHasShown = false;
};

} // namespace engine
