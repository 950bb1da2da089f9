#pragma once
#include <cstddef>
#include "engine/core/Event.h"
#include "engine/core/SceneSystem.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class Canvas;
class GameObject;
class Renderer;
class Scene;

// Draws the scene's UI over the 3D picture: every active canvas (Canvas::ActiveCanvases,
// by sort order), each one's hierarchy depth first in child order, a parent before its
// children. Inactive objects (and everything below them) and disabled graphics are
// skipped; canvas groups multiply their alpha down the hierarchy, and what comes out
// fully transparent is not drawn. A canvas inside another canvas is drawn in its own turn.
//
// It draws in the renderer's overlay (Renderer::OnDrawOverlay), so without a graphics
// context it does nothing at all. Created by the first canvas that is enabled.
class UIRenderer : public SceneSystem {
public:
    // What the last drawn frame of UI held.
    struct FrameStats {
        int Canvases = 0;
        int Graphics = 0;  // graphics drawn
        int Quads = 0;
        int DrawCalls = 0; // batches: runs of quads with one texture and mode
    };

    // How long a drawn frame may spend rendering new letters (Font::LimitSizedRendering).
    static constexpr double LetterMsPerFrame = 6.0;

    explicit UIRenderer(Scene& scene);
    ~UIRenderer() override;
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    // Fills `list` with the UI of the scene as it stands (what a frame draws); `stats`
    // counts it. Works without graphics: tests and benchmarks look at the list.
    void BuildDrawList(UIDrawList& list, FrameStats* stats = nullptr);

    // Rasterises ahead the letters and icons of every graphic of the scene, active or not
    // (the hidden panels too), at the sizes they rest at: for a loading screen, so that a
    // panel opening in play does not stop a frame to make them.
    static void PrepareLetters(Scene& scene);
    // The same a part at a time: from the scene's graphic `next` on, until `milliseconds`
    // have passed; `next` moves on. True when every graphic is prepared.
    static bool PrepareLetters(Scene& scene, std::size_t& next, double milliseconds);

    const FrameStats& Stats() const { return mStats; }
    // The quads of the last drawn frame.
    const UIDrawList& LastDrawList() const { return mList; }

private:
    void DrawOverlay(Renderer& renderer);
    void DrawObject(GameObject& object, float parentAlpha, bool isCanvasRoot, UIDrawList& list, FrameStats& stats);

    Scene& mScene;
    Subscription mOverlay;
    UIDrawList mList;
    FrameStats mStats;
    std::vector<Canvas*> mCanvases; // this frame's, kept with its memory
};

} // namespace engine
