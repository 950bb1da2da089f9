#pragma once
#include <vector>

namespace engine {

class ImageQuad;
struct RenderFrame;

// Pictures in the world: each visible image as one textured quad (facing the camera for
// billboards), one transparent draw per image.
class ImageBuilder {
public:
    void Build(RenderFrame& frame, const std::vector<ImageQuad*>& images) const;
};

} // namespace engine
