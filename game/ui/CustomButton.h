#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace engine {
class Image;
class RectTransform;
class UIText;
} // namespace engine

namespace game {

class UIManager;

// The game's push button: the engine button plus a press feedback (the button shrinks
// by 0.1 on every axis while pressed and snaps back on release), click handlers that an
// Initialize replaces rather than adds to, and press and release handlers.
//
// While the button's own interactable flag is false it ignores press, release and click
// entirely (a button made non-interactable while held therefore stays at its pressed
// scale until it is pressed and released again while interactable). IsInteractable()
// reads that own flag only; enclosing canvas groups are not consulted. The press scale
// is the object's Transform local scale, which the UI applies around the pivot.
//
// The press feedback needs a UI manager (given to Initialize) and DontPlayAnimation off.
// The button plays no sound itself; handlers that want the click sound play it.
class CustomButton : public engine::Button {
public:
    using ClickHandler = std::function<void()>;
    using PointerHandler = std::function<void(engine::PointerEventData&)>;

    bool DontPlayAnimation = false;

    // Shows the object when `active` (hides it otherwise), stores the UI manager, makes
    // `onClick` the click handler and takes the resting scale from the local scale
    // ((1, 1, 1) when its x is below 0.1, for a button that starts shrunk to nothing).
    virtual void Initialize(game::UIManager* uiManager, ClickHandler onClick, bool active);
    // The first Initialize, then DontPlayAnimation = noAnimation.
    virtual void Initialize(game::UIManager* uiManager, ClickHandler onClick, bool noAnimation, bool active);
    // Like the first, with the three pointer handlers; the plain click handler is left
    // as it was.
    virtual void Initialize(game::UIManager* uiManager, PointerHandler onClickWithData, PointerHandler onPointerDown,
        PointerHandler onPointerUp, bool active);

    // Sets the interactable flag, then tints the target graphic with the normal colour
    // (true) or the disabled colour (false) of the colour block.
    virtual void SetInteraction(bool interaction);
    // Sets the interactable flag only.
    virtual void SetInteractionWithoutColor(bool interaction);

    bool IsInteractable() const override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    // Pieces of the button, looked up on first use and kept: the label and image on the
    // button's own object, the first label and image below it (its descendants, not the
    // object itself), and its rectangle. nullptr when there is none.
    engine::UIText* Text();
    engine::UIText* ChildText();
    engine::Image* Image();
    engine::Image* ChildImage();
    engine::RectTransform* RectTransform();

    // The resting local scale the press feedback returns to.
    const glm::vec3& StartScale() const { return mStartScale; }

protected:
    game::UIManager* UIManager() const { return mUIManager.Get(); }
    void SetUIManager(game::UIManager* uiManager);

private:
    void SetActiveAndStartScale(game::UIManager* uiManager, bool active);
    bool PlaysAnimation() const;

    engine::Ref<engine::UIText> mText;
    engine::Ref<engine::UIText> mChildText;
    engine::Ref<engine::Image> mImage;
    engine::Ref<engine::Image> mChildImage;
    engine::Ref<engine::RectTransform> mRectTransform;
    engine::Ref<game::UIManager> mUIManager;
    ClickHandler mOnClick;
    PointerHandler mOnClickWithData;
    PointerHandler mOnPointerDown;
    PointerHandler mOnPointerUp;
    glm::vec3 mStartScale{1.0f};
};

} // namespace game
