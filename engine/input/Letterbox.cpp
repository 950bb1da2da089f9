/*
 * Shrinks at most one side of the surface to bring its aspect within the limits, then centres the
 * result. Contains tests points in the picture's own pixels, so it follows whatever offset Fit
 * chose.
 */
#include "engine/input/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(const glm::ivec2& surface, float narrowestAspect, float widestAspect) {
    Letterbox box;
    box.SurfaceWidth = std::max(surface.x, 1);
    box.SurfaceHeight = std::max(surface.y, 1);
    box.Width = box.SurfaceWidth;
    box.Height = box.SurfaceHeight;
    const float aspect = static_cast<float>(box.SurfaceWidth) / static_cast<float>(box.SurfaceHeight);
    if (widestAspect > 0.0f && aspect > widestAspect) {
        const int width = static_cast<int>(std::lround(static_cast<float>(box.SurfaceHeight) * widestAspect));
        box.Width = std::clamp(width, 1, box.SurfaceWidth);
    } else if (narrowestAspect > 0.0f && aspect < narrowestAspect) {
        // A 540 x 1400 surface with a narrowest aspect of 9/21 has aspect 0.386, below 0.429, so
        // the height becomes 540 / 0.429 = 1260 and Y ends up at 70.
        const int height = static_cast<int>(std::lround(static_cast<float>(box.SurfaceWidth) / narrowestAspect));
        box.Height = std::clamp(height, 1, box.SurfaceHeight);
    }
    // A rounding pixel is not worth a bar.
    if (box.SurfaceWidth - box.Width <= 1) box.Width = box.SurfaceWidth;
    if (box.SurfaceHeight - box.Height <= 1) box.Height = box.SurfaceHeight;
    // With an odd remainder the division rounds down, so the right or top bar is one pixel wider.
    box.X = (box.SurfaceWidth - box.Width) / 2;
    box.Y = (box.SurfaceHeight - box.Height) / 2;
    return box;
}

bool Letterbox::Contains(const glm::vec2& surfacePoint) const {
    const glm::vec2 p = ToPicture(surfacePoint);
    return p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(Width) && p.y < static_cast<float>(Height);
}

} // namespace engine
