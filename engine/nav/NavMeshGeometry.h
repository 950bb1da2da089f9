#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// The world-space triangles a navigation mesh is built from. Walkable triangles make
// floor (where their slope allows); each obstacle is a closed set of triangles whose
// footprint is carved out of any floor that an agent standing there would share with it.
class NavMeshGeometry {
public:
    struct Obstacle {
        std::vector<glm::vec3> Triangles; // three corners per triangle
        float MinY = 0.0f;                // vertical extent of the whole obstacle
        float MaxY = 0.0f;
    };

    // Triangles of a box of `size` around `center`, both in the space that `localToWorld`
    // maps to the world (an object's local space).
    void AddBox(const glm::mat4& localToWorld, const glm::vec3& center, const glm::vec3& size, bool walkable);
    // Triangles given by index triples into `vertices` (local space of `localToWorld`).
    // Indices must be in range and come in threes; the caller checks.
    void AddTriangles(const glm::mat4& localToWorld, const std::vector<glm::vec3>& vertices,
        const std::vector<std::uint32_t>& indices, bool walkable);

    const std::vector<float>& WalkableVertices() const { return mVertices; } // x, y, z per vertex
    const std::vector<int>& WalkableIndices() const { return mIndices; }     // three per triangle
    int WalkableTriangleCount() const { return static_cast<int>(mIndices.size() / 3); }
    const std::vector<Obstacle>& Obstacles() const { return mObstacles; }

private:
    std::vector<float> mVertices;
    std::vector<int> mIndices;
    std::vector<Obstacle> mObstacles;
};

} // namespace engine
