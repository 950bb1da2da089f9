/*
 * Builds navigation meshes from small scenes and checks the paths and sampled points that come out
 * of them. A typical test adds sources to a scene, calls Build and then asks CalculatePath or
 * SamplePosition, so the sources and Settings have to be in place before Build. The floor, the
 * wall and the agent settings come from NavSceneTest, while expected clearances are worked out
 * from plain rectangles in x and z, independently of the mesh. The later tests give Build input it
 * must refuse, and read the outcome from captured log errors and from what the navigation system
 * still answers afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "NavTestScene.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"

using namespace engine;
using navtest::FlatDistance;
using navtest::UseGameSteering;
using navtest::Footprint;

namespace {

class NavMeshBuildTest : public navtest::NavSceneTest {
protected:
    // Every segment of the path keeps at least `clearance` from the wall.
    static void ExpectPathClears(const NavPath& path, const Footprint& wall, float clearance) {
        // Starts at the second corner because a segment needs two. A path with fewer than two
        // corners checks nothing here, so the caller has to assert the corner count first.
        for (std::size_t i = 1; i < path.Corners.size(); ++i)
            EXPECT_GE(wall.Distance(path.Corners[i - 1], path.Corners[i]), clearance)
                << "segment " << i << " from (" << path.Corners[i - 1].x << ", " << path.Corners[i - 1].z << ") to ("
                << path.Corners[i].x << ", " << path.Corners[i].z << ")";
    }
};

// The same wall made three ways: a box, a box turned a quarter round (its footprint then
// lies along x), and a mesh that is a single vertical quad thinner than a voxel.
enum class WallKind { Box, TurnedBox, ThinQuadMesh };

struct WallCase {
    const char* Name;
    WallKind Kind;
    // The rectangle the path is measured against, stated by hand for each case; the second
    // component of its vectors is z. It needs some width even for the flat quad: with Min.x equal
    // to Max.x, Footprint::Crossed gets t0 == t1 and reports no crossing, so a path straight
    // through the wall would pass.
    Footprint Wall;
    glm::vec3 From, To; // on either side of the wall
};

class NavWallKindsTest : public NavMeshBuildTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(NavWallKindsTest, PathGoesRoundTheWall) {
    const WallCase& c = GetParam();
    AddFloor();
    switch (c.Kind) {
    case WallKind::Box: AddWall(); break;
    case WallKind::TurnedBox: {
        GameObject& wall = AddBox("Wall", {0, 1, 0}, {0.4f, 2, 10}, false);
        // The box is 0.4 wide in x and 10 long in z; the quarter turn about y makes it span x -5
        // to 5 and z -0.2 to 0.2, as this case's footprint says.
        wall.GetTransform().SetEulerAngles({0, 90, 0});
        break;
    }
    case WallKind::ThinQuadMesh: {
        GameObject& go = scene.CreateGameObject("Screen");
        go.GetTransform().SetPosition({0, 0, 0});
        auto& source = go.AddComponent<NavMeshSource>();
        source.Walkable = false;
        // Two triangles form an upright quad in the plane x = 0, 10 long and 2 high. It has no
        // thickness at all, so it tests that an obstacle is not lost between voxels.
        source.SetMesh({{0, 0, -5}, {0, 0, 5}, {0, 2, 5}, {0, 2, -5}}, {0, 1, 2, 0, 2, 3});
        break;
    }
    }
    for (NavMeshPartition partition : {NavMeshPartition::Watershed, NavMeshPartition::Monotone}) {
        SCOPED_TRACE(partition == NavMeshPartition::Watershed ? "watershed" : "monotone");
        nav.Settings.Partition = partition;
        // A failed Build leaves the previous mesh in use, so without this assert the monotone
        // round could go on to test the watershed mesh.
        ASSERT_TRUE(nav.Build());
        const NavPath path = nav.CalculatePath(c.From, c.To);
        ASSERT_EQ(path.Status, NavPathStatus::Complete);
        ASSERT_GE(path.Corners.size(), 3u); // at least one turn round an end of the wall
        EXPECT_LT(FlatDistance(path.Corners.front(), c.From), 0.05f);
        EXPECT_LT(FlatDistance(path.Corners.back(), c.To), 0.05f);
        // A detour must cost clearly more than the straight line. In the Box case that line is 10
        // long, while even touching the wall's end at z = 5 takes 2 * sqrt(25 + 25), about 14.1.
        EXPECT_GT(path.Length(), glm::distance(c.From, c.To) + 1.0f);
        // The mesh keeps the agent radius (0.3) from the wall, less what Recast gives away
        // when it simplifies the rounded corners of the walkable area into straight edges.
        ExpectPathClears(path, c.Wall, 0.25f);
    }
}

// The last argument turns Name into the test's suffix. GoogleTest needs these suffixes to be
// unique and free of spaces and punctuation, hence the run-together names.
INSTANTIATE_TEST_SUITE_P(Walls, NavWallKindsTest,
    ::testing::Values(WallCase{"Box", WallKind::Box, {{-0.2f, -5}, {0.2f, 5}}, {-5, 0, 0}, {5, 0, 0}},
        WallCase{"BoxDiagonal", WallKind::Box, {{-0.2f, -5}, {0.2f, 5}}, {-3, 0, -2}, {4, 0, 3}},
        WallCase{"TurnedBox", WallKind::TurnedBox, {{-5, -0.2f}, {5, 0.2f}}, {0, 0, -5}, {0, 0, 5}},
        WallCase{"ThinQuadMesh", WallKind::ThinQuadMesh, {{-0.01f, -5}, {0.01f, 5}}, {-5, 0, 1}, {5, 0, -1}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(NavMeshBuildTest, PathBesideTheWallStaysStraight) {
    BuildFloorAndWall();
    // The wall ends at z = -5, so a line along z = -8 has 3 m to spare. The path should then be
    // just its start and end, 12 long, with no extra corners left over from polygon borders.
    const NavPath path = nav.CalculatePath({-6, 0, -8}, {6, 0, -8});
    ASSERT_EQ(path.Status, NavPathStatus::Complete);
    EXPECT_EQ(path.Corners.size(), 2u);
    EXPECT_NEAR(path.Length(), 12.0f, 0.05f);
}

TEST_F(NavMeshBuildTest, PathToAPointOffTheMeshIsInvalid) {
    BuildFloorAndWall();
    // The floor ends at 10 in x and z, so the target lies far outside the mesh. The second half
    // asks a scene in which Build was never called, which must give the same status.
    EXPECT_EQ(nav.CalculatePath({-5, 0, 0}, {40, 0, 40}).Status, NavPathStatus::Invalid);
    Scene other;
    EXPECT_EQ(other.GetSystem<NavigationSystem>().CalculatePath({0, 0, 0}, {1, 0, 1}).Status, NavPathStatus::Invalid);
}

struct SampleCase {
    const char* Name;
    glm::vec3 Point;
    // Reach of the search in three dimensions, so height counts too: the point 1.5 above the floor
    // is found with a reach of 2 but not with 1.
    float MaxDistance;
    bool Found;
};

class NavSampleTest : public NavMeshBuildTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(NavSampleTest, SamplePositionFindsTheNearestWalkablePoint) {
    const SampleCase& c = GetParam();
    BuildFloorAndWall();
    const std::optional<glm::vec3> hit = nav.SamplePosition(c.Point, c.MaxDistance);
    ASSERT_EQ(hit.has_value(), c.Found);
    // Cases that expect a miss are finished here, since the checks below read the point.
    if (!hit) return;
    EXPECT_LE(glm::distance(*hit, c.Point), c.MaxDistance);
    EXPECT_NEAR(hit->y, 0.0f, 0.15f);                             // on the floor's top
    EXPECT_FALSE(kWall.Grown(0.25f).Contains(*hit));              // never in the wall
    // The walkable area is drawn in from the floor's edge by about the agent radius, so for a
    // floor of half size 10 the sample may lie at most 9.75 out. PastFloorEdge starts at x = 10.5
    // and has to be pulled back inside that limit.
    EXPECT_LE(std::max(std::abs(hit->x), std::abs(hit->z)), kFloorHalf - 0.25f); // nor at the very edge
    // A point on the mesh is its own sample.
    const std::optional<glm::vec3> again = nav.SamplePosition(*hit, 0.01f);
    ASSERT_TRUE(again.has_value());
    EXPECT_LT(glm::distance(*again, *hit), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Points, NavSampleTest,
    ::testing::Values(SampleCase{"AboveFloor", {3, 1.5f, 2}, 2.0f, true},
        SampleCase{"AboveFloorOutOfReach", {3, 1.5f, 2}, 1.0f, false},
        SampleCase{"FarAway", {50, 0, 50}, 2.0f, false},
        SampleCase{"InsideWall", {0, 0, 1}, 1.5f, true},
        SampleCase{"PastFloorEdge", {10.5f, 0, -3}, 2.0f, true}),
    [](const auto& info) { return std::string(info.param.Name); });

struct SlabCase {
    const char* Name;
    float Bottom; // a 0.2 m slab obstacle over the floor's middle
    bool Carves;
};

class NavSlabTest : public NavMeshBuildTest, public ::testing::WithParamInterface<SlabCase> {};

// An obstacle blocks the floor where an agent (1.8 m tall) standing there would touch it.
TEST_P(NavSlabTest, ObstacleCarvesOnlyWhereAnAgentWouldTouchIt) {
    const SlabCase& c = GetParam();
    AddFloor();
    // The centre is raised by half the thickness, so the underside lies exactly at Bottom. At 1.0
    // it is lower than a 1.8 m agent's head; at 2.5 the agent fits beneath.
    AddBox("Slab", {0, c.Bottom + 0.1f, 0}, {3, 0.2f, 3}, false);
    ASSERT_TRUE(nav.Build());
    // The slab reaches 1.5 m out from the origin, so a search of 0.5 m cannot find free floor
    // beside it. With the slab on the floor its own top is only 0.2 m up and within reach, so a
    // miss also shows that an obstacle's top is not walkable.
    EXPECT_EQ(nav.SamplePosition({0, 0, 0}, 0.5f).has_value(), !c.Carves);
}

INSTANTIATE_TEST_SUITE_P(Heights, NavSlabTest,
    ::testing::Values(SlabCase{"OnTheFloor", 0.0f, true}, SlabCase{"AtHeadHeight", 1.0f, true},
        SlabCase{"AboveHeads", 2.5f, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(NavMeshBuildTest, MeshFloorIsPlacedByItsTransformAndWalkableEitherWayUp) {
    for (bool flipped : {false, true}) {
        // Each winding gets a scene of its own, so the second round cannot pass on the first one's
        // mesh. The fixture has prepared only its own nav, which is why the steering values are
        // applied again here.
        Scene local;
        GameObject& go = local.CreateGameObject("Tiles");
        go.GetTransform().SetPosition({100, 2, 0});
        auto& source = go.AddComponent<NavMeshSource>();
        std::vector<std::uint32_t> indices = {0, 1, 2, 0, 2, 3};
        // Swapping two indices of each triangle turns the normals from up to down.
        if (flipped) indices = {0, 2, 1, 0, 3, 2};
        source.SetMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, indices);
        auto& localNav = local.GetSystem<NavigationSystem>();
        UseGameSteering(localNav);
        ASSERT_TRUE(localNav.Build()) << "flipped " << flipped;
        const auto hit = localNav.SamplePosition({101, 2.5f, 1}, 1.0f);
        ASSERT_TRUE(hit.has_value()) << "flipped " << flipped;
        EXPECT_NEAR(hit->y, 2.0f, 0.15f);
        // This spot would be on the floor if the vertices were taken as world positions. Finding
        // nothing shows that the object's offset of (100, 2, 0) was applied.
        EXPECT_FALSE(localNav.SamplePosition({1, 0, 1}, 1.0f).has_value());
    }
}

struct BadMeshCase {
    const char* Name;
    std::vector<glm::vec3> Vertices;
    std::vector<std::uint32_t> Indices;
    const char* Says;
};

class NavBadMeshTest : public NavMeshBuildTest, public ::testing::WithParamInterface<BadMeshCase> {};

TEST_P(NavBadMeshTest, BadMeshIsLeftOutWithAnError) {
    const BadMeshCase& c = GetParam();
    GameObject& go = scene.CreateGameObject("BrokenFloor");
    go.AddComponent<NavMeshSource>().SetMesh(c.Vertices, c.Indices);
    // Capture begins after SetMesh, so the errors counted below are those of Build.
    LogCapture log;
    EXPECT_FALSE(nav.Build());
    EXPECT_FALSE(nav.IsBuilt());
    // Two errors in a fixed order: first the source that is left out, by object name and reason,
    // then the failed build, because that source was the only geometry.
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[0].find("\"BrokenFloor\""), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find(c.Says), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[1].find("no walkable geometry"), std::string::npos) << log.Errors()[1];
}

// A sound triangle facing up, so the index cases fail through their indices alone. With three
// vertices the valid indices are 0 to 2, and 3 is the first one past the end.
const std::vector<glm::vec3> kTriangle = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}};

INSTANTIATE_TEST_SUITE_P(Meshes, NavBadMeshTest,
    ::testing::Values(BadMeshCase{"IndexPastVertices", kTriangle, {0, 1, 3}, "index 3"},
        BadMeshCase{"NotWholeTriangles", kTriangle, {0, 1, 2, 0}, "whole triangles"},
        BadMeshCase{"NotANumber", {{-5, 0, -5}, {-5, std::nanf(""), 5}, {5, 0, 5}}, {0, 1, 2}, "not a finite number"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(NavMeshBuildTest, OnlyActiveEnabledSourcesCount) {
    AddFloor();
    GameObject& wall = AddBox("Wall", {0, 1, 0}, {0.4f, 2, 10}, false);
    wall.SetActive(false);
    GameObject& box = AddBox("Crate", {5, 0.5f, 5}, {2, 1, 2}, false);
    box.GetComponent<NavMeshSource>()->SetEnabled(false);
    ASSERT_TRUE(nav.Build());
    // The reach of 0.1 makes this strict: if the wall counted, the nearest walkable point would be
    // about half a metre away. The same holds for the crate below, which covers 1 m on each side
    // of (5, 5).
    EXPECT_TRUE(nav.SamplePosition({0, 0, 0}, 0.1f).has_value());
    EXPECT_TRUE(nav.SamplePosition({5, 0, 5}, 0.1f).has_value());
}

TEST_F(NavMeshBuildTest, FailedRebuildKeepsThePreviousMesh) {
    AddFloor();
    ASSERT_TRUE(nav.Build());
    EXPECT_GT(nav.PolygonCount(), 0);
    // This takes away the only walkable source, so the next Build has nothing to work with.
    scene.Find("Floor")->GetComponent<NavMeshSource>()->SetEnabled(false);
    LogCapture log;
    EXPECT_FALSE(nav.Build());
    EXPECT_TRUE(log.Contains("Navigation mesh not built: no walkable geometry"));
    EXPECT_TRUE(nav.IsBuilt());
    EXPECT_TRUE(nav.SamplePosition({1, 0, 1}, 0.1f).has_value());
}

TEST_F(NavMeshBuildTest, OversizedGridIsRefused) {
    // The argument is half the side, which gives 4000 / 0.2 = 20000 cells along each axis, or 400
    // million in the grid.
    AddFloor(2000.0f); // 4 km at 0.2 m cells
    LogCapture log;
    EXPECT_FALSE(nav.Build());
    EXPECT_TRUE(log.Contains("too many for a cell size"));
}

} // namespace
