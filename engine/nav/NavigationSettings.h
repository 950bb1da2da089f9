#pragma once
#include <glm/glm.hpp>

namespace engine {

// How Recast cuts the walkable area into regions before tracing polygons.
enum class NavMeshPartition {
    Watershed, // the best polygons and paths; slow to build when many obstacles stand in
               // open floor (each is a hole to be stitched into its region's outline)
    Monotone,  // no holes, so fast whatever the obstacles; long thin polygons, paths may
               // bend a little more before the crowd straightens them
};

// How NavigationSystem::Build() turns the scene's walkable geometry into a navigation
// mesh, how large the crowd that walks on it is, and how the crowd steers. Lengths are
// metres, angles degrees. Changes take effect at the next Build(), but those of the crowd's
// steering, which every crowd step reads.
struct NavigationSettings {
    // --- the agent the mesh is built for
    float AgentRadius = 0.3f;    // the walkable area keeps at least this far from walls and obstacles
    float AgentHeight = 1.8f;    // clearance needed under overhangs
    float AgentMaxClimb = 0.4f;  // highest step that is walked up or down
    float AgentMaxSlope = 45.0f; // steepest walkable slope

    // --- voxels the geometry is sampled into (smaller is finer and slower to build)
    float CellSize = 0.2f;   // horizontal; the agent radius is rounded up to whole cells
    // Vertical. Floors at whole multiples of it (y = 0, 0.5, ...) come out at their height;
    // others up to one cell height above.
    float CellHeight = 0.1f;

    // --- mesh shape
    NavMeshPartition Partition = NavMeshPartition::Watershed;
    float MinRegionArea = 1.0f;          // m²: smaller islands of floor are dropped
    float MergeRegionArea = 8.0f;        // m²: smaller regions merge into their neighbours
    float MaxEdgeLength = 12.0f;         // longest polygon edge along a border
    float MaxSimplificationError = 1.3f; // in cells: how far borders may stray from the voxels
    float DetailSampleDistance = 1.2f;   // height samples along the surface (0: none)
    float DetailSampleMaxError = 0.1f;   // how far the surface may stray from the samples

    // --- crowd
    int MaxAgents = 1024;          // agents that can walk at the same time
    float MaxAgentRadius = 1.0f;   // the largest agent radius the crowd is tuned for
    // How far from a given point the mesh is searched when an agent is placed on it or sent
    // to a destination (half sizes of a box around the point).
    glm::vec3 PlacementHalfExtents{2.0f, 4.0f, 2.0f};

    // --- crowd steering (read by every crowd step)
    // How far ahead, in seconds, agents look when avoiding each other (at least 0.01).
    float AvoidancePredictionTime = 2.0f;
    // Path-finding iterations the crowd may spend in one frame (at least 1).
    int MaxPathIterationsPerFrame = 100;
};

} // namespace engine
