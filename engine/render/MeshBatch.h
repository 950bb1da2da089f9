#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Mesh;

// Small meshes of one look merged into one vertex and index list, moved into world space
// on the CPU, so that the renderer draws hundreds of them (the pieces of a crowd of
// passengers, luggage, coins) with a single draw call. Each vertex carries its piece's
// colour and emission; the texture transform is applied to the uvs. A mirrored placement
// has its triangles' corners turned round, so every triangle keeps the front-face winding.
// Given the viewer's position, triangles turned away from it are left out here rather than
// culled by the GPU (a software rasteriser pays for every triangle it is handed).
//
// Merging costs CPU time for every vertex every frame, so it pays for small meshes only
// (Fits); bigger ones are drawn instanced from their own buffers.
class MeshBatch {
public:
    // Meshes up to this many vertices are merged.
    static constexpr std::size_t MaxMeshVertices = 256;

    struct Vertex {
        glm::vec3 Position;
        glm::vec3 Normal; // the placement's normal matrix times the mesh's normal (not renormalised)
        glm::vec2 Uv;
        std::array<std::uint8_t, 4> Color;
        std::array<std::uint8_t, 4> Emission; // rgb, the fourth byte unused
    };
    static_assert(sizeof(Vertex) == 40);

    static bool Fits(const Mesh& mesh);

    // Appends `mesh` placed by `model`; uvs become uv * scaleOffset.xy + scaleOffset.zw.
    // Colours are clamped to 0..1. With `viewer` (a perspective camera's position), the
    // triangles whose back it sees are dropped: for meshes drawn one-sided only.
    void Add(const Mesh& mesh, const glm::mat4& model, const glm::vec4& color, const glm::vec3& emission,
        const glm::vec4& scaleOffset, const glm::vec3* viewer = nullptr);
    void Clear();

    const std::vector<Vertex>& Vertices() const { return mVertices; }
    const std::vector<std::uint32_t>& Indices() const { return mIndices; }
    bool Empty() const { return mIndices.empty(); }

private:
    std::vector<Vertex> mVertices;
    std::vector<std::uint32_t> mIndices;
};

} // namespace engine
