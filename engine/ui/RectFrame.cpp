/*
 * Combines an element's local-to-canvas matrix with its root canvas's scale to get the corner,
 * axis directions and size in screen pixels.
 */
#include "engine/ui/RectFrame.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectFrame RectFrame::Of(const RectTransform& rect) {
    const Canvas* canvas = rect.RootCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    const glm::mat3 toCanvas = rect.LocalToCanvas();
    const Rect local = rect.LocalRect();
    const glm::vec2 x = glm::vec2(toCanvas[0]) * scale; // screen pixels per unit along own x
    const glm::vec2 y = glm::vec2(toCanvas[1]) * scale;
    RectFrame f;
    f.Origin = glm::vec2(toCanvas * glm::vec3(local.Min, 1.0f)) * scale;
    f.PixelsPerUnit = {glm::length(x), glm::length(y)};
    // An axis squashed to nothing keeps its default unit direction, which avoids dividing by zero;
    // Size is then practically 0 along it.
    if (f.PixelsPerUnit.x > 1e-6f) f.AxisX = x / f.PixelsPerUnit.x;
    if (f.PixelsPerUnit.y > 1e-6f) f.AxisY = y / f.PixelsPerUnit.y;
    f.Size = local.Size() * f.PixelsPerUnit;
    return f;
}

} // namespace engine
