#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class ParticleSystem;
class Texture;
struct RenderFrame;
struct RenderStats;

// Particles: each system's live particles as camera-facing soft sprites (or solid quads),
// turned in the view plane and sorted far to near within the system; one transparent draw
// per system. The sorting list is kept between frames with its memory.
class ParticleBuilder {
public:
    void Build(RenderFrame& frame, const std::vector<ParticleSystem*>& systems, RenderStats& stats);

private:
    std::shared_ptr<Texture> mSprite; // the soft dot, made at the first frame
    struct Sprite {
        glm::vec3 Position;
        float Depth;
        float Size;
        glm::vec4 Color;
        float Rotation;
        float Aspect;
    };
    std::vector<Sprite> mSprites;
};

} // namespace engine
