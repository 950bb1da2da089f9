#include "engine/ui/UIRenderer.h"

#include <chrono>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteAtlas.h"

namespace engine {

UIRenderer::UIRenderer(Scene& scene) : mScene(scene) {
    mOverlay = scene.GetSystem<Renderer>().OnDrawOverlay.Subscribe([this](Renderer& r) { DrawOverlay(r); });
}

UIRenderer::~UIRenderer() = default;

void UIRenderer::PrepareLetters(Scene& scene) {
    for (Graphic* graphic : scene.FindObjectsOfType<Graphic>(true)) graphic->PrepareLetters();
}

bool UIRenderer::PrepareLetters(Scene& scene, std::size_t& next, double milliseconds) {
    const std::vector<Graphic*> graphics = scene.FindObjectsOfType<Graphic>(true);
    const auto start = std::chrono::steady_clock::now();
    while (next < graphics.size()) {
        graphics[next++]->PrepareLetters();
        if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >= milliseconds) break;
    }
    return next >= graphics.size();
}

void UIRenderer::BuildDrawList(UIDrawList& list, FrameStats* stats) {
    // Atlases that filled up are emptied now, before any quad of this frame points into them.
    list.Sprites().Compact();
    Font::CompactSizedAtlases();
    list.Clear();
    FrameStats counted;
    Canvas::ActiveCanvases(mScene, mCanvases);
    for (Canvas* canvas : mCanvases) {
        GameObject& root = canvas->GetGameObject();
        // Groups above the canvas count too; below it the walk multiplies them in.
        const float above = root.ParentObject() ? CanvasGroup::EffectiveState(*root.ParentObject()).Alpha : 1.0f;
        ++counted.Canvases;
        DrawObject(root, above, true, list, counted);
    }
    counted.Quads = static_cast<int>(list.QuadCount());
    counted.DrawCalls = static_cast<int>(list.Batches().size());
    if (stats) *stats = counted;
}

void UIRenderer::DrawObject(GameObject& object, float parentAlpha, bool isCanvasRoot, UIDrawList& list, FrameStats& stats) {
    if (!object.ActiveSelf() || object.IsBeingDestroyed()) return;
    if (!isCanvasRoot) {
        // A canvas below draws itself, in its own order.
        if (const Canvas* inner = object.GetComponent<Canvas>(); inner && inner->Enabled()) return;
    }
    // The components are walked in place (no lists made): this runs for every object of
    // the UI every frame.
    float alpha = parentAlpha;
    for (const auto& component : object.Components()) {
        const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
        if (group && group->Enabled() && group->IgnoreParentGroups) alpha = 1.0f;
    }
    for (const auto& component : object.Components()) {
        const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
        if (group && group->Enabled()) alpha *= group->Alpha;
    }
    if (alpha > 0.0f) {
        for (const auto& component : object.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (!graphic || !graphic->Enabled()) continue;
            graphic->Draw(list, alpha);
            ++stats.Graphics;
        }
    }
    for (std::size_t i = 0, n = object.ChildCount(); i < n; ++i) DrawObject(object.ChildAt(i), alpha, false, list, stats);
}

void UIRenderer::DrawOverlay(Renderer& renderer) {
    // New letters take at most a few milliseconds of a frame; the rest come in the next
    // frames, their other sizes standing in meanwhile.
    Font::LimitSizedRendering(LetterMsPerFrame);
    BuildDrawList(mList, &mStats);
    Font::LimitSizedRendering(-1.0);
    mList.Submit(renderer);
}

} // namespace engine
