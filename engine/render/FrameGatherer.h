#pragma once
#include <vector>

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class Renderer;
class StillLayer;
struct RenderFrame;
struct RenderStats;

// What a frame takes from the scene, without touching the graphics context: the camera's
// view and side planes, the sun (the first enabled Light, else the renderer's default) and
// the look, then the mesh renderers inside the view, sorted for drawing: small opaque ones
// by look to be merged, the other opaque ones by material, mesh and handedness to be drawn
// instanced (the instanced draws, and the looks' runs, then near to far, each whole and in
// its order, so that the depth test spares the shading of hidden pixels), transparent ones
// queued by depth.
class FrameGatherer {
public:
    // Resets `frame` and fills its view, light, look and mesh lists; counts the culled meshes.
    // With `still`, each merged piece is marked with whether it has settled (StillLayer).
    void Gather(RenderFrame& frame, const Camera& camera, const Renderer& look, const std::vector<Light*>& lights,
        const std::vector<MeshRenderer*>& meshes, RenderStats& stats, StillLayer* still = nullptr) const;
    // Orders the transparent draws far to near; equal depths in the order they were queued.
    void SortTransparent(RenderFrame& frame) const;
};

} // namespace engine
