#pragma once
#include <glm/glm.hpp>

namespace engine {

// Where the game's picture sits on a drawing surface (the window's drawable area) whose
// shape the game does not choose. The picture keeps its aspect (width over height) within
// [NarrowestAspect, WidestAspect]: a surface wider than the widest aspect gets bars left and
// right, one narrower than the narrowest gets bars above and below, and a surface in
// between is filled. The picture is centred; its rectangle is in whole pixels from the
// surface's bottom-left corner.
//
//     // a 1200 x 700 window for a portrait game: a 394 x 700 picture at x = 403
//     const Letterbox box = Letterbox::Fit({1200, 700}, 9.0f / 21.0f, 9.0f / 16.0f);
//     glm::vec2 inPicture = box.ToPicture(windowPixel);
class Letterbox {
public:
    // The picture's rectangle, pixels from the surface's bottom-left corner.
    int X = 0;
    int Y = 0;
    int Width = 1;
    int Height = 1;
    // The whole surface, pixels.
    int SurfaceWidth = 1;
    int SurfaceHeight = 1;

    // The picture on a `surface` (pixels; sizes below one are raised to one). An aspect
    // limit of 0 or less is no limit; with both unset the picture fills the surface. A
    // picture within one pixel of the surface's size fills it (no one-pixel bars).
    static Letterbox Fit(const glm::ivec2& surface, float narrowestAspect, float widestAspect);
    // A picture that fills a surface of that size.
    static Letterbox Filling(const glm::ivec2& surface) { return Fit(surface, 0.0f, 0.0f); }

    // The surface is not covered by the picture: bars are drawn around it.
    bool HasBars() const { return Width != SurfaceWidth || Height != SurfaceHeight; }
    // A surface point (bottom-left pixels) to the picture's own pixels (bottom-left of the
    // picture). Points on a bar land outside [0, Width) x [0, Height).
    glm::vec2 ToPicture(const glm::vec2& surfacePoint) const {
        return surfacePoint - glm::vec2(static_cast<float>(X), static_cast<float>(Y));
    }
    // Whether a surface point lies on the picture.
    bool Contains(const glm::vec2& surfacePoint) const;

    bool operator==(const Letterbox&) const = default;
};

} // namespace engine
