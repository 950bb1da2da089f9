#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;
class UIDrawList;

// Something the UI draws in its RectTransform's rectangle: the base of Image and UIText.
// Its drawn colour is Color times TintColor (the tint is what a Selectable's colour
// transition sets), times the alpha of its canvas groups. Raycast targets are what the
// event system can hit (see EventSystem).
class Graphic : public Component {
public:
    glm::vec4 Color{1.0f};      // sRGB with alpha
    glm::vec4 TintColor{1.0f};  // set by colour transitions; multiplies Color
    bool RaycastTarget = true;

    glm::vec4 DrawColor() const { return Color * TintColor; }
    // The RectTransform on this object (added with the graphic if it had none).
    RectTransform& GetRectTransform() const;

    // Appends this graphic's quads to the frame's UI draw list; `alpha` is the product of
    // the canvas groups above it. Called by the UI renderer in hierarchy order.
    virtual void Draw(UIDrawList& list, float alpha) = 0;
    // Makes ahead what its first Draw would otherwise make (letters are costly to
    // rasterise); see UIRenderer::PrepareLetters. Nothing by default.
    virtual void PrepareLetters() {}
    // True when the screen point hits this graphic (by default: inside its rectangle).
    virtual bool Raycast(const glm::vec2& screenPixels) const;

protected:
    void Awake() override;
};

} // namespace engine
