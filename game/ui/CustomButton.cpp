/*
 * Passes each press, release and click through one gate, the interactable flag, then to the engine
 * button, then to the stored handlers. All the Initialize forms go through SetActiveAndStartScale,
 * which captures the resting scale afresh; press and release then set scales derived from it.
 * Initialise a button only while it is at rest, since a call during an animated press would record
 * the shrunken scale as the resting one.
 */
#include "game/ui/CustomButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/ui/ControlLookups.h"
#include "game/ui/UIManager.h"

namespace game {

using ControlLookups::Cached;
using ControlLookups::FindBelow;

void CustomButton::SetUIManager(game::UIManager* uiManager) { mUIManager.Reset(uiManager); }

void CustomButton::SetActiveAndStartScale(game::UIManager* uiManager, bool active) {
    GetGameObject().SetActive(active);
    mUIManager.Reset(uiManager);
    const glm::vec3 scale = GetTransform().LocalScale();
    // Only x decides. Had a start of 0 been kept, a press would set -0.1 on every axis and the
    // release would shrink the button back to nothing.
    mStartScale = scale.x < 0.1f ? glm::vec3(1.0f) : scale;
}

void CustomButton::Initialize(game::UIManager* uiManager, ClickHandler onClick, bool active) {
    SetActiveAndStartScale(uiManager, active);
    // Pointer handlers from an earlier Initialize stay in place, so a click can run both kinds.
    mOnClick = std::move(onClick);
}

void CustomButton::Initialize(game::UIManager* uiManager, ClickHandler onClick, bool noAnimation, bool active) {
    Initialize(uiManager, std::move(onClick), active);
    DontPlayAnimation = noAnimation;
}

void CustomButton::Initialize(game::UIManager* uiManager, PointerHandler onClickWithData, PointerHandler onPointerDown,
    PointerHandler onPointerUp, bool active) {
    SetActiveAndStartScale(uiManager, active);
    mOnClickWithData = std::move(onClickWithData);
    mOnPointerDown = std::move(onPointerDown);
    mOnPointerUp = std::move(onPointerUp);
}

void CustomButton::SetInteraction(bool interaction) {
    SetInteractionWithoutColor(interaction);
    if (engine::Graphic* target = GetTargetGraphic())
        target->TintColor = interaction ? Colors.NormalColor : Colors.DisabledColor;
}

void CustomButton::SetInteractionWithoutColor(bool interaction) { Interactable = interaction; }

bool CustomButton::IsInteractable() const { return Interactable; }

bool CustomButton::PlaysAnimation() const { return !DontPlayAnimation && mUIManager.Get() != nullptr; }

void CustomButton::OnPointerDown(engine::PointerEventData& eventData) {
    if (!IsInteractable()) return;
    // A resting (1, 1, 1) becomes (0.9, 0.9, 0.9). Starting from the stored scale keeps a second
    // press without a release from shrinking it further.
    if (PlaysAnimation()) GetTransform().SetLocalScale(mStartScale - glm::vec3(0.1f));
    engine::Button::OnPointerDown(eventData);
    if (mOnPointerDown) mOnPointerDown(eventData);
}

void CustomButton::OnPointerUp(engine::PointerEventData& eventData) {
    if (!IsInteractable()) return;
    engine::Button::OnPointerUp(eventData);
    // Restored before the handler runs, so a handler that animates the scale starts from rest.
    if (PlaysAnimation()) GetTransform().SetLocalScale(mStartScale);
    if (mOnPointerUp) mOnPointerUp(eventData);
}

void CustomButton::OnPointerClick(engine::PointerEventData& eventData) {
    if (!IsInteractable()) return;
    engine::Button::OnPointerClick(eventData);
    // Copies: a handler may initialise the button again and replace itself.
    if (PointerHandler withData = mOnClickWithData) withData(eventData);
    // Read after the data handler has returned, so a plain handler installed by that one already
    // runs for this click.
    if (ClickHandler onClick = mOnClick) onClick();
}

engine::UIText* CustomButton::Text() {
    // A miss is not remembered: the slot stays empty and the next call searches again.
    return Cached(mText, [this] { return GetComponent<engine::UIText>(); });
}

engine::UIText* CustomButton::ChildText() {
    return Cached(mChildText, [this] { return FindBelow<engine::UIText>(GetGameObject()); });
}

engine::Image* CustomButton::Image() {
    return Cached(mImage, [this] { return GetComponent<engine::Image>(); });
}

engine::Image* CustomButton::ChildImage() {
    return Cached(mChildImage, [this] { return FindBelow<engine::Image>(GetGameObject()); });
}

engine::RectTransform* CustomButton::RectTransform() {
    return Cached(mRectTransform, [this] { return GetComponent<engine::RectTransform>(); });
}

} // namespace game
