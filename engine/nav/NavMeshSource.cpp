/*
 * Keeps the shape of one scene object and hands it over in world space when a navigation mesh is
 * built. The setters only store what they are given; the checks wait until CollectInto. That
 * method rejects a bad source before it adds a triangle, so a source goes in whole or not at all.
 */
#include "engine/nav/NavMeshSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshGeometry.h"

namespace engine {

void NavMeshSource::SetBox(const glm::vec3& center, const glm::vec3& size) {
    SourceShape = Shape::Box;
    Center = center;
    Size = size;
}

void NavMeshSource::SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    SourceShape = Shape::Mesh;
    Vertices = std::move(vertices);
    Indices = std::move(indices);
}

namespace {
bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsFinite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}
} // namespace

bool NavMeshSource::CollectInto(NavMeshGeometry& geometry) const {
    const std::string owner = "Navigation mesh source on \"" + GetGameObject().Name() + "\"";
    const glm::mat4& localToWorld = GetTransform().LocalToWorldMatrix();
    // Only the data of the shape in use is tested, so a stray value in Center does not keep a mesh
    // out.
    const bool finite =
        IsFinite(localToWorld) && (SourceShape == Shape::Box
                                          ? IsFinite(Center) && IsFinite(Size)
                                          : std::all_of(Vertices.begin(), Vertices.end(),
                                                [](const glm::vec3& v) { return IsFinite(v); }));
    if (!finite) {
        Log::Error(owner + ": its shape or transform holds a value that is not a finite number; left out");
        return false;
    }
    if (SourceShape == Shape::Box) {
        geometry.AddBox(localToWorld, Center, Size, Walkable);
        return true;
    }

    if (Indices.size() % 3 != 0) {
        Log::Error(owner + ": " + std::to_string(Indices.size()) + " indices do not make whole triangles; left out");
        return false;
    }
    // AddTriangles looks vertices up without a range check, so an index equal to the vertex count
    // must be stopped here.
    for (std::uint32_t index : Indices) {
        if (index >= Vertices.size()) {
            Log::Error(owner + ": index " + std::to_string(index) + " is past its " + std::to_string(Vertices.size()) +
                       " vertices; left out");
            return false;
        }
    }
    // A mesh without indices is no error: nothing is added and nothing is logged.
    if (Indices.empty()) return false;
    geometry.AddTriangles(localToWorld, Vertices, Indices, Walkable);
    return true;
}

} // namespace engine
