/*
 * Builds a screen's objects from a tree of element data and records them by name, so later code
 * can fetch pieces and their components. BuildUiElement makes one object, places it, adds its
 * image, text and controls, lists it, then recurses into the children with the same tree. Unknown
 * shape, alignment and anchor names fall back to a default, whereas failed lookups and unknown
 * button kinds collect in the tree's Missing text.
 */
#include "content/prefabs/UiPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace content {

namespace {

// Serves anchors and pivots alike, with y running from 0 at the bottom to 1 at the top. Any other
// name, "Stretch" included, gives the centre.
glm::vec2 AnchorPoint(std::string_view name) {
    if (name == "TopLeft") return {0.0f, 1.0f};
    if (name == "Top") return {0.5f, 1.0f};
    if (name == "TopRight") return {1.0f, 1.0f};
    if (name == "Left") return {0.0f, 0.5f};
    if (name == "Right") return {1.0f, 0.5f};
    if (name == "BottomLeft") return {0.0f, 0.0f};
    if (name == "Bottom") return {0.5f, 0.0f};
    if (name == "BottomRight") return {1.0f, 0.0f};
    return {0.5f, 0.5f};
}

engine::SpriteShape ShapeOf(const std::string& name) {
    if (name == "RoundedRect") return engine::SpriteShape::RoundedRect;
    if (name == "Circle") return engine::SpriteShape::Circle;
    if (name == "Pill") return engine::SpriteShape::Pill;
    if (name == "Icon") return engine::SpriteShape::Icon;
    return engine::SpriteShape::Rect;
}

void AddImage(engine::GameObject& go, const UiImageData& d) {
    auto& image = go.AddComponent<engine::Image>();
    image.Color = d.Color;
    image.RaycastTarget = d.Raycast;
    engine::Sprite& s = image.Sprite;
    s.Shape = ShapeOf(d.Shape);
    s.CornerRadius = d.Radius;
    s.BorderWidth = d.Border;
    s.BorderColor = d.BorderColor;
    s.ShadowOffset = d.Shadow;
    // A gradient needs both colours; with just one given, it is ignored.
    if (d.GradientTop && d.GradientBottom) {
        s.Gradient = true;
        s.GradientTop = *d.GradientTop;
        s.GradientBottom = *d.GradientBottom;
    }
    if (s.Shape == engine::SpriteShape::Icon) engine::IconFromName(d.Icon, s.Icon);
    image.Type = d.Type == "Simple" ? engine::ImageType::Simple
                 : d.Type == "Filled" ? engine::ImageType::Filled
                                      : engine::ImageType::Sliced;
    image.FillMethod = d.Fill == "Vertical" ? engine::FillMethod::Vertical
                       : d.Fill == "Radial" ? engine::FillMethod::Radial360
                                            : engine::FillMethod::Horizontal;
    image.FillAmount = d.FillAmount;
}

// Icon texts name their icons between colons: ":coin: 120" shows the coin glyph, a space
// and the number (icon glyphs and letters share one label with the icon font).
std::string IconText(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ':') {
            // Only a closed pair around a known icon name is replaced. In "12:30 :coin:" the first
            // colon pairs with the second, "30 " is no icon, so that colon is copied as text and
            // the second is still free to open ":coin:".
            const std::size_t end = text.find(':', i + 1);
            engine::Icon icon = engine::Icon::None;
            if (end != std::string::npos && engine::IconFromName(std::string_view(text).substr(i + 1, end - i - 1), icon)) {
                out += engine::IconText(icon);
                // Lands on the closing colon; the loop's increment then steps past it.
                i = end;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

void AddText(engine::GameObject& go, const UiTextData& d) {
    auto& text = go.AddComponent<engine::UIText>();
    text.Text = d.Icons ? IconText(d.Text) : d.Text;
    text.UseIconFont = d.Icons;
    text.FontSize = d.Size;
    text.Alignment = d.Align == "Left" ? engine::TextAlignment::Left
                     : d.Align == "Right" ? engine::TextAlignment::Right
                                          : engine::TextAlignment::Center;
    text.VerticalAlignment = d.VAlign == "Top" ? engine::TextVerticalAlignment::Top
                             : d.VAlign == "Bottom" ? engine::TextVerticalAlignment::Bottom
                                                    : engine::TextVerticalAlignment::Middle;
    text.OutlineWidth = d.Outline;
    text.Color = d.Color;
    text.Wrap = d.Wrap;
    text.BestFit = d.BestFit;
    text.RaycastTarget = d.Raycast;
}

void AddMissing(UiTree& tree, std::string_view name) {
    if (tree.Missing.find(std::string(name)) != std::string::npos) return;
    if (!tree.Missing.empty()) tree.Missing += ", ";
    tree.Missing += name;
}

} // namespace

void ApplyAnchor(engine::RectTransform& rect, const UiElementData& data) {
    if (data.Anchor == "Stretch") {
        rect.AnchorMin = {0.0f, 0.0f};
        rect.AnchorMax = {1.0f, 1.0f};
        // With the centre pivot and no offset the inset is shared by both sides: in a parent 1000
        // wide, a Size.x of 40 leaves 960, with 20 free at each end.
        rect.Pivot = data.Pivot.empty() ? glm::vec2(0.5f) : AnchorPoint(data.Pivot);
        rect.AnchoredPosition = data.Pos;
        rect.SizeDelta = -data.Size; // Size is the inset on each axis
        return;
    }
    const glm::vec2 anchor = AnchorPoint(data.Anchor);
    rect.AnchorMin = rect.AnchorMax = anchor;
    // Without its own pivot a piece hangs by the matching corner or side: "TopRight" with Pos
    // (-20, -20) puts its top right corner 20 in from the parent's.
    rect.Pivot = data.Pivot.empty() ? anchor : AnchorPoint(data.Pivot);
    rect.AnchoredPosition = data.Pos;
    rect.SizeDelta = data.Size;
}

engine::GameObject& BuildUiElement(engine::Transform& parent, const UiElementData& data, UiTree& tree,
    const UiControls& controls) {
    engine::GameObject& go = parent.GetGameObject().GetScene().CreateGameObject(data.Name, &parent);
    auto& rect = go.AddComponent<engine::RectTransform>();
    ApplyAnchor(rect, data);
    if (data.Scale != 1.0f) go.GetTransform().SetLocalScale(glm::vec3(data.Scale));
    if (data.Group) go.AddComponent<engine::CanvasGroup>();
    if (data.Image) AddImage(go, *data.Image);
    if (data.Text) AddText(go, *data.Text);
    // Controls are added after the image and text, so the callbacks find those on the object, but
    // before the children, which they can't reach yet.
    if (data.Button && data.Control.empty() && controls.AddButton) controls.AddButton(go);
    if (data.Button && !data.Control.empty()) {
        auto kind = controls.Buttons.find(data.Control);
        // Entries in Buttons must hold a callable function, since an empty one would throw here.
        // An unknown kind leaves the piece without a button and the build goes on.
        if (kind != controls.Buttons.end()) kind->second(go);
        else AddMissing(tree, "the kind of button \"" + data.Control + "\" of " + data.Name);
    }
    if (data.Toggle && controls.AddToggle) controls.AddToggle(go);
    // emplace keeps the first piece of a name; a later duplicate is built but can't be looked up.
    tree.Pieces.emplace(data.Name, &go);
    // Set before the recursion, so the outermost piece of the first build becomes the root and
    // later calls with the same tree leave it.
    if (!tree.Root) tree.Root = &go;
    for (const UiElementData& child : data.Children) BuildUiElement(go.GetTransform(), child, tree, controls);
    // Switched off last, so the whole subtree is put together while this piece is still active.
    if (!data.Active) go.SetActive(false);
    return go;
}

engine::GameObject* UiTree::Object(std::string_view name) {
    auto it = Pieces.find(name);
    // A listed piece whose reference has become empty counts as missing too.
    if (it == Pieces.end() || !it->second) {
        AddMissing(*this, name);
        return nullptr;
    }
    return it->second.Get();
}

// These give null in two cases: an unknown name, which is noted in Missing, and a piece that lacks
// the component, which is not.
engine::RectTransform* UiTree::Rect(std::string_view name) { return Get<engine::RectTransform>(name); }
engine::UIText* UiTree::Text(std::string_view name) { return Get<engine::UIText>(name); }
engine::Image* UiTree::Image(std::string_view name) { return Get<engine::Image>(name); }
engine::CanvasGroup* UiTree::Group(std::string_view name) { return Get<engine::CanvasGroup>(name); }

} // namespace content
