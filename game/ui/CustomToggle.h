#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace engine {
class Image;
class UIText;
} // namespace engine

namespace game {

class UIManager;

// The game's on / off switch: the engine toggle with click handlers that an Initialize
// replaces rather than adds to. A click flips the toggle first, so the handlers read the
// new state; while the toggle is not interactable a click does nothing at all.
class CustomToggle : public engine::Toggle {
public:
    using SelectHandler = std::function<void()>;
    using SelectWithDataHandler = std::function<void(engine::PointerEventData&)>;

    // Shows the object when `active` (hides it otherwise), stores the UI manager and
    // makes `onSelect` the click handler.
    virtual void Initialize(game::UIManager* uiManager, SelectHandler onSelect, bool active);
    // The same with a handler that receives the click's pointer data.
    virtual void Initialize(game::UIManager* uiManager, SelectWithDataHandler onSelectWithData, bool active);
    // Sets the interactable flag.
    virtual void SetInteraction(bool interaction);

    void OnPointerClick(engine::PointerEventData& eventData) override;

    // Pieces of the toggle, looked up on first use and kept: the label and image on the
    // toggle's own object, the first label and image below it. nullptr when none.
    engine::UIText* Text();
    engine::UIText* ChildText();
    engine::Image* Image();
    engine::Image* ChildImage();

    // The toggle's background: the first image on the toggle or below it, which shows the
    // crossed-out look while the toggle is off (null when there is none).
    engine::Image* OffBackground() const;
    // Enables `background` exactly while the toggle is off.
    void ShowWhileOff(engine::Image* background) const;

protected:
    game::UIManager* UIManager() const { return mUIManager.Get(); }
    void SetUIManager(game::UIManager* uiManager);

private:
    engine::Ref<engine::UIText> mText;
    engine::Ref<engine::UIText> mChildText;
    engine::Ref<engine::Image> mImage;
    engine::Ref<engine::Image> mChildImage;
    engine::Ref<game::UIManager> mUIManager;
    SelectHandler mOnSelect;
    SelectWithDataHandler mOnSelectWithData;
};

} // namespace game
