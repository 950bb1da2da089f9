#include "engine/ui/UIRenderer.h"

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

void UIRenderer::BuildDrawList(UIDrawList& list, FrameStats* stats) {
    // Atlases that filled up are emptied now, before any quad of this frame points into them.
    list.Sprites().Compact();
    Font::CompactSizedAtlases();
    list.Clear();
    FrameStats counted;
    for (Canvas* canvas : Canvas::ActiveCanvases(mScene)) {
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
    float alpha = parentAlpha;
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->Enabled()) continue;
        if (group->IgnoreParentGroups) alpha = 1.0f;
    }
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>())
        if (group->Enabled()) alpha *= group->Alpha;
    if (alpha > 0.0f) {
        for (Graphic* graphic : object.GetComponents<Graphic>()) {
            if (!graphic->Enabled()) continue;
            graphic->Draw(list, alpha);
            ++stats.Graphics;
        }
    }
    for (std::size_t i = 0, n = object.ChildCount(); i < n; ++i) DrawObject(object.ChildAt(i), alpha, false, list, stats);
}

void UIRenderer::DrawOverlay(Renderer& renderer) {
    BuildDrawList(mList, &mStats);
    mList.Submit(renderer);
}

} // namespace engine
