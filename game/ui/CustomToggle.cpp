/*
 * Lets a click through only while the toggle is interactable, hands it to the engine toggle, then
 * runs the stored handlers, the one with pointer data first. Each Initialize fills only its own
 * handler slot, so after calls to both forms a click runs both handlers. The label and image
 * accessors keep what they find, while OffBackground searches anew on each call.
 */
#include "game/ui/CustomToggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIText.h"
#include "game/ui/ControlLookups.h"
#include "game/ui/UIManager.h"

namespace game {

using ControlLookups::Cached;
using ControlLookups::FindBelow;

void CustomToggle::SetUIManager(game::UIManager* uiManager) { mUIManager.Reset(uiManager); }

void CustomToggle::Initialize(game::UIManager* uiManager, SelectHandler onSelect, bool active) {
    GetGameObject().SetActive(active);
    mUIManager.Reset(uiManager);
    mOnSelect = std::move(onSelect);
}

void CustomToggle::Initialize(game::UIManager* uiManager, SelectWithDataHandler onSelectWithData, bool active) {
    GetGameObject().SetActive(active);
    mOnSelectWithData = std::move(onSelectWithData);
    mUIManager.Reset(uiManager);
}

void CustomToggle::SetInteraction(bool interaction) { Interactable = interaction; }

void CustomToggle::OnPointerClick(engine::PointerEventData& eventData) {
    if (!IsInteractable()) return;
    engine::Toggle::OnPointerClick(eventData);
    // The local copy keeps the running function alive if the handler calls Initialize and replaces
    // itself.
    if (SelectWithDataHandler withData = mOnSelectWithData) withData(eventData);
    if (SelectHandler onSelect = mOnSelect) onSelect();
}

engine::UIText* CustomToggle::Text() {
    return Cached(mText, [this] { return GetComponent<engine::UIText>(); });
}

engine::UIText* CustomToggle::ChildText() {
    return Cached(mChildText, [this] { return FindBelow<engine::UIText>(GetGameObject()); });
}

engine::Image* CustomToggle::Image() {
    return Cached(mImage, [this] { return GetComponent<engine::Image>(); });
}

engine::Image* CustomToggle::ChildImage() {
    return Cached(mChildImage, [this] { return FindBelow<engine::Image>(GetGameObject()); });
}

engine::Image* CustomToggle::OffBackground() const { return GetComponentInChildren<engine::Image>(true); }

void CustomToggle::ShowWhileOff(engine::Image* background) const {
    // The state is read once, so the caller has to repeat this after each change of the toggle.
    if (background) background->SetEnabled(!IsOn());
}

} // namespace game
