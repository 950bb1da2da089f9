/*
 * Turns boxes and triangle meshes into world-space triangles and sorts them into two stores.
 * Walkable triangles are appended to one shared vertex and index list, while each non-walkable
 * call becomes one obstacle with its corners written out and its vertical extent measured. A box
 * is expanded to eight corners and then takes the same path as a mesh.
 */
#include "engine/nav/NavMeshGeometry.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {
// The eight corners of a box (bit 0: +x, bit 1: +y, bit 2: +z) and its twelve triangles,
// wound so that they face outwards.
constexpr std::uint32_t kBoxIndices[36] = {
    0, 2, 3, 0, 3, 1, // -z
    4, 5, 7, 4, 7, 6, // +z
    0, 4, 6, 0, 6, 2, // -x
    1, 3, 7, 1, 7, 5, // +x
    2, 6, 7, 2, 7, 3, // +y
    0, 1, 5, 0, 5, 4, // -y
};
} // namespace

void NavMeshGeometry::AddBox(const glm::mat4& localToWorld, const glm::vec3& center, const glm::vec3& size,
    bool walkable) {
    // A negative size on one axis would mirror the corners and turn the faces of kBoxIndices
    // inwards.
    const glm::vec3 half = glm::abs(size) * 0.5f;
    std::vector<glm::vec3> corners(8);
    for (int i = 0; i < 8; ++i) {
        corners[i] = center + glm::vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                  (i & 4) ? half.z : -half.z);
    }
    AddTriangles(localToWorld, corners, std::vector<std::uint32_t>(std::begin(kBoxIndices), std::end(kBoxIndices)),
        walkable);
}

void NavMeshGeometry::AddTriangles(const glm::mat4& localToWorld, const std::vector<glm::vec3>& vertices,
    const std::vector<std::uint32_t>& indices, bool walkable) {
    std::vector<glm::vec3> world(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) world[i] = glm::vec3(localToWorld * glm::vec4(vertices[i], 1.0f));

    if (walkable) {
        // Indices count from this call's first vertex, so they are shifted past those already
        // stored: with 24 floats held, base is 8 and index 2 becomes 10.
        const int base = static_cast<int>(mVertices.size() / 3);
        for (const glm::vec3& v : world) mVertices.insert(mVertices.end(), {v.x, v.y, v.z});
        for (std::uint32_t index : indices) mIndices.push_back(base + static_cast<int>(index));
        return;
    }

    Obstacle obstacle;
    obstacle.MinY = std::numeric_limits<float>::max();
    obstacle.MaxY = std::numeric_limits<float>::lowest();
    obstacle.Triangles.reserve(indices.size());
    for (std::uint32_t index : indices) {
        const glm::vec3& v = world[index];
        obstacle.Triangles.push_back(v);
        obstacle.MinY = std::min(obstacle.MinY, v.y);
        obstacle.MaxY = std::max(obstacle.MaxY, v.y);
    }
    // Without indices MinY would still lie above MaxY, so no obstacle is stored.
    if (!obstacle.Triangles.empty()) mObstacles.push_back(std::move(obstacle));
}

} // namespace engine
