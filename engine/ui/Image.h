#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType {
    Simple, // the sprite stretched over the rectangle
    Sliced, // nine-sliced: corners (and borders) keep their size, the middle stretches
    Filled, // only FillAmount of it shown, cut by FillMethod
};
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A sprite in a rectangle, tinted by the graphic's colour.
//
// Sprites are shapes made for the rectangle's size on the screen, so Simple and Sliced
// draw alike: corners keep their radius however the rectangle stretches. Filled images
// show FillAmount (0..1) of the sprite: Horizontal from the left (FillOrigin 0) or the
// right (1); Vertical from the bottom (0) or the top (1); Radial360 a pie slice from the
// bottom (0), right (1), top (2) or left (3), clockwise unless FillClockwise is false, its
// angles in the rectangle's proportions. The cut goes through every layer (shadow, fill,
// border), so a filled pill bar keeps its round start and ends in a straight cut.
//
// Layers, in drawing order: the shadow, the fill (gradient included), the border over
// the fill's rim. Everything of every shape comes from one atlas (SpriteAtlas), so images
// drawn one after another go to the screen in one draw call.
class Image : public Graphic {
public:
    engine::Sprite Sprite;
    ImageType Type = ImageType::Sliced;
    engine::FillMethod FillMethod = FillMethod::Horizontal;
    int FillOrigin = 0;
    bool FillClockwise = true;
    float FillAmount = 1.0f; // kept in 0..1 when drawn

    void Draw(UIDrawList& list, float alpha) override;
    // An icon's letter, rasterised at the size the image rests at.
    void PrepareLetters() override;

private:
    // The icon's letter size in pixels to the em, for an icon `em` pixels to the em on the
    // screen now: while the image's scale moves (a pop, a pulse) the size it rests at,
    // drawn scaled, so that a tween never rasterises the sizes it passes through (the
    // first frame counts as moving when its scale is not the resting one).
    float IconRasterEm(float em, const glm::vec2& pixelsPerUnit);
    float RestingPixelsPerUnit() const;

    float mDrawnPixelsPerUnit = -1.0f; // of the last drawn frame; -1: none yet
};

} // namespace engine
