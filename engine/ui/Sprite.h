#pragma once
#include <glm/glm.hpp>

#include "engine/ui/Icons.h"

namespace engine {

enum class SpriteShape {
    Rect,        // a plain rectangle
    RoundedRect, // corners of CornerRadius
    Circle,      // an ellipse filling the rectangle
    Pill,        // a rectangle with fully rounded ends
    Icon,        // a glyph of the icon font, fitted into the rectangle
};

// What an Image shows: a procedurally drawn shape (there are no image files). Shapes are
// drawn anti-aliased at the size they appear; sizes are canvas units. The border lies
// inside the shape's edge, over the fill; the shadow is the shape blurred by
// ShadowSoftness and moved ShadowOffset down the screen. An icon's border is its outline
// and its shadow a sharp copy below it.
//
//     image.Sprite = engine::Sprite::RoundedRect(32.0f);
//     image.Sprite.ShadowOffset = 12.0f;       // a soft shadow 12 below
//     image.Sprite = engine::Sprite::FromIcon(engine::Icon::Coin);
struct Sprite {
    SpriteShape Shape = SpriteShape::Rect;
    float CornerRadius = 0.0f;             // RoundedRect
    float BorderWidth = 0.0f;              // inside the shape; 0: no border
    glm::vec4 BorderColor{0.0f, 0.0f, 0.0f, 1.0f};
    float ShadowOffset = 0.0f;             // a soft shadow this far below; 0: none
    float ShadowSoftness = 16.0f;          // blur radius of the shadow
    glm::vec4 ShadowColor{0.0f, 0.0f, 0.0f, 0.35f};
    bool Gradient = false;                 // vertical gradient: top and bottom colours multiply the image colour
    glm::vec4 GradientTop{1.0f};
    glm::vec4 GradientBottom{1.0f};
    engine::Icon Icon = engine::Icon::None; // Shape Icon

    static Sprite Rectangle() { return {}; }
    static Sprite RoundedRect(float radius) {
        Sprite s;
        s.Shape = SpriteShape::RoundedRect;
        s.CornerRadius = radius;
        return s;
    }
    static Sprite CircleShape() {
        Sprite s;
        s.Shape = SpriteShape::Circle;
        return s;
    }
    static Sprite PillShape() {
        Sprite s;
        s.Shape = SpriteShape::Pill;
        return s;
    }
    static Sprite FromIcon(engine::Icon icon) {
        Sprite s;
        s.Shape = SpriteShape::Icon;
        s.Icon = icon;
        return s;
    }
};

} // namespace engine
