/*
 * Checks that merging meshes into one batch yields vertices already placed, coloured and given
 * their texture coordinates, and triangles that still face the right way. The tests pass Add a
 * mesh, a matrix, a colour, an emission, a texture scale and offset and, for culling, a viewer,
 * then read back the vertex and index arrays. Plain, mirrored and culled pieces all go through the
 * same winding check.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBatch.h"

namespace {

using engine::Mesh;
using engine::MeshBatch;

// The product is translate * rotate * scale, so a point is scaled first, then turned about y, then
// moved. With at (0, 5, 0), yaw 90 and scale (4, 1, 1), the point (0.5, 0, 0) becomes (2, 0, 0),
// then (0, 0, -2), then (0, 5, -2).
glm::mat4 Placement(const glm::vec3& at, float yawDegrees, const glm::vec3& scale) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
    m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    return glm::scale(m, scale);
}

// Every merged triangle must keep the mesh convention: seen from the side its normals
// point to, cross(b - a, c - a) points against the normal.
void ExpectFrontWinding(const MeshBatch& batch) {
    const auto& v = batch.Vertices();
    const auto& idx = batch.Indices();
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        const glm::vec3 a = v[idx[t]].Position, b = v[idx[t + 1]].Position, c = v[idx[t + 2]].Position;
        // Only the sign of the dot product counts, so the summed normals need no normalising. A
        // triangle with no area gives 0 and fails the strict comparison.
        const glm::vec3 normal = v[idx[t]].Normal + v[idx[t + 1]].Normal + v[idx[t + 2]].Normal;
        EXPECT_LT(glm::dot(glm::cross(b - a, c - a), normal), 0.0f) << "triangle " << t / 3;
    }
}

TEST(MeshBatchTest, PiecesArePlacedColouredAndIndexedOneAfterAnother) {
    const auto box = Mesh::Box({1, 1, 1});
    MeshBatch batch;
    batch.Add(*box, Placement({10, 0, 0}, 0.0f, {1, 1, 1}), {1, 0, 0, 1}, {0, 0, 0}, {1, 1, 0, 0});
    // Stretched along x: its normals must stay perpendicular to the faces, not lean with the scale.
    const glm::mat4 second = Placement({0, 5, 0}, 90.0f, {4, 1, 1});
    batch.Add(*box, second, {0.5f, 2.0f, -1.0f, 1.0f}, {0.2f, 0, 0}, {2, 3, 0.5f, 0.25f});

    const std::size_t n = box->Positions.size();
    ASSERT_EQ(batch.Vertices().size(), 2 * n);
    ASSERT_EQ(batch.Indices().size(), 2 * box->Indices.size());
    // The second piece's indices are shifted by the n vertices already there; unshifted, they
    // would draw the first piece again.
    for (std::size_t i = 0; i < box->Indices.size(); ++i)
        EXPECT_EQ(batch.Indices()[box->Indices.size() + i], box->Indices[i] + n);

    for (std::size_t i = 0; i < n; ++i) {
        const MeshBatch::Vertex& first = batch.Vertices()[i];
        const MeshBatch::Vertex& v = batch.Vertices()[n + i];
        EXPECT_FLOAT_EQ(first.Position.x, box->Positions[i].x + 10.0f);
        const glm::vec3 expected = glm::vec3(second * glm::vec4(box->Positions[i], 1.0f));
        EXPECT_NEAR(glm::distance(v.Position, expected), 0.0f, 1e-5f);
        EXPECT_FLOAT_EQ(v.Uv.x, box->Uvs[i].x * 2.0f + 0.5f);
        EXPECT_FLOAT_EQ(v.Uv.y, box->Uvs[i].y * 3.0f + 0.25f);
        // 0.5 * 255 is 127.5, stored as 128; 2.0 and -1.0 end at 255 and 0. The emission below is
        // 0.2 * 255 = 51.
        EXPECT_EQ(v.Color, (std::array<std::uint8_t, 4>{128, 255, 0, 255})); // clamped to 0..1
        EXPECT_EQ(v.Emission[0], 51);
    }
    ExpectFrontWinding(batch);

    batch.Clear();
    EXPECT_TRUE(batch.Empty());
    EXPECT_TRUE(batch.Vertices().empty());
}

TEST(MeshBatchTest, NormalsOfAStretchedPieceStayPerpendicularToItsSurface) {
    // A unit sphere stretched 4 times along x and turned is an ellipsoid; at the point
    // R * S * p its surface normal runs along R * S^-1 * p.
    const auto sphere = Mesh::Sphere(1.0f, 12, 8);
    const glm::mat4 m = Placement({1, 2, 3}, 40.0f, {4, 1, 1});
    const glm::mat3 turn = glm::mat3(glm::rotate(glm::mat4(1.0f), glm::radians(40.0f), glm::vec3(0, 1, 0)));
    MeshBatch batch;
    batch.Add(*sphere, m, {1, 1, 1, 1}, {0, 0, 0}, {1, 1, 0, 0});
    for (std::size_t i = 0; i < sphere->Positions.size(); ++i) {
        const glm::vec3 p = sphere->Positions[i];
        // Dividing by the scale tilts the normal against the stretch: p = (0.6, 0.8, 0) gives
        // (0.15, 0.8, 0) before the turn, where multiplying would give (2.4, 0.8, 0). The 0.9999
        // below allows about 0.8 degrees of error.
        const glm::vec3 expected = glm::normalize(turn * glm::vec3(p.x / 4.0f, p.y, p.z));
        EXPECT_GT(glm::dot(glm::normalize(batch.Vertices()[i].Normal), expected), 0.9999f) << "vertex " << i;
    }
}

TEST(MeshBatchTest, MirroredPiecesKeepTheFrontWinding) {
    MeshBatch batch;
    // The determinants are -1, -2 and -1. A negative one reverses the turn of the corners, so Add
    // has to swap them back.
    for (const glm::vec3& scale : {glm::vec3(-1, 1, 1), glm::vec3(1, -2, 1), glm::vec3(-1, -1, -1)})
        batch.Add(*Mesh::Capsule(0.3f, 1.2f, 8, 4), Placement({0, 0, 0}, 30.0f, scale), {1, 1, 1, 1}, {0, 0, 0}, {1, 1, 0, 0});
    ExpectFrontWinding(batch);
}

TEST(MeshBatchTest, TrianglesTurnedAwayFromTheViewerAreLeftOut) {
    struct Case {
        const char* Name;
        glm::vec3 Viewer;
        glm::vec3 Scale;
        std::size_t Triangles; // a box seen from there shows 1, 2 or 3 faces of 2 triangles
    };
    const Case cases[] = {
        {"straight in front", {0, 0, -5}, {1, 1, 1}, 2},
        {"in front and above", {0, 5, -5}, {1, 1, 1}, 4},
        {"from a corner", {5, 5, -5}, {1, 1, 1}, 6},
        {"mirrored, from a corner", {5, 5, -5}, {-1, 1, 1}, 6},
        {"inside", {0, 0, 0}, {1, 1, 1}, 0},
    };
    const auto box = Mesh::Box({1, 1, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MeshBatch batch;
        batch.Add(*box, glm::scale(glm::mat4(1.0f), c.Scale), {1, 1, 1, 1}, {0, 0, 0}, {1, 1, 0, 0}, &c.Viewer);
        ASSERT_EQ(batch.Indices().size(), c.Triangles * 3);
        for (std::size_t t = 0; t < batch.Indices().size(); t += 3) {
            const MeshBatch::Vertex& a = batch.Vertices()[batch.Indices()[t]];
            // The viewer is compared with placed positions, so it is given in the same space as
            // the batch, not the mesh's own. From (0, 0, -5) the face at x = 0.5 gives -0.5 and is
            // left out.
            EXPECT_GT(glm::dot(a.Normal, c.Viewer - a.Position), 0.0f);
        }
        ExpectFrontWinding(batch);
    }
}

TEST(MeshBatchTest, OnlySmallMeshesFitAndBrokenTrianglesAreSkipped) {
    EXPECT_TRUE(MeshBatch::Fits(*Mesh::Box()));
    EXPECT_FALSE(MeshBatch::Fits(*Mesh::Sphere(0.5f, 24, 16)));

    Mesh broken("Broken");
    broken.Positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // The second triangle names vertex 7 of 3, so it is dropped whole while the first keeps its
    // corner order.
    broken.Indices = {0, 2, 1, 0, 1, 7};
    broken.MarkChanged();
    MeshBatch batch;
    batch.Add(broken, glm::mat4(1.0f), {1, 1, 1, 1}, {0, 0, 0}, {1, 1, 0, 0});
    EXPECT_EQ(batch.Indices(), (std::vector<std::uint32_t>{0, 2, 1}));
    EXPECT_EQ(batch.Vertices()[0].Normal, glm::vec3(0, 1, 0)); // no normals: up
}

} // namespace
