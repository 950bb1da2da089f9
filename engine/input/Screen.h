#pragma once
#include <glm/glm.hpp>

#include "engine/input/Letterbox.h"

namespace engine {

// The size of the game's picture in pixels. The platform window sets it when it
// opens and whenever it is resized; headless runs and tests keep the portrait
// default of 540 x 960 or set their own. Camera conversions and pointer
// positions are measured against it.
//
// The picture may cover only part of the window (a portrait game in a wide window
// keeps its shape, with bars beside it): Viewport() says where it sits, and the
// renderer draws into that rectangle. Pointer positions given to Input are already
// relative to the picture.
class Screen {
public:
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    static int Width() { return sWidth; }
    static int Height() { return sHeight; }
    static glm::vec2 Size() { return {static_cast<float>(sWidth), static_cast<float>(sHeight)}; }
    // Width over height.
    static float Aspect() { return static_cast<float>(sWidth) / static_cast<float>(sHeight); }

    // Where the picture sits on the window's drawable area.
    static const Letterbox& Viewport() { return sViewport; }

    // A picture filling a surface of that size. Sizes below one pixel are raised to one.
    static void SetSize(int width, int height);
    // The picture placed on a bigger surface (the window): the size becomes the picture's.
    static void SetViewport(const Letterbox& viewport);
    // Back to the default size.
    static void Reset() { SetSize(DefaultWidth, DefaultHeight); }

private:
    static inline int sWidth = DefaultWidth;
    static inline int sHeight = DefaultHeight;
    static inline Letterbox sViewport{0, 0, DefaultWidth, DefaultHeight, DefaultWidth, DefaultHeight};
};

} // namespace engine
