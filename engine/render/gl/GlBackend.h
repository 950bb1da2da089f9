#pragma once
// The renderer's OpenGL ES side. Internal: included by the render module's .cpp files only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bitmap.h"
#include "engine/render/MeshBuilder.h"

namespace engine {

class DynamicGeometry;
class Letterbox;
class MeshBatch;
class MeshRenderer;
struct RenderFrame;
struct RenderStats;

namespace gl {

// Draws what the gatherer and the builders made: the programs (compiled once per graphics
// context and shared by every renderer of it), the buffers the frame's vertices and
// instances go up in, the GL state it knows of (to skip repeated binds), the draw calls of
// each pass, the smaller target of the scene below a render scale of 1, and reading the
// picture back.
class GlBackend {
public:
    GlBackend();
    ~GlBackend();
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    // True while a graphics context exists to draw into.
    static bool Ready();
    // Makes the programs and buffers for the current context (or finds them made); false
    // when they cannot be made (the reason is in the error log).
    bool Prepare();

    // The picture's rectangle on the window: bars of `barColor` around it where the window's
    // shape differs, then the viewport and scissor on it and the frame's starting state.
    void BeginFrame(const Letterbox& picture, const glm::vec4& barColor);
    // Leaves the context in its resting state (and the scissor off).
    void EndFrame();
    // The size of the scene's picture at `renderScale` (0.25 to 1) of the picture's.
    static glm::ivec2 SceneTargetSize(const Letterbox& picture, float renderScale);
    // Below a render scale of 1: binds the smaller target of the scene (made or resized as
    // needed) and its viewport; false when the scene draws straight into the window. When no
    // target can be made, `renderScale` goes back to 1.
    bool BeginSceneTarget(const Letterbox& picture, float& renderScale);
    // Back to the window: the scene's target stretched over the picture.
    void EndSceneTarget(const Letterbox& picture, RenderStats& stats);
    void Clear(const glm::vec4& color);

    // The still layer (StillLayer), for a scene drawn into the window or, when `targeted`,
    // into the scene's target. Makes sure the still picture's target is there, the size
    // and depth format of where the scene is drawn; false when it cannot be (said once).
    bool PrepareStill(const Letterbox& picture, bool targeted);
    // Whether it holds a picture saved since it was made.
    bool HasStillPicture() const;
    // Draws the still pieces (MeshBuilder::StillBatch) where the scene is drawn.
    void DrawStill(const RenderFrame& frame, const MeshBuilder& meshes, RenderStats& stats);
    // Copies colour and depth from where the scene is drawn into the still picture, or back.
    void SaveStill(const Letterbox& picture, bool targeted) { CopyStill(picture, targeted, true); }
    void RestoreStill(const Letterbox& picture, bool targeted) { CopyStill(picture, targeted, false); }

    // Forgets the GL state of the last frame.
    void BeginScene();
    // The opaque meshes: instanced ones in their sorted runs, then the merged batch.
    void DrawOpaque(const RenderFrame& frame, const MeshBuilder& meshes, RenderStats& stats);
    // The sky gradient behind what the opaque pass left uncovered.
    void DrawSky(const RenderFrame& frame, RenderStats& stats);
    // Everything transparent, in the frame's order (sorted by the gatherer): the shadows
    // first, then meshes and ranges of the world geometry, uploaded here.
    void DrawTransparent(const RenderFrame& frame, RenderStats& stats);
    // The screen-space overlay over everything, in pixels of a `width` by `height` screen.
    void DrawOverlay(const DynamicGeometry& overlay, int width, int height, RenderStats& stats);
    // The overlay's kept picture (OverlayLayer): on `rebuild`, `kept` is drawn into it
    // first; then it is laid over the picture, premultiplied, in the rectangles of `cover`.
    // False when its target cannot be made (nothing is drawn; said once).
    bool DrawKeptOverlay(const DynamicGeometry& kept, bool rebuild, const std::vector<glm::vec4>& cover,
        const Letterbox& picture, int width, int height, RenderStats& stats);

    // The picture's pixels (top row first, opaque), `width` by `height` from the picture's corner.
    void ReadPixels(const Letterbox& picture, int width, int height, Bitmap& bitmap) const;

private:
    struct Objects;
    struct State;
    // The context's programs and buffers while some renderer holds them.
    static std::weak_ptr<Objects>& Shared();
    void DrawMeshes(const MeshRenderer& renderer, std::size_t firstInstance, std::size_t count, bool mirrored,
        RenderStats& stats);
    void CopyStill(const Letterbox& picture, bool targeted, bool save);
    void DrawMerged(const RenderFrame& frame, const MeshBatch& batch, const std::vector<MeshBuilder::Run>& runs,
        RenderStats& stats);

    // The programs and buffers, shared by every renderer of the graphics context: the
    // loading screen's renderer compiles them, the game scene's finds them ready.
    std::shared_ptr<Objects> mObjects;
    std::unique_ptr<State> mState;
    // This renderer's still picture (its own: another renderer of the context keeps another).
    struct StillTarget;
    std::unique_ptr<StillTarget> mStill;
    // This renderer's kept overlay picture, and the quads that lay it.
    struct OverlayTarget;
    std::unique_ptr<OverlayTarget> mOverlay;
};

} // namespace gl
} // namespace engine
