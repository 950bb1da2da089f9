#pragma once
#include <glm/glm.hpp>

namespace engine {

class RectTransform;

// A UI rectangle as it lies on the screen, for drawing in it: its own pixels (x along
// its bottom side, y up its left side, from its bottom-left corner, screen-sized steps)
// mapped to screen pixels. Scale and rotation of the element and its parents are in the
// map, so a turned gear and a pressed, shrunken button draw as they appear.
struct RectFrame {
    glm::vec2 Origin{0.0f};        // the bottom-left corner on the screen
    glm::vec2 AxisX{1.0f, 0.0f};   // one own pixel along x, on the screen (unit length)
    glm::vec2 AxisY{0.0f, 1.0f};   // one own pixel along y
    glm::vec2 Size{0.0f};          // the rectangle in own pixels
    glm::vec2 PixelsPerUnit{1.0f}; // screen pixels per canvas unit along x and y

    glm::vec2 ToScreen(const glm::vec2& ownPixels) const { return Origin + AxisX * ownPixels.x + AxisY * ownPixels.y; }
    // Own pixels of a point given in canvas units from the rectangle's bottom-left corner.
    glm::vec2 FromUnits(const glm::vec2& units) const { return units * PixelsPerUnit; }

    // The frame of an element (its canvas's scale included; one unit a pixel without a canvas).
    static RectFrame Of(const RectTransform& rect);
};

} // namespace engine
