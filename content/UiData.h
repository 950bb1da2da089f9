#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace content {

// One piece of a screen as content/data/ui.json describes it: where it sits (an anchor
// preset, a position and a size in reference pixels of the 1080 x 1920 canvas, y up from
// the anchor), and what it carries: an image, a label, a button or toggle, a canvas
// group. Pieces nest; the screens' code finds them by Name.
struct UiImageData {
    std::string Shape = "Rect";        // Rect, RoundedRect, Circle, Pill, Icon
    glm::vec4 Color{1.0f};
    float Radius = 0.0f;
    float Border = 0.0f;
    glm::vec4 BorderColor{0.114f, 0.208f, 0.341f, 1.0f};
    float Shadow = 0.0f;
    std::string Icon;                  // Shape Icon: an icon name ("coin")
    std::string Type = "Sliced";       // Simple, Sliced, Filled
    std::string Fill = "Horizontal";   // Filled: Horizontal, Vertical, Radial
    float FillAmount = 1.0f;
    bool Raycast = false;
    std::optional<glm::vec4> GradientTop; // with GradientBottom: a vertical gradient
    std::optional<glm::vec4> GradientBottom;
};

struct UiTextData {
    std::string Text;
    float Size = 56.0f;
    std::string Align = "Center";      // Left, Center, Right
    std::string VAlign = "Middle";     // Top, Middle, Bottom
    float Outline = 3.0f;
    glm::vec4 Color{1.0f};
    bool Wrap = false;
    bool BestFit = false;
    bool Raycast = false;
    bool Icons = false;                // the text is icon names, shown with the icon font
};

struct UiElementData {
    std::string Name;
    std::string Anchor = "Center";     // TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight, Stretch
    std::string Pivot;                 // the same names; empty: the anchor's point
    glm::vec2 Pos{0.0f};               // from the anchor to the pivot (Stretch: ignored)
    glm::vec2 Size{100.0f};            // Stretch: the inset subtracted on each axis
    float Scale = 1.0f;
    bool Active = true;
    bool Group = false;                // a canvas group on this piece
    std::optional<UiImageData> Image;
    std::optional<UiTextData> Text;
    bool Button = false;
    bool Toggle = false;
    std::string Control;               // with Button: the game's kind of button ("IncrementalButton"); empty: a plain one
    std::vector<UiElementData> Children;
};

struct UiData {
    // One root piece per screen, by the screen's name ("Hud", "MainMenu", ...), and the
    // countdown's label.
    std::map<std::string, UiElementData, std::less<>> Screens;
};

struct UiDataResult {
    bool Ok = false;
    std::string Error;
    UiData Data;
};

UiDataResult LoadUiData(const std::string& path);
UiDataResult ParseUiData(std::string_view text, const std::string& file);
std::string UiDataPath();

// "#RRGGBB" or "#RRGGBBAA"; false for anything else.
bool ParseHexColor(std::string_view text, glm::vec4& out);

} // namespace content
