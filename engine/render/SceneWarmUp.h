#pragma once
#include <cstddef>

namespace engine {

class Scene;


// Readies a freshly built scene's drawing before its first frame: the scene is drawn into
// the back buffer once through each of its virtual cameras (as the camera will show it
// when that view goes live), so that the GL driver compiles every program variant those
// views use, their meshes and textures are uploaded and the text sizes on screen are
// rasterised. Meant to run behind another picture (the loading screen draws over it before
// the buffers swap). It draws only: the cameras are put back as they were, and nothing of
// the scene is updated, so the game plays as without it.
//
//     for (std::size_t i = 0; i < SceneWarmUp::Views(scene); ++i) SceneWarmUp::Draw(scene, i);
class SceneWarmUp {
public:
    // How many views Draw can draw: one per virtual camera of the scene (active or not),
    // at least one (the main camera where it stands).
    static std::size_t Views(Scene& scene);
    // Draws view `index` (0 .. Views() - 1; past the end: nothing).
    static void Draw(Scene& scene, std::size_t index);
};

} // namespace engine
