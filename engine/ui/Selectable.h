#pragma once
#include <vector>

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
// began on it is held and over it, highlighted while a pointer hovers it, disabled while
// not interactable) and the colour transition of the state on TargetGraphic.
//
// A press dragged off the control shows the normal colour until it comes back over it.
// Pointers count by their id: the control stays pressed (hovered) until the last one that
// pressed (entered) it lets go (leaves), and a pointer that presses again without having
// let go (its release went elsewhere) still needs one release. The colour is set at once when the control is enabled and back to
// the normal colour when it is disabled; otherwise it eases over Colors.FadeDuration
// seconds of unscaled time (at once when that is 0) in Update. A control that overrides
// Update calls Selectable::Update.
//
// The pointer handlers track the state whether or not the control is interactable (the
// state shows Disabled meanwhile); controls that derive from this one call them from
// their own overrides.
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
    // The graphic the colours go to, or null (none on the object, or the one set is gone).
    Graphic* GetTargetGraphic();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    bool IsPressed() const { return !mPressedBy.empty(); }
    bool IsHovered() const { return !mHoveredBy.empty(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override; // follows changes of the interactable state; runs the fade
    // Applies the colour of the current state; instant skips the fade.
    void ApplyState(bool instant);

private:
    glm::vec4 ColorOf(SelectionState state) const;

    std::vector<int> mPressedBy; // pointer ids
    std::vector<int> mHoveredBy;
    SelectionState mShown = SelectionState::Normal;
    bool mHasShown = false;
    bool mFading = false;
    float mFadeElapsed = 0.0f;
    glm::vec4 mFadeFrom{1.0f};
    glm::vec4 mFadeTo{1.0f};
};

} // namespace engine
