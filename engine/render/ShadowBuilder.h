#pragma once
#include <memory>
#include <vector>

namespace engine {

class MeshRenderer;
class Texture;
struct RenderFrame;
struct RenderStats;

// Blob shadows: a soft dark disc on the ground under every shadow-casting mesh, fainter the
// higher it floats, into the frame's world geometry (RenderFrame::Shadows).
class ShadowBuilder {
public:
    // `groundHeight` where a renderer names no ground of its own. `warmUp`: with no shadow
    // to show, one invisible disc still makes the pass draw (Renderer::RenderWarmUp).
    void Build(RenderFrame& frame, const std::vector<MeshRenderer*>& meshes, float groundHeight, RenderStats& stats,
        bool warmUp = false);

private:
    std::shared_ptr<Texture> mSprite; // the soft disc, made at the first frame
};

} // namespace engine
