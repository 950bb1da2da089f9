#pragma once
#include <memory>
#include <string>

class dtNavMesh; // Detour's mesh; only the navigation module's .cpp files see its definition

namespace engine {

class NavMeshGeometry;
struct NavigationSettings;

// Builds a single-tile Detour navigation mesh from world-space geometry with Recast:
// walkable triangles are voxelised, obstacle footprints carved out, the walkable area
// shrunk by the agent radius, and what remains traced into convex polygons.
class NavMeshBuilder {
public:
    using MeshPtr = std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)>;

    // Every polygon of a built mesh carries this flag; queries walk on it.
    static constexpr unsigned short WalkableFlag = 1;

    // The mesh, or an empty pointer with `error` saying why nothing could be built.
    static MeshPtr Build(const NavMeshGeometry& geometry, const NavigationSettings& settings, std::string& error);
};

} // namespace engine
