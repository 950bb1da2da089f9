#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

// The root of a screen-space UI. Everything below the canvas's object that has a
// RectTransform is laid out in canvas units and drawn over the 3D scene, after it, in
// hierarchy order (a parent before its children, siblings in order), canvases by
// SortOrder (equal orders in the order they were enabled).
//
// The canvas keeps the layout of its reference resolution on any window: one canvas unit
// is ScaleFactor() screen pixels, ScaleFactor = min(screen width / reference width,
// screen height / reference height), and the canvas spans the whole screen, so on a
// window wider than the reference aspect the canvas is wider than the reference (elements
// anchored to the edges follow the edges, centred ones stay centred). A 540 x 960 window
// shows the 1080 x 1920 layout at a scale of 0.5.
//
// Adding a Canvas adds the RectTransform of its object if it has none; that rectangle is
// kept equal to the whole canvas (a canvas below another one's RectTransform is placed
// like any element instead). Enabling a canvas creates the scene's UIRenderer.
class Canvas : public Component {
public:
    ~Canvas() override;

    glm::vec2 ReferenceResolution{1080.0f, 1920.0f};
    int SortOrder = 0;

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas's size in canvas units (the screen's size divided by ScaleFactor).
    glm::vec2 Size() const;
    glm::vec2 CanvasToScreen(const glm::vec2& canvasPoint) const;
    glm::vec2 ScreenToCanvas(const glm::vec2& screenPixels) const;

    // The canvas's own RectTransform, set to the whole canvas (added if missing).
    RectTransform& GetRectTransform();

    // The enabled canvases of `scene` whose objects are active, in drawing order. A canvas
    // below another one is listed too: it is drawn and hit in its own turn, not as part of
    // the canvas above (whose walk stops at it).
    static std::vector<Canvas*> ActiveCanvases(const Scene& scene);
    // The same into `out` (emptied first), keeping its memory: for a caller every frame.
    static void ActiveCanvases(const Scene& scene, std::vector<Canvas*>& out);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FitRectTransform(RectTransform& rect) const;
    std::uint64_t mEnableSerial = 0; // when it was last enabled, for the drawing order
};

} // namespace engine
