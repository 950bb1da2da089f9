#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class NavMeshGeometry;

// Marks geometry of its object for the navigation mesh: a box or a triangle mesh, in the
// object's local space (the object's world transform places it). A walkable source makes
// floor: its faces that are flat enough to walk on, on either side. An obstacle
// (Walkable = false) makes no floor and carves its footprint out of the floor beneath and
// around it: walls, desks, counters. NavigationSystem::Build() reads every active and
// enabled source of the scene; moving a source later changes nothing until the next build.
class NavMeshSource : public Component {
public:
    enum class Shape { Box, Mesh };

    Shape SourceShape = Shape::Box;
    bool Walkable = true;

    // Box: centre and full size in local space.
    glm::vec3 Center{0.0f};
    glm::vec3 Size{1.0f};

    // Mesh: local vertices and three indices per triangle.
    std::vector<glm::vec3> Vertices;
    std::vector<std::uint32_t> Indices;

    // Shorthands that set the shape and its data together.
    void SetBox(const glm::vec3& center, const glm::vec3& size);
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);

    // Appends this source's triangles in world space. A mesh whose indices do not come in
    // threes or point past its vertices is left out, with an error naming the object.
    // Returns whether anything was added.
    bool CollectInto(NavMeshGeometry& geometry) const;
};

} // namespace engine
