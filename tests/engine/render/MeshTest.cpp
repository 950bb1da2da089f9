/*
 * Checks the geometry of the built-in shapes and the bookkeeping of meshes. One table of closed
 * shapes feeds a parameterised suite that tests each for a watertight surface, outward normals and
 * winding, and the asked size; flat shapes, which have no inside, get a test of their own. The
 * remaining tests cover sharing of equal shapes, bounds and versions after a change, and turning
 * triangles to match their normals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace {

using engine::Mesh;
using MeshPtr = std::shared_ptr<const Mesh>;

// Make is a function so that the mesh is built inside the running test, not while the table is
// initialised before main.
struct Shape {
    const char* Name;
    std::function<MeshPtr()> Make;
    glm::vec3 Size; // expected bounds size
};

// A shape added here must be closed, convex and centred on the origin, as the tests below rely on
// all three. Names become test name suffixes, so they must be unique and free of spaces. The fully
// round box has a height of 0.4, twice its radius, which leaves no flat side on that axis; the
// last capsule's height is likewise twice its radius, leaving no straight part.
const Shape ClosedShapes[] = {
    {"Box", [] { return Mesh::Box({2, 3, 4}); }, {2, 3, 4}},
    {"SmoothBox", [] { return Mesh::SmoothBox({2, 3, 4}); }, {2, 3, 4}},
    {"RoundedBox", [] { return Mesh::RoundedBox({1, 0.6f, 2}, 0.2f); }, {1, 0.6f, 2}},
    {"RoundedBoxFullyRoundOnOneAxis", [] { return Mesh::RoundedBox({1, 0.4f, 1}, 0.2f, 3); }, {1, 0.4f, 1}},
    {"Cylinder", [] { return Mesh::Cylinder(0.5f, 2.0f, 16); }, {1, 2, 1}},
    {"Cone", [] { return Mesh::Cone(0.6f, 1.5f, 20); }, {1.2f, 1.5f, 1.2f}},
    {"Sphere", [] { return Mesh::Sphere(0.5f, 24, 16); }, {1, 1, 1}},
    {"Capsule", [] { return Mesh::Capsule(0.35f, 1.8f); }, {0.7f, 1.8f, 0.7f}},
    {"CapsuleThatIsASphere", [] { return Mesh::Capsule(0.5f, 1.0f, 12, 6); }, {1, 1, 1}},
};

// Positions equal within a small tolerance are one point of the surface.
using PointKey = std::tuple<long, long, long>;
// Rounds to a grid of 0.0001: 0.50001 and 0.49999 become 5000.1 and 4999.9, and both give 5000.
PointKey KeyOf(const glm::vec3& p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

class ClosedMeshTest : public ::testing::TestWithParam<Shape> {};

TEST_P(ClosedMeshTest, EveryEdgeJoinsExactlyTwoTrianglesFacingTheSameWay) {
    const MeshPtr mesh = GetParam().Make();
    ASSERT_GT(mesh->TriangleCount(), 0u);
    std::map<PointKey, int> welded;
    // Maps each vertex index to a welded point. Corners that share a position but differ in normal
    // or texture coordinate are separate vertices, and by raw index their edges would look open.
    // emplace leaves a known key alone and returns its old number; a new key gets the map's size
    // before insertion, so points count 0, 1, 2 and so on.
    std::vector<int> point(mesh->Positions.size());
    for (std::size_t i = 0; i < mesh->Positions.size(); ++i)
        point[i] = welded.emplace(KeyOf(mesh->Positions[i]), static_cast<int>(welded.size())).first->second;
    // Each directed edge once (consistent winding), and its reverse once (closed surface).
    std::map<std::pair<int, int>, int> directed;
    for (std::size_t t = 0; t < mesh->Indices.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            const int a = point[mesh->Indices[t + static_cast<std::size_t>(k)]];
            const int b = point[mesh->Indices[t + static_cast<std::size_t>((k + 1) % 3)]];
            ASSERT_NE(a, b) << "a triangle with no area";
            ++directed[{a, b}];
        }
    // Neighbours wound alike run along their shared edge in opposite directions: triangles 0 1 2
    // and 0 2 3 contribute 2 to 0 and 0 to 2. A flipped neighbour would repeat one direction, and
    // a hole would lack the reverse.
    for (const auto& [edge, count] : directed) {
        EXPECT_EQ(count, 1) << "edge used twice in one direction";
        const auto reverse = directed.find({edge.second, edge.first});
        EXPECT_TRUE(reverse != directed.end()) << "open edge";
    }
}

TEST_P(ClosedMeshTest, NormalsAreUnitLengthPointOutwardAndTrianglesFaceOutward) {
    const MeshPtr mesh = GetParam().Make();
    ASSERT_EQ(mesh->Normals.size(), mesh->Positions.size());
    ASSERT_EQ(mesh->Uvs.size(), mesh->Positions.size());
    const glm::vec3 centre = mesh->BoundsCenter();
    for (std::size_t i = 0; i < mesh->Positions.size(); ++i) {
        EXPECT_NEAR(glm::length(mesh->Normals[i]), 1.0f, 1e-5f);
        // Every shape is convex, so outward means away from the middle.
        EXPECT_GT(glm::dot(mesh->Normals[i], mesh->Positions[i] - centre), 0.0f) << "vertex " << i;
        EXPECT_GE(mesh->Uvs[i].x, -1e-6f);
        EXPECT_LE(mesh->Uvs[i].x, 1.0f + 1e-6f);
        EXPECT_GE(mesh->Uvs[i].y, -1e-6f);
        EXPECT_LE(mesh->Uvs[i].y, 1.0f + 1e-6f);
    }
    // Front faces outside: the cross products of the corners point inwards, so the signed volume is negative.
    double volume = 0.0;
    for (std::size_t t = 0; t < mesh->Indices.size(); t += 3) {
        const glm::vec3 a = mesh->Positions[mesh->Indices[t]] - centre;
        const glm::vec3 b = mesh->Positions[mesh->Indices[t + 1]] - centre;
        const glm::vec3 c = mesh->Positions[mesh->Indices[t + 2]] - centre;
        // A sixth of the triple product is the signed volume of the tetrahedron between the centre
        // and the triangle; over a closed surface these add up to the solid's volume. Box({2, 3,
        // 4}) gives -24, which the 1.0001 factor below lets pass despite the strict comparison.
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    const glm::vec3 s = GetParam().Size;
    EXPECT_LT(volume, 0.0);
    EXPECT_LT(-volume, static_cast<double>(s.x * s.y * s.z) * 1.0001) << "no more than its bounding box";
    EXPECT_GT(-volume, static_cast<double>(s.x * s.y * s.z) * 0.2) << "a solid, not a sliver (a cone fills 26 % of its box)";
}

TEST_P(ClosedMeshTest, BoundsMatchTheAskedSizeAroundTheOrigin) {
    const MeshPtr mesh = GetParam().Make();
    const glm::vec3 size = mesh->BoundsSize();
    const glm::vec3 expected = GetParam().Size;
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(size[axis], expected[axis], 1e-3f) << "axis " << axis;
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(mesh->BoundsCenter()[axis], 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Primitives, ClosedMeshTest, ::testing::ValuesIn(ClosedShapes),
    [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.Name); });

TEST(FlatMeshTest, PlaneFacesUpAndQuadFacesTheCamera) {
    struct Flat {
        MeshPtr Mesh;
        glm::vec3 Normal;
        glm::vec3 Size;
    };
    for (const Flat& f : {Flat{Mesh::Plane({10, 4}, 3), {0, 1, 0}, {10, 0, 4}}, Flat{Mesh::Quad({2, 1}), {0, 0, -1}, {2, 1, 0}}}) {
        EXPECT_EQ(f.Mesh->BoundsSize(), f.Size);
        for (const glm::vec3& n : f.Mesh->Normals) EXPECT_EQ(n, f.Normal);
        float area = 0.0f;
        for (std::size_t t = 0; t < f.Mesh->Indices.size(); t += 3) {
            const glm::vec3& a = f.Mesh->Positions[f.Mesh->Indices[t]];
            const glm::vec3 cross = glm::cross(f.Mesh->Positions[f.Mesh->Indices[t + 1]] - a,
                f.Mesh->Positions[f.Mesh->Indices[t + 2]] - a);
            EXPECT_LT(glm::dot(cross, f.Normal), 0.0f);
            area += 0.5f * glm::length(cross);
        }
        const glm::vec3 s = f.Size;
        // One of the two products is zero because a flat shape has no extent on one axis: the
        // plane gives max(40, 0), the quad max(0, 2). A matching sum rules out missing or doubled
        // triangles.
        EXPECT_NEAR(area, std::max(s.x * s.z, s.x * s.y), 1e-4f);
    }
    // u runs along +x for both, v along +z (plane) or +y (quad).
    const MeshPtr quad = Mesh::Quad();
    for (std::size_t i = 0; i < quad->Positions.size(); ++i) {
        EXPECT_FLOAT_EQ(quad->Uvs[i].x, quad->Positions[i].x + 0.5f);
        EXPECT_FLOAT_EQ(quad->Uvs[i].y, quad->Positions[i].y + 0.5f);
    }
}

TEST(MeshCacheTest, ShapesOfTheSameMeasuresAreSharedAndOthersAreNot) {
    // Comparing shared pointers compares addresses, so equality means one and the same mesh
    // object, not merely equal contents.
    EXPECT_EQ(Mesh::Box({1, 2, 3}), Mesh::Box({1, 2, 3}));
    EXPECT_NE(Mesh::Box({1, 2, 3}), Mesh::Box({1, 2, 3.5f}));
    EXPECT_EQ(Mesh::Sphere(0.5f), Mesh::Sphere(0.5f));
    EXPECT_NE(Mesh::Sphere(0.5f), Mesh::Sphere(0.5f, 12, 8));
    EXPECT_EQ(Mesh::RoundedBox({1, 1, 1}, 0.0f), Mesh::Box({1, 1, 1})) << "no rounding is a plain box";
}

TEST(MeshCacheTest, MarkChangedRecomputesBoundsAndBumpsTheVersion) {
    Mesh mesh;
    mesh.Positions = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}};
    mesh.Normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    mesh.Uvs.resize(3);
    mesh.Indices = {0, 1, 2};
    const auto before = mesh.Version();
    mesh.MarkChanged();
    EXPECT_GT(mesh.Version(), before);
    EXPECT_EQ(mesh.BoundsMax(), glm::vec3(1, 2, 0));
    mesh.OrientTrianglesToNormals();
    // The cross product of the corners is (0, 0, 2), already against the normal at -z, so nothing
    // moves. With the normals at +z the same product agrees with them, and the last two indices
    // are swapped.
    EXPECT_EQ(mesh.Indices, (std::vector<std::uint32_t>{0, 1, 2})) << "already counter-clockwise seen from -z";
    for (auto& n : mesh.Normals) n = {0, 0, 1};
    mesh.OrientTrianglesToNormals();
    EXPECT_EQ(mesh.Indices, (std::vector<std::uint32_t>{0, 2, 1}));
}

TEST(MeshCacheTest, AMeshMadeWhereAnotherWasFreedHasAVersionOfItsOwn) {
    std::uint64_t first = 0;
    {
        Mesh old;
        old.MarkChanged();
        first = old.Version();
    }
    Mesh fresh; // quite likely where the old one was
    // Anything that recognises a mesh by address and version would take the new one for the old if
    // the number came back, so it must differ both before and after the first change.
    EXPECT_NE(fresh.Version(), first);
    fresh.MarkChanged();
    EXPECT_NE(fresh.Version(), first);
    const auto white = [](int, int) { return glm::vec4(1.0f); };
    EXPECT_NE(engine::Texture::FromFunction(1, 1, white)->Version(), engine::Texture::FromFunction(1, 1, white)->Version());
}

} // namespace
