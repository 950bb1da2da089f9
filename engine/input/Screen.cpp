#include "engine/input/Screen.h"

#include <algorithm>

namespace engine {

void Screen::SetSize(int width, int height) {
    sWidth = std::max(width, 1);
    sHeight = std::max(height, 1);
}

} // namespace engine
