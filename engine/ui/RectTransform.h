#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Canvas;

// An axis-aligned rectangle; Min is the bottom-left corner, Max the top-right.
struct Rect {
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};
    glm::vec2 Size() const { return Max - Min; }
    glm::vec2 Center() const { return (Min + Max) * 0.5f; }
    bool Contains(const glm::vec2& p) const { return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y; }
};

// Where a piece of UI sits inside its parent's rectangle. Canvas units are the canvas's
// reference pixels (1080 x 1920 for the game), x to the right and y UP, with the origin at
// the bottom-left of the canvas.
//
// The rectangle is placed by two anchor points in the parent's rectangle (0..1 on each
// axis; AnchorMin (0, 0) is the parent's bottom-left, (1, 1) its top-right). With both
// anchors equal the element has the fixed size SizeDelta and its pivot sits at
// AnchoredPosition from the anchor point. With the anchors apart the element stretches
// with the parent: its size is the anchors' span plus SizeDelta. Pivot (0..1 in the
// element's own rectangle) is the point that AnchoredPosition places, and the centre of
// scaling and rotation.
//
// The object's Transform adds its local scale (x, y) and its rotation about z, around
// the pivot, to the element and everything below it: a button pressed to scale 0.9
// shrinks with its label. (A turn about x or y shows as the flat projection of the
// turned rectangle: a card flipping about y narrows to nothing and comes back mirrored.)
// Its local position is not used by UI layout, and the Transform of the canvas's own
// object is not used at all: the canvas always spans the whole screen.
//
// The top of the chain is the canvas. An element with no canvas above it (not yet under
// one, or built in a test) is laid out in the screen itself, one canvas unit a pixel.
//
//     auto& rt = go.AddComponent<engine::RectTransform>();
//     rt.AnchorMin = rt.AnchorMax = {1.0f, 1.0f};   // the top-right corner
//     rt.Pivot = {1.0f, 1.0f};
//     rt.AnchoredPosition = {-48.0f, -48.0f};       // 48 in from both edges
//     rt.SizeDelta = {320.0f, 112.0f};
class RectTransform : public Component {
public:
    glm::vec2 AnchorMin{0.5f};
    glm::vec2 AnchorMax{0.5f};
    glm::vec2 Pivot{0.5f};
    glm::vec2 AnchoredPosition{0.0f};
    glm::vec2 SizeDelta{100.0f};

    // The rectangle relative to its own pivot (the pivot is the origin), in canvas units,
    // before scale and rotation.
    Rect LocalRect() const;
    // The layout rectangle in canvas space, before scale and rotation are applied.
    Rect CanvasRect() const;
    // Own space (pivot at the origin) to canvas space, with the scale and z rotation of
    // this object and every UI ancestor.
    glm::mat3 LocalToCanvas() const;
    // The four corners in canvas space after scale and rotation: bottom-left,
    // bottom-right, top-right, top-left.
    std::array<glm::vec2, 4> CanvasCorners() const;
    // The same corners in screen pixels (origin bottom-left, as engine::Input reports).
    std::array<glm::vec2, 4> ScreenCorners() const;
    // The bounding box of ScreenCorners.
    Rect ScreenRect() const;
    // True when the screen point lies inside the (scaled, rotated) rectangle.
    bool ContainsScreenPoint(const glm::vec2& screenPixels) const;

    glm::vec2 Size() const { return LocalRect().Size(); }
    // Sets the anchors and pivot together (the usual way to pin an element to a corner).
    void SetAnchorsAndPivot(const glm::vec2& anchorMin, const glm::vec2& anchorMax, const glm::vec2& pivot);

    // The nearest RectTransform above this one, or null at the top.
    RectTransform* ParentRect() const;
    // The canvas this element is drawn on (the nearest Canvas at or above it), or null.
    Canvas* GetCanvas() const;
    // The canvas at the top of the chain of RectTransforms (whose ScaleFactor turns canvas
    // units into pixels for this element), or null when the top is no canvas.
    Canvas* RootCanvas() const;
};

} // namespace engine
