#pragma once
#include <glm/glm.hpp>

namespace engine {

// The size of the drawing surface in pixels. The platform window sets it when it
// opens and whenever it is resized; headless runs and tests keep the portrait
// default of 540 x 960 or set their own. Camera conversions and pointer
// positions are measured against it.
class Screen {
public:
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    static int Width() { return sWidth; }
    static int Height() { return sHeight; }
    static glm::vec2 Size() { return {static_cast<float>(sWidth), static_cast<float>(sHeight)}; }
    // Width over height.
    static float Aspect() { return static_cast<float>(sWidth) / static_cast<float>(sHeight); }

    // Sizes below one pixel are raised to one.
    static void SetSize(int width, int height);
    // Back to the default size.
    static void Reset() { SetSize(DefaultWidth, DefaultHeight); }

private:
    static inline int sWidth = DefaultWidth;
    static inline int sHeight = DefaultHeight;
};

} // namespace engine
