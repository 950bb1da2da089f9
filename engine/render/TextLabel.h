#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Font.h"

namespace engine {

// Text standing in the world: gate values, "+N" pops, luggage levels, step multipliers.
// It lies in its object's local xy plane and reads along +x, facing -z, so an unturned
// label reads the right way round for a camera looking along +z. Colour tags in the text
// ("<color=green>$1.2</color>") colour parts of it (see RichText). The outline is the dark
// rim that keeps light text readable over the scene.
//
//     auto& label = go.AddComponent<engine::TextLabel>();
//     label.Text = "+5";
//     label.FontSize = 0.8f;
//     label.OutlineWidth = 0.08f;
class TextLabel : public Component {
public:
    std::string Text;
    float FontSize = 1.0f; // em size in world units (capital letters stand about 0.7 of it)
    glm::vec4 Color{1.0f};
    TextAlignment Alignment = TextAlignment::Center;
    TextVerticalAlignment VerticalAlignment = TextVerticalAlignment::Middle;
    float LineSpacing = 1.0f;
    float MaxWidth = 0.0f; // world units; wraps at spaces; 0: lines break only at '\n'
    bool RichText = true;
    float OutlineWidth = 0.0f; // in ems, up to about 0.15; 0: no outline
    glm::vec4 OutlineColor{0.114f, 0.208f, 0.341f, 1.0f}; // #1D3557
    bool Billboard = false; // turn to face the camera squarely instead of following the transform
    std::shared_ptr<Font> TextFont; // null: Font::Default()

    TextLabel() = default;
    explicit TextLabel(std::string text, float fontSize = 1.0f) : Text(std::move(text)), FontSize(fontSize) {}

    Font& GetFont() const;
    // The text laid out in local units; redone only when something it depends on changed.
    const TextLayout& Layout();
    // Width and height of the text block in local units.
    glm::vec2 PreferredSize() { return Layout().Size(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Key {
        std::string Text;
        float FontSize = 0, LineSpacing = 0, MaxWidth = 0;
        glm::vec4 Color{0.0f};
        TextAlignment Alignment{};
        TextVerticalAlignment VerticalAlignment{};
        bool RichText = false;
        const Font* TextFont = nullptr;
        bool operator==(const Key&) const = default;
    };
    Key mKey;
    bool mLaidOut = false;
    TextLayout mLayout;
};

} // namespace engine
