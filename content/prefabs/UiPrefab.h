#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "content/UiData.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Transform;
class Toggle;
class UIText;
} // namespace engine

namespace content {

// The pieces of one built screen, by their names in ui.json. Looking up a piece that
// is not there is a fault of the data: it is reported once in Missing (and the lookup
// gives null), so the builder can name every missing piece in one line.
class UiTree {
public:
    engine::GameObject* Root = nullptr;
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> Pieces;
    std::string Screen;  // the screen's name, for messages
    std::string Missing; // names looked up and not found, comma separated

    engine::GameObject* Object(std::string_view name);
    engine::RectTransform* Rect(std::string_view name);
    engine::UIText* Text(std::string_view name);
    engine::Image* Image(std::string_view name);
    engine::CanvasGroup* Group(std::string_view name);
    // The component of type T on the named piece (added by the builder, e.g. a panel class).
    template <class T>
    T* Get(std::string_view name);
};

// How the pieces marked Button or Toggle get their control: the game's own button and
// toggle classes, added by whoever builds the screens. A button piece that names its
// Control gets that kind (by name in Buttons); one naming a kind not listed there is a
// fault of the data, noted in the tree's Missing.
struct UiControls {
    std::function<void(engine::GameObject&)> AddButton;
    std::function<void(engine::GameObject&)> AddToggle;
    std::map<std::string, std::function<void(engine::GameObject&)>, std::less<>> Buttons;
};

// Builds one piece and everything below it under `parent`; every piece is listed in `tree`.
engine::GameObject& BuildUiElement(engine::Transform& parent, const UiElementData& data, UiTree& tree,
    const UiControls& controls);

// Anchor preset names to anchor points (Stretch: the anchors span the parent).
void ApplyAnchor(engine::RectTransform& rect, const UiElementData& data);

} // namespace content

#include "engine/core/GameObject.h"

namespace content {
template <class T>
T* UiTree::Get(std::string_view name) {
    engine::GameObject* go = Object(name);
    return go ? go->GetComponent<T>() : nullptr;
}
} // namespace content
