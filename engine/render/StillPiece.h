#pragma once
#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

class Mesh;
class MeshRenderer;
class Texture;

// Everything the pixels of a merged piece depend on: its mesh, its look (texture,
// lighting, sidedness), where it is and its colours. Two pieces that compare equal draw
// the same pixels under the same view.
struct StillPiece {
    const Mesh* Shape = nullptr;
    std::uint64_t ShapeVersion = 0;
    const Texture* Map = nullptr; // the white texture when the material has none
    std::uint64_t MapVersion = 0;
    bool Lit = true;
    bool DoubleSided = false;
    glm::mat4 World{1.0f};
    glm::vec4 Color{1.0f};
    glm::vec3 Emission{0.0f};
    glm::vec4 ScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};

    // The renderer's piece now, drawn from `map`.
    static StillPiece Of(const MeshRenderer& renderer, const Texture& map);
    bool operator==(const StillPiece&) const = default;
};

// How a mesh renderer looked when last gathered, and for how many gatherings in a row it
// has looked the same (kept on the renderer for the still layer, StillLayer).
struct StillTrack {
    StillPiece Last;
    std::uint32_t SameFrames = 0;
    bool Moved = false; // it has changed after it had settled once
};

} // namespace engine
