/*
 * Turns walkable triangles and obstacle footprints into a Detour navigation mesh. Recast voxelises
 * the triangles into a heightfield, which is filtered and compacted; obstacles are then carved
 * out, the rest is shrunk by the agent radius, and regions, contours, polygons and surface detail
 * are derived in turn. Each step reads the result of an earlier one, so the order is fixed. Detour
 * finally packs the polygons into one data block that the returned mesh owns.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavigationSettings.h"

namespace engine {

namespace {

// Largest voxel grid a build may allocate (about 32 MB of column headers).
constexpr long kMaxGridCells = 2048L * 2048L;

// Keeps the last error Recast reports, so that a failed step can say why.
class RecastContext : public rcContext {
public:
    RecastContext() : rcContext(true) {}
    std::string LastError;

protected:
    // Recast passes the length separately; clamping it at zero keeps a negative length from
    // becoming a huge unsigned count.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) LastError.assign(msg, static_cast<std::size_t>(std::max(len, 0)));
    }
};

// One overload per Recast type lets a single deleter serve every RecastPtr, so each early return
// in Build frees what was allocated so far.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// Every MeshPtr is constructed with this deleter, the empty ones too; unique_ptr does not call it
// for a null pointer.
void FreeNavMesh(dtNavMesh* mesh) { dtFreeNavMesh(mesh); }

// Walkable when the slope of the face, seen from either side, is at most `maxSlope`.
std::vector<unsigned char> WalkableAreas(const NavMeshGeometry& geometry, float maxSlopeDegrees) {
    const auto& v = geometry.WalkableVertices();
    const auto& idx = geometry.WalkableIndices();
    // The upward part of a unit normal is the cosine of the slope: a limit of 45 degrees gives
    // 0.707, so a 60 degree face, at 0.5, is rejected.
    const float minUp = std::cos(glm::radians(std::clamp(maxSlopeDegrees, 0.0f, 90.0f)));
    std::vector<unsigned char> areas(idx.size() / 3, RC_NULL_AREA);
    for (std::size_t t = 0; t < areas.size(); ++t) {
        // Vertices are packed as x, y, z floats, so a vertex index is multiplied by three to reach
        // its first coordinate.
        const float* a = &v[idx[t * 3] * 3];
        const float* b = &v[idx[t * 3 + 1] * 3];
        const float* c = &v[idx[t * 3 + 2] * 3];
        const glm::vec3 n = glm::cross(glm::vec3(b[0] - a[0], b[1] - a[1], b[2] - a[2]),
            glm::vec3(c[0] - a[0], c[1] - a[1], c[2] - a[2]));
        const float len = glm::length(n);
        // The length test comes first because a triangle without area has no normal to divide by;
        // it stays unwalkable. The absolute value makes the winding order irrelevant, and the
        // small tolerance keeps faces exactly at the limit.
        if (len > 1e-12f && std::abs(n.y) / len >= minUp - 1e-6f) areas[t] = RC_WALKABLE_AREA;
    }
    return areas;
}

// Whether the square [lo, hi] overlaps the triangle (a, b, c), all in the xz plane.
// Separating axes: the square's two and the triangle's three edge normals. A triangle
// seen edge-on (a vertical face) is a segment, which still blocks what it crosses.
bool SquareOverlapsTriangle(glm::vec2 lo, glm::vec2 hi, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // The y of these points is world z. The comparisons are strict, so shapes that merely touch
    // count as overlapping and the cell is carved.
    if (std::max({a.x, b.x, c.x}) < lo.x || std::min({a.x, b.x, c.x}) > hi.x) return false;
    if (std::max({a.y, b.y, c.y}) < lo.y || std::min({a.y, b.y, c.y}) > hi.y) return false;
    const glm::vec2 tri[3] = {a, b, c};
    const glm::vec2 square[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    for (int e = 0; e < 3; ++e) {
        const glm::vec2 edge = tri[(e + 1) % 3] - tri[e];
        // A zero-length edge gives a zero axis on which every projection is 0, so it cannot
        // separate anything and the other axes decide.
        const glm::vec2 axis(-edge.y, edge.x);
        float tMin = glm::dot(axis, tri[0]), tMax = tMin;
        for (int i = 1; i < 3; ++i) {
            const float d = glm::dot(axis, tri[i]);
            tMin = std::min(tMin, d);
            tMax = std::max(tMax, d);
        }
        float sMin = glm::dot(axis, square[0]), sMax = sMin;
        for (int i = 1; i < 4; ++i) {
            const float d = glm::dot(axis, square[i]);
            sMin = std::min(sMin, d);
            sMax = std::max(sMax, d);
        }
        // For the square (0,0)-(1,1) and the triangle (2,0.5), (0.5,2), (2,2), the bounding boxes
        // overlap, but on the first edge's axis the triangle spans -6 to -3.75 and the square -3
        // to 0, so they are apart.
        if (tMax < sMin || sMax < tMin) return false;
    }
    return true;
}

// Removes from the walkable area every cell that an obstacle's footprint touches, on the
// floors where an agent of `agentHeight` would overlap the obstacle vertically.
void CarveObstacles(const NavMeshGeometry& geometry, float agentHeight, rcCompactHeightfield& chf) {
    const float cs = chf.cs;
    const float ch = chf.ch;
    for (const NavMeshGeometry::Obstacle& obstacle : geometry.Obstacles()) {
        // An agent standing at floor height y occupies [y, y + height]: it meets the obstacle
        // when y lies in (MinY - height, MaxY].
        const int spanMin = static_cast<int>(std::floor((obstacle.MinY - agentHeight - chf.bmin[1]) / ch));
        // Heights become whole cells above the grid base, rounded outwards. With the base at 0,
        // cells of 0.25, an agent of height 1 and an obstacle from 1.5 to 2, floors 2 to 8 are
        // blocked.
        const int spanMax = static_cast<int>(std::ceil((obstacle.MaxY - chf.bmin[1]) / ch));
        // The whole blocked range lies below the grid base, where there are no floors.
        if (spanMax < 0) continue;
        for (std::size_t t = 0; t + 2 < obstacle.Triangles.size(); t += 3) {
            const glm::vec2 a(obstacle.Triangles[t].x, obstacle.Triangles[t].z);
            const glm::vec2 b(obstacle.Triangles[t + 1].x, obstacle.Triangles[t + 1].z);
            const glm::vec2 c(obstacle.Triangles[t + 2].x, obstacle.Triangles[t + 2].z);
            // The triangle's bounding box is clipped to the grid; one that lies entirely outside
            // leaves an empty range, and the loops below do nothing.
            const int x0 = std::max(0, static_cast<int>(std::floor((std::min({a.x, b.x, c.x}) - chf.bmin[0]) / cs)));
            const int x1 = std::min(chf.width - 1,
                static_cast<int>(std::floor((std::max({a.x, b.x, c.x}) - chf.bmin[0]) / cs)));
            const int z0 = std::max(0, static_cast<int>(std::floor((std::min({a.y, b.y, c.y}) - chf.bmin[2]) / cs)));
            const int z1 = std::min(chf.height - 1,
                static_cast<int>(std::floor((std::max({a.y, b.y, c.y}) - chf.bmin[2]) / cs)));
            for (int z = z0; z <= z1; ++z) {
                for (int x = x0; x <= x1; ++x) {
                    const glm::vec2 lo(chf.bmin[0] + x * cs, chf.bmin[2] + z * cs);
                    if (!SquareOverlapsTriangle(lo, lo + glm::vec2(cs), a, b, c)) continue;
                    const rcCompactCell& cell = chf.cells[x + z * chf.width];
                    // A column holds one span for each floor stacked in it, so a bridge can stay
                    // walkable while the ground under it is carved.
                    for (unsigned int i = cell.index, n = cell.index + cell.count; i < n; ++i) {
                        const int y = chf.spans[i].y;
                        // Only the area mark changes. The span itself stays, and the erosion that
                        // follows treats it as a border to keep away from.
                        if (y >= spanMin && y <= spanMax) chf.areas[i] = RC_NULL_AREA;
                    }
                }
            }
        }
    }
}

std::string Failed(const char* step, const RecastContext& ctx) {
    std::string message = std::string(step) + " failed";
    if (!ctx.LastError.empty()) message += " (" + ctx.LastError + ")";
    return message;
}

} // namespace

// On failure returns an empty pointer and puts the reason in `error`; on success `error` is left
// as it was.
NavMeshBuilder::MeshPtr NavMeshBuilder::Build(const NavMeshGeometry& geometry, const NavigationSettings& s,
    std::string& error) {
    MeshPtr none(nullptr, FreeNavMesh);
    // Tested first because the bounds computed further down need at least one vertex.
    if (geometry.WalkableTriangleCount() == 0) {
        error = "no walkable geometry";
        return none;
    }
    // The comparisons are negated so that a NaN setting, for which every comparison is false, is
    // rejected as well.
    if (!(s.CellSize > 0.0f) || !(s.CellHeight > 0.0f) || !(s.AgentHeight > 0.0f) || !(s.AgentRadius >= 0.0f) ||
        !(s.AgentMaxClimb >= 0.0f)) {
        error = "cell sizes and agent height must be positive, agent radius and climb not negative";
        return none;
    }

    rcConfig cfg{};
    cfg.cs = s.CellSize;
    cfg.ch = s.CellHeight;
    cfg.walkableSlopeAngle = s.AgentMaxSlope;
    // Height and radius round up and climb rounds down, so the voxel agent is never more capable
    // than the real one: with cells 0.3 high, a height of 2 becomes 7 cells and a climb of 0.4
    // becomes 1. The small amount taken off the radius keeps a quotient a hair above 3 from
    // becoming 4.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.AgentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.AgentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.AgentRadius / cfg.cs - 1e-4f));
    cfg.maxEdgeLen = static_cast<int>(s.MaxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.MaxSimplificationError;
    // Areas are divided by the area of a cell: 2 square metres with cells of 0.25 make 32 cells.
    cfg.minRegionArea = static_cast<int>(s.MinRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(s.MergeRegionArea / (cfg.cs * cfg.cs));
    // Detour refuses polygons with more vertices than this constant.
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Recast takes a sampling distance of either 0, meaning no extra samples, or at least 0.9 of a
    // cell; anything shorter is therefore turned into 0.
    cfg.detailSampleDist = s.DetailSampleDistance < 0.9f * cfg.cs ? 0.0f : s.DetailSampleDistance;
    cfg.detailSampleMaxError = s.DetailSampleMaxError;

    const auto& verts = geometry.WalkableVertices();
    const auto& tris = geometry.WalkableIndices();
    const int vertCount = static_cast<int>(verts.size() / 3);
    const int triCount = geometry.WalkableTriangleCount();
    rcCalcBounds(verts.data(), vertCount, cfg.bmin, cfg.bmax);
    // Recast rounds the tops of surfaces up to whole cells above the grid's base. Basing
    // the grid on a whole multiple of the cell height (less a hair, against rounding) makes
    // floors at such heights come out exact instead of a cell too high.
    cfg.bmin[1] = (std::floor(cfg.bmin[1] / cfg.ch) - 1.0f) * cfg.ch + 0.01f * cfg.ch;
    // For a floor at height 0 and cells 0.2 high, the base is now -0.198; the floor lies 0.99
    // cells above it, rounds up to one and comes out at 0.002. The top gets one cell of headroom.
    cfg.bmax[1] += cfg.ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // The grid size is rounded to whole cells, so a strip narrower than half a cell would
    // otherwise get a width of 0.
    cfg.width = std::max(cfg.width, 1);
    cfg.height = std::max(cfg.height, 1);
    // Checked before anything is allocated. The limit of 4,194,304 cells corresponds to a square
    // of about 410 m a side with cells of 0.2.
    if (static_cast<long>(cfg.width) * cfg.height > kMaxGridCells) {
        error = "the walkable area is " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                " cells, too many for a cell size of " + std::to_string(cfg.cs);
        return none;
    }

    RecastContext ctx;
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = Failed("allocating the voxel grid", ctx);
        return none;
    }
    const std::vector<unsigned char> areas = WalkableAreas(geometry, cfg.walkableSlopeAngle);
    if (!rcRasterizeTriangles(&ctx, verts.data(), vertCount, tris.data(), areas.data(), triCount, *solid,
            cfg.walkableClimb)) {
        error = Failed("voxelising the geometry", ctx);
        return none;
    }
    // This filter must run before the ledge filter, because it makes low steps above walkable
    // ground walkable again and would undo marks the ledge filter had set.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        error = Failed("compacting the voxels", ctx);
        return none;
    }
    // The compact field holds all that later steps read, so the voxel grid's memory is released
    // early.
    solid.reset();

    // Obstacles first, then erosion: the agent radius then keeps agents off obstacles too.
    CarveObstacles(geometry, s.AgentHeight, *chf);
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        error = Failed("keeping the agent radius from walls", ctx);
        return none;
    }
    bool partitioned = false;
    switch (s.Partition) {
    case NavMeshPartition::Watershed:
        // Watershed regions grow from the distance field, so it has to be built first; the
        // monotone method does without it. The 0 is the border size, as the mesh is a single tile
        // with no neighbours to join.
        partitioned = rcBuildDistanceField(&ctx, *chf) &&
                      rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
        break;
    case NavMeshPartition::Monotone:
        partitioned = rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
        break;
    }
    if (!partitioned) {
        error = Failed("partitioning the walkable area", ctx);
        return none;
    }

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        error = Failed("tracing region borders", ctx);
        return none;
    }
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) {
        error = Failed("building polygons", ctx);
        return none;
    }
    // An empty result does not count as a failed step in Recast, so it needs its own test and
    // message.
    if (polys->npolys == 0) {
        error = "nothing walkable is left once obstacles and the agent radius are taken away";
        return none;
    }
    // Detail heights are sampled from the compact field, which is why that field is kept until
    // here.
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        error = Failed("sampling surface heights", ctx);
        return none;
    }
    // Recast leaves the flags to the caller, and Detour's query filters skip a polygon whose flags
    // are 0.
    for (int i = 0; i < polys->npolys; ++i)
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? WalkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // The agent's sizes go in as world units straight from the settings, not as the rounded cell
    // counts used for voxelising.
    params.walkableHeight = s.AgentHeight;
    params.walkableRadius = s.AgentRadius;
    params.walkableClimb = s.AgentMaxClimb;
    // Polygon vertices are stored as cell offsets from these bounds, so the bounds must come from
    // the same polygon mesh.
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = "packing the mesh failed (" + std::to_string(polys->nverts) + " vertices; at most 65535)";
        return none;
    }
    MeshPtr mesh(dtAllocNavMesh(), FreeNavMesh);
    // DT_TILE_FREE_DATA hands the data block to the mesh once init succeeds. Until then it belongs
    // to this function, which frees it when the mesh cannot be allocated or loaded.
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "loading the mesh failed";
        return none;
    }
    return mesh;
}

} // namespace engine
