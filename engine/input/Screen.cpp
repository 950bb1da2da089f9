/*
 * Keeps the cached size and the viewport in step; sides are raised to at least one, so Aspect()
 * cannot divide by zero.
 */
#include "engine/input/Screen.h"

#include <algorithm>

namespace engine {

void Screen::SetSize(int width, int height) { SetViewport(Letterbox::Filling({width, height})); }

void Screen::SetViewport(const Letterbox& viewport) {
    sViewport = viewport;
    sViewport.Width = std::max(viewport.Width, 1);
    sViewport.Height = std::max(viewport.Height, 1);
    sWidth = sViewport.Width;
    sHeight = sViewport.Height;
}

} // namespace engine
