#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/PointerList.h"
#include "engine/core/Scene.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UIRenderer.h"

namespace engine {

namespace {

// Every enabled canvas of every scene, so that finding the canvases of a frame does not
// walk the scene's objects.
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

std::uint64_t gNextEnableSerial = 0;

} // namespace

Canvas::~Canvas() { RemoveItem(EnabledCanvases(), *this); }

float Canvas::ScaleFactor() const {
    const glm::vec2 screen = Screen::Size();
    const float sx = ReferenceResolution.x > 0.0f ? screen.x / ReferenceResolution.x : 1.0f;
    const float sy = ReferenceResolution.y > 0.0f ? screen.y / ReferenceResolution.y : 1.0f;
    const float scale = std::min(sx, sy);
    return scale > 0.0f ? scale : 1.0f;
}

glm::vec2 Canvas::Size() const { return Screen::Size() / ScaleFactor(); }

glm::vec2 Canvas::CanvasToScreen(const glm::vec2& canvasPoint) const { return canvasPoint * ScaleFactor(); }

glm::vec2 Canvas::ScreenToCanvas(const glm::vec2& screenPixels) const { return screenPixels / ScaleFactor(); }

RectTransform& Canvas::GetRectTransform() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) rect = &GetGameObject().AddComponent<RectTransform>();
    FitRectTransform(*rect);
    return *rect;
}

void Canvas::FitRectTransform(RectTransform& rect) const {
    // Layout treats the canvas's rectangle as the whole canvas whatever these say; they
    // are kept in step so that anyone reading them sees the same. (A canvas inside another
    // one's layout is placed like any element.)
    if (rect.ParentRect()) return;
    const glm::vec2 size = Size();
    rect.AnchorMin = rect.AnchorMax = glm::vec2(0.0f);
    rect.SizeDelta = size;
    rect.AnchoredPosition = rect.Pivot * size;
}

std::vector<Canvas*> Canvas::ActiveCanvases(const Scene& scene) {
    std::vector<Canvas*> out;
    ActiveCanvases(scene, out);
    return out;
}

void Canvas::ActiveCanvases(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : EnabledCanvases())
        if (&c->GetScene() == &scene && c->IsActiveAndEnabled()) out.push_back(c);
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->SortOrder != b->SortOrder) return a->SortOrder < b->SortOrder;
        return a->mEnableSerial < b->mEnableSerial;
    });
}

void Canvas::Awake() { GetRectTransform(); }

void Canvas::OnEnable() {
    mEnableSerial = ++gNextEnableSerial;
    AddUnique(EnabledCanvases(), *this);
    GetRectTransform();
    // The UI renderer of the scene draws every canvas: make sure it exists.
    GetScene().GetSystem<UIRenderer>();
}

void Canvas::OnDisable() { RemoveItem(EnabledCanvases(), *this); }

} // namespace engine
