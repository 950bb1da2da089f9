#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// An affine map of the plane kept in a mat3 (column-major, translation in column 2).
glm::mat3 Translation(const glm::vec2& t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

// The part of an object's local scale and rotation that shows on the flat canvas: the
// rotation about z turns the element, a turn about x or y foreshortens (or mirrors) it.
glm::mat3 ScaleAndRotation(const Transform& t) {
    const glm::mat3 r = glm::mat3_cast(t.LocalRotation());
    const glm::vec3 s = t.LocalScale();
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(r[0].x * s.x, r[0].y * s.x, 0.0f);
    m[1] = glm::vec3(r[1].x * s.y, r[1].y * s.y, 0.0f);
    return m;
}

glm::vec2 Apply(const glm::mat3& m, const glm::vec2& p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }

Rect PivotRect(const glm::vec2& size, const glm::vec2& pivot) { return Rect{-pivot * size, (1.0f - pivot) * size}; }

// Everything the queries need about one element, worked out from the top of its chain.
struct Layout {
    Rect Local;                    // around the pivot, before scale and rotation
    glm::mat3 ToCanvas{1.0f};      // own space to canvas space
    glm::vec2 CanvasPivot{0.0f};   // the pivot in canvas space, without scale and rotation
    const Canvas* Root = nullptr;  // the canvas at the top of the chain, if any
};

// The element's place in its parent's rectangle (parent space: the parent's pivot at 0).
void PlaceInParent(const RectTransform& rt, const Rect& parent, glm::vec2& pivotInParent, glm::vec2& size) {
    const glm::vec2 parentSize = parent.Size();
    size = (rt.AnchorMax - rt.AnchorMin) * parentSize + rt.SizeDelta;
    const glm::vec2 anchorRef = rt.AnchorMin + (rt.AnchorMax - rt.AnchorMin) * rt.Pivot;
    pivotInParent = parent.Min + anchorRef * parentSize + rt.AnchoredPosition;
}

Layout ComputeLayout(const RectTransform& element) {
    // The chain from the element up to the top RectTransform.
    const RectTransform* chain[64];
    int count = 0;
    for (const RectTransform* rt = &element; rt && count < 64; rt = rt->ParentRect()) chain[count++] = rt;

    Layout layout;
    for (int i = count - 1; i >= 0; --i) {
        const RectTransform& rt = *chain[i];
        if (i == count - 1) {
            // The top of the chain: a canvas spans the whole canvas (its Transform adds
            // nothing); without a canvas the element sits in the screen, one unit a pixel.
            const Canvas* canvas = rt.GetGameObject().GetComponent<Canvas>();
            layout.Root = canvas;
            if (canvas) {
                const glm::vec2 size = canvas->Size();
                layout.Local = PivotRect(size, rt.Pivot);
                layout.CanvasPivot = rt.Pivot * size;
                layout.ToCanvas = Translation(layout.CanvasPivot);
                continue;
            }
            glm::vec2 pivot, size;
            PlaceInParent(rt, Rect{glm::vec2(0.0f), Screen::Size()}, pivot, size);
            layout.Local = PivotRect(size, rt.Pivot);
            layout.CanvasPivot = pivot;
            layout.ToCanvas = Translation(pivot) * ScaleAndRotation(rt.GetTransform());
            continue;
        }
        glm::vec2 pivot, size;
        PlaceInParent(rt, layout.Local, pivot, size);
        layout.Local = PivotRect(size, rt.Pivot);
        layout.CanvasPivot += pivot;
        layout.ToCanvas = layout.ToCanvas * Translation(pivot) * ScaleAndRotation(rt.GetTransform());
    }
    return layout;
}

float ScaleOf(const Layout& layout) { return layout.Root ? layout.Root->ScaleFactor() : 1.0f; }

std::array<glm::vec2, 4> Corners(const Layout& layout) {
    const Rect& r = layout.Local;
    return {Apply(layout.ToCanvas, r.Min), Apply(layout.ToCanvas, {r.Max.x, r.Min.y}),
        Apply(layout.ToCanvas, r.Max), Apply(layout.ToCanvas, {r.Min.x, r.Max.y})};
}

} // namespace

Rect RectTransform::LocalRect() const { return ComputeLayout(*this).Local; }

Rect RectTransform::CanvasRect() const {
    const Layout layout = ComputeLayout(*this);
    return Rect{layout.Local.Min + layout.CanvasPivot, layout.Local.Max + layout.CanvasPivot};
}

glm::mat3 RectTransform::LocalToCanvas() const { return ComputeLayout(*this).ToCanvas; }

std::array<glm::vec2, 4> RectTransform::CanvasCorners() const { return Corners(ComputeLayout(*this)); }

std::array<glm::vec2, 4> RectTransform::ScreenCorners() const {
    const Layout layout = ComputeLayout(*this);
    const float scale = ScaleOf(layout);
    std::array<glm::vec2, 4> corners = Corners(layout);
    for (glm::vec2& c : corners) c *= scale;
    return corners;
}

Rect RectTransform::ScreenRect() const {
    const std::array<glm::vec2, 4> corners = ScreenCorners();
    Rect r{corners[0], corners[0]};
    for (const glm::vec2& c : corners) {
        r.Min = glm::min(r.Min, c);
        r.Max = glm::max(r.Max, c);
    }
    return r;
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& screenPixels) const {
    const Layout layout = ComputeLayout(*this);
    const float scale = ScaleOf(layout);
    if (scale <= 0.0f) return false;
    // Back into own space; a rectangle squashed flat (scale 0) contains nothing.
    const glm::mat2 linear(glm::vec2(layout.ToCanvas[0]), glm::vec2(layout.ToCanvas[1]));
    const float det = glm::determinant(linear);
    if (std::abs(det) < 1e-12f) return false;
    const glm::vec2 local = glm::inverse(linear) * (screenPixels / scale - glm::vec2(layout.ToCanvas[2]));
    return layout.Local.Contains(local);
}

void RectTransform::SetAnchorsAndPivot(const glm::vec2& anchorMin, const glm::vec2& anchorMax, const glm::vec2& pivot) {
    AnchorMin = anchorMin;
    AnchorMax = anchorMax;
    Pivot = pivot;
}

RectTransform* RectTransform::ParentRect() const {
    for (const GameObject* go = GetGameObject().ParentObject(); go; go = go->ParentObject())
        if (auto* rt = go->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

Canvas* RectTransform::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(); }

Canvas* RectTransform::RootCanvas() const {
    const RectTransform* top = this;
    while (const RectTransform* up = top->ParentRect()) top = up;
    return top->GetGameObject().GetComponent<Canvas>();
}

} // namespace engine
