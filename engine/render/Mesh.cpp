/*
 * Builds basic solids and flat shapes as indexed triangle meshes. A shape function limits its
 * arguments where needed, makes a text key from them and passes Cached a maker, so that equal
 * arguments can share one const mesh from the ShapeLibrary. The maker drives a MeshBuilder: it
 * adds vertices, stitches triangles without regard to winding, and calls Finish last. Finish turns
 * the triangles by their vertex normals, then has the mesh update its bounds and version, so the
 * normals must point outwards by then.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include <glm/gtc/constants.hpp>

#include "engine/render/ShapeLibrary.h"
#include "engine/render/gl/GlDevice.h"

namespace engine {

namespace {

constexpr float Pi = glm::pi<float>();

struct Vertex {
    glm::vec3 Position;
    glm::vec3 Normal;
    glm::vec2 Uv;
};

// Appends vertices and triangles; triangles with no area (at poles, on collapsed rows)
// are left out, and the winding is settled at the end from the normals.
class MeshBuilder {
public:
    explicit MeshBuilder(Mesh& mesh) : mMesh(mesh) {}

    // Normals may come in at any length except zero, which cannot be normalised. The returned
    // index is what Triangle expects.
    std::uint32_t Add(const Vertex& v) {
        mMesh.Positions.push_back(v.Position);
        mMesh.Normals.push_back(glm::normalize(v.Normal));
        mMesh.Uvs.push_back(v.Uv);
        return static_cast<std::uint32_t>(mMesh.Positions.size() - 1);
    }

    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const glm::vec3& pa = mMesh.Positions[a];
        const glm::vec3 cross = glm::cross(mMesh.Positions[b] - pa, mMesh.Positions[c] - pa);
        // The squared cross product is four times the squared area, so triangles up to about 5e-8
        // square units are dropped. Their vertices stay in the mesh.
        if (glm::dot(cross, cross) <= 1e-14f) return;
        mMesh.Indices.insert(mMesh.Indices.end(), {a, b, c});
    }

    // A (rows + 1) x (cols + 1) lattice of vertices made by `at(row, col)`, stitched into quads.
    void Grid(int rows, int cols, const std::function<Vertex(int, int)>& at) {
        // Counting from the vertices already present lets one mesh hold several grids and discs.
        const std::uint32_t first = static_cast<std::uint32_t>(mMesh.Positions.size());
        for (int i = 0; i <= rows; ++i)
            for (int j = 0; j <= cols; ++j) Add(at(i, j));
        // Must match the row-by-row order of the loop above: with 4 columns a row has 5 vertices,
        // so (1, 2) is first + 7.
        const auto index = [&](int i, int j) {
            return first + static_cast<std::uint32_t>(i * (cols + 1) + j);
        };
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j) {
                Triangle(index(i, j), index(i + 1, j), index(i + 1, j + 1));
                Triangle(index(i, j), index(i + 1, j + 1), index(i, j + 1));
            }
    }

    // A flat disc of `radius` at height y facing `up` (+1) or down (-1).
    void Disc(float radius, float y, float up, int segments) {
        // A disc has its own vertices even where its rim meets a side wall, because the flat
        // normal differs from the wall's; sharing them would blur the edge.
        const std::uint32_t centre = Add({{0, y, 0}, {0, up, 0}, {0.5f, 0.5f}});
        std::uint32_t previous = 0;
        // The last rim vertex repeats the first position, which closes the fan. The first pass
        // only sets `previous`, as a triangle needs two rim points.
        for (int j = 0; j <= segments; ++j) {
            const float a = 2.0f * Pi * static_cast<float>(j) / static_cast<float>(segments);
            const float c = std::cos(a), s = std::sin(a);
            const std::uint32_t v = Add({{radius * c, y, radius * s}, {0, up, 0}, {0.5f + 0.5f * c, 0.5f + 0.5f * s}});
            if (j > 0) Triangle(centre, previous, v);
            previous = v;
        }
    }

    // Call once all triangles are in: later ones would keep whatever winding they were added with,
    // and later vertices would be missing from the bounds.
    void Finish() {
        mMesh.OrientTrianglesToNormals();
        mMesh.MarkChanged();
    }

private:
    Mesh& mMesh;
};

using Maker = std::function<void(Mesh&)>;

// Made once per shape and size by the current ShapeLibrary.
std::shared_ptr<const Mesh> Cached(const std::string& key, const Maker& make) {
    // The key must name everything the maker's result depends on, or two different shapes would
    // share a mesh. The lambda refers to this call's arguments, so it must not be kept after
    // GetMesh returns.
    return ShapeLibrary::Current().GetMesh(key, [&]() -> std::shared_ptr<const Mesh> {
        auto mesh = std::make_shared<Mesh>(key);
        make(*mesh);
        return mesh;
    });
}

std::string Key(const char* shape, std::initializer_list<double> values) {
    std::string key = shape;
    char buffer[32];
    for (double v : values) {
        // Six significant digits: a box of (1, 2, 0.5) gives "Box 1 2 0.5", and sizes differing
        // only beyond the sixth digit get the same key.
        std::snprintf(buffer, sizeof buffer, " %.6g", v);
        key += buffer;
    }
    return key;
}

// The six faces of an axis-aligned box: outward normal and the two axes across it.
struct Face {
    int Normal, U, V;
    float Sign;
};
// Axes are 0 for x, 1 for y, 2 for z, so the first entry is the +x face with u along z and v along
// y.
constexpr Face BoxFaces[6] = {
    {0, 2, 1, 1.0f}, {0, 2, 1, -1.0f}, {1, 0, 2, 1.0f}, {1, 0, 2, -1.0f}, {2, 0, 1, 1.0f}, {2, 0, 1, -1.0f},
};

} // namespace

Mesh::Mesh(std::string name) : Name(std::move(name)) {}
Mesh::~Mesh() = default;

// Call after editing the vertex data. An empty mesh gets zero bounds, since there is no first
// position to start from.
void Mesh::MarkChanged() {
    if (Positions.empty()) {
        mBoundsMin = mBoundsMax = glm::vec3(0.0f);
    } else {
        // Starting from a real vertex rather than zero keeps the origin out of the bounds of a
        // mesh that lies away from it.
        mBoundsMin = mBoundsMax = Positions.front();
        for (const glm::vec3& p : Positions) {
            mBoundsMin = glm::min(mBoundsMin, p);
            mBoundsMax = glm::max(mBoundsMax, p);
        }
    }
    mVersion = NextChangeStamp();
}

void Mesh::OrientTrianglesToNormals() {
    // Written as t + 2 < size so that an empty list does not wrap below zero and an incomplete
    // last triangle is ignored.
    for (std::size_t t = 0; t + 2 < Indices.size(); t += 3) {
        const std::uint32_t a = Indices[t], b = Indices[t + 1], c = Indices[t + 2];
        const glm::vec3 geometric = glm::cross(Positions[b] - Positions[a], Positions[c] - Positions[a]);
        // The sum stands for the triangle's outward side, as smooth shapes have a different normal
        // at each corner. For corners (0,0,0), (1,0,0), (0,1,0) the cross product is +z: normals
        // along -z keep the order, normals along +z swap it.
        const glm::vec3 normal = Normals[a] + Normals[b] + Normals[c];
        // Front faces: the cross product of the corners points against the normals.
        if (glm::dot(geometric, normal) > 0.0f) std::swap(Indices[t + 1], Indices[t + 2]);
    }
}

std::shared_ptr<const Mesh> Mesh::Box(const glm::vec3& size) {
    return Cached(Key("Box", {size.x, size.y, size.z}), [&](Mesh& m) {
        MeshBuilder b(m);
        const glm::vec3 h = size * 0.5f;
        for (const Face& f : BoxFaces) {
            // Each face gets four vertices of its own, 24 in all, so that the normals break
            // sharply at the edges.
            b.Grid(1, 1, [&](int i, int j) {
                glm::vec3 p(0.0f), n(0.0f);
                p[f.Normal] = f.Sign * h[f.Normal];
                n[f.Normal] = f.Sign;
                p[f.U] = (static_cast<float>(j) - 0.5f) * size[f.U];
                p[f.V] = (static_cast<float>(i) - 0.5f) * size[f.V];
                return Vertex{p, n, {static_cast<float>(j), static_cast<float>(i)}};
            });
        }
        b.Finish();
    });
}

std::shared_ptr<const Mesh> Mesh::SmoothBox(const glm::vec3& size) {
    // Eight corners are shared by all sides and their normals point along the diagonals, so
    // shading runs smoothly across the edges.
    return Cached(Key("SmoothBox", {size.x, size.y, size.z}), [&](Mesh& m) {
        MeshBuilder b(m);
        const glm::vec3 h = size * 0.5f;
        // Corner i has x, y and z on the + side where bits 0, 1 and 2 of i are set.
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
            b.Add({sign * h, glm::normalize(sign), {(i & 1) ? 1.0f : 0.0f, (i & 2) ? 1.0f : 0.0f}});
        }
        // Two triangles a side; Finish turns each one to face outwards.
        const std::uint32_t faces[6][4] = {
            {0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
        for (const auto& f : faces) {
            b.Triangle(f[0], f[1], f[2]);
            b.Triangle(f[0], f[2], f[3]);
        }
        b.Finish();
    });
}

std::shared_ptr<const Mesh> Mesh::RoundedBox(const glm::vec3& size, float radius, int segments) {
    // No rounding can exceed half the shortest side: for size (2, 1, 4), radius 0.8 becomes 0.5.
    const float r = std::clamp(radius, 0.0f, 0.5f * std::min({size.x, size.y, size.z}));
    // With no radius, a face point and its core point below would coincide and leave no direction
    // for the normal.
    if (r <= 1e-5f) return Box(size);
    // A rounded edge is split between two faces, so each takes half the segments, rounded up: 3
    // and 4 both give 2 steps. The key uses the steps, so such requests share a mesh.
    const int steps = std::max(1, (std::max(segments, 1) + 1) / 2); // per face, over 45 degrees
    return Cached(Key("RoundedBox", {size.x, size.y, size.z, r, static_cast<double>(steps)}), [&](Mesh& m) {
        MeshBuilder b(m);
        const glm::vec3 h = size * 0.5f;
        const glm::vec3 inner = h - glm::vec3(r);
        // Coordinates across a face along one axis: the rounded band at each end, spaced so that
        // the normal turns in equal steps, and the flat middle between them.
        auto coordinates = [&](float half) {
            std::vector<float> c;
            const float flat = half - r;
            // The tangent runs from 1 at the edge to 0 where the flat part starts. For half 1,
            // radius 0.25 and 2 steps the coordinates are -1, -0.854, -0.75, 0.75, 0.854, 1.
            for (int k = steps; k >= 0; --k)
                c.push_back(-(flat + r * std::tan(0.25f * Pi * static_cast<float>(k) / static_cast<float>(steps))));
            for (int k = 0; k <= steps; ++k)
                c.push_back(flat + r * std::tan(0.25f * Pi * static_cast<float>(k) / static_cast<float>(steps)));
            // When the radius takes up the whole half side, both bands end at 0; the repeat would
            // make a column of no width.
            c.erase(std::unique(c.begin(), c.end(), [](float x, float y) { return std::abs(x - y) < 1e-6f; }), c.end());
            return c;
        };
        for (const Face& f : BoxFaces) {
            const std::vector<float> us = coordinates(h[f.U]);
            const std::vector<float> vs = coordinates(h[f.V]);
            b.Grid(static_cast<int>(vs.size()) - 1, static_cast<int>(us.size()) - 1, [&](int i, int j) {
                glm::vec3 p(0.0f);
                p[f.Normal] = f.Sign * h[f.Normal];
                p[f.U] = us[static_cast<std::size_t>(j)];
                p[f.V] = vs[static_cast<std::size_t>(i)];
                // The nearest point of the inner box is the centre of the rounding. Moving out
                // from it by r leaves flat parts in place and pulls edges and corners in;
                // neighbouring faces start from the same edge points, so they still meet.
                const glm::vec3 core = glm::clamp(p, -inner, inner);
                const glm::vec3 n = glm::normalize(p - core);
                const glm::vec2 uv{(p[f.U] + h[f.U]) / size[f.U], (p[f.V] + h[f.V]) / size[f.V]};
                return Vertex{core + n * r, n, uv};
            });
        }
        b.Finish();
    });
}

std::shared_ptr<const Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    return Cached(Key("Cylinder", {radius, height, static_cast<double>(segments)}), [&](Mesh& m) {
        MeshBuilder b(m);
        const float h = height * 0.5f;
        // The last column repeats the first position with u = 1 instead of 0; a shared column
        // would squeeze the whole texture backwards into the last segment.
        b.Grid(1, segments, [&](int i, int j) {
            const float a = 2.0f * Pi * static_cast<float>(j) / static_cast<float>(segments);
            const glm::vec3 n{std::cos(a), 0.0f, std::sin(a)};
            return Vertex{{radius * n.x, i == 0 ? -h : h, radius * n.z}, n,
                {static_cast<float>(j) / static_cast<float>(segments), static_cast<float>(i)}};
        });
        b.Disc(radius, h, 1.0f, segments);
        b.Disc(radius, -h, -1.0f, segments);
        b.Finish();
    });
}

std::shared_ptr<const Mesh> Mesh::Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    return Cached(Key("Cone", {radius, height, static_cast<double>(segments)}), [&](Mesh& m) {
        MeshBuilder b(m);
        const float h = height * 0.5f;
        // Perpendicular to the side: for radius 1 and height 2, the normal (2, 1, 0) at angle 0
        // has a zero dot product with the edge direction (-1, 2, 0).
        auto slant = [&](float a) { return glm::vec3(height * std::cos(a), radius, height * std::sin(a)); };
        for (int j = 0; j < segments; ++j) {
            const float a0 = 2.0f * Pi * static_cast<float>(j) / static_cast<float>(segments);
            const float a1 = 2.0f * Pi * static_cast<float>(j + 1) / static_cast<float>(segments);
            const float u0 = static_cast<float>(j) / static_cast<float>(segments);
            const float u1 = static_cast<float>(j + 1) / static_cast<float>(segments);
            const std::uint32_t v0 = b.Add({{radius * std::cos(a0), -h, radius * std::sin(a0)}, slant(a0), {u0, 0}});
            const std::uint32_t v1 = b.Add({{radius * std::cos(a1), -h, radius * std::sin(a1)}, slant(a1), {u1, 0}});
            // One apex vertex per side, with the normal of the side's middle.
            const std::uint32_t apex = b.Add({{0, h, 0}, slant(0.5f * (a0 + a1)), {0.5f * (u0 + u1), 1}});
            b.Triangle(v0, v1, apex);
        }
        b.Disc(radius, -h, -1.0f, segments);
        b.Finish();
    });
}

std::shared_ptr<const Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    return Cached(Key("Sphere", {radius, static_cast<double>(segments), static_cast<double>(rings)}), [&](Mesh& m) {
        MeshBuilder b(m);
        // Rows run from the top pole down. The top row is one point repeated, so Triangle drops
        // one half of each quad there.
        b.Grid(rings, segments, [&](int i, int j) {
            const float theta = Pi * static_cast<float>(i) / static_cast<float>(rings);
            const float phi = 2.0f * Pi * static_cast<float>(j) / static_cast<float>(segments);
            const glm::vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            return Vertex{n * radius, n,
                {static_cast<float>(j) / static_cast<float>(segments), 1.0f - static_cast<float>(i) / static_cast<float>(rings)}};
        });
        b.Finish();
    });
}

std::shared_ptr<const Mesh> Mesh::Capsule(float radius, float height, int segments, int rings) {
    segments = std::max(segments, 3);
    const int half = std::max(rings / 2, 1);
    return Cached(Key("Capsule", {radius, height, static_cast<double>(segments), static_cast<double>(half)}), [&](Mesh& m) {
        MeshBuilder b(m);
        // The height includes both caps: radius 0.5 and height 2 leave 0.5 here. A height below
        // twice the radius gives 0, and the shape becomes a sphere of that radius.
        const float c = std::max(0.0f, height * 0.5f - radius); // half the straight middle
        struct Row {
            float Theta, Offset;
        };
        std::vector<Row> rows;
        for (int i = 0; i <= half; ++i) rows.push_back({0.5f * Pi * static_cast<float>(i) / static_cast<float>(half), c});
        // With a straight middle the equator appears twice, at +c and -c, and the quads between
        // form the wall. Without one the second copy would coincide with the first, so it is
        // skipped.
        for (int i = c > 0.0f ? 0 : 1; i <= half; ++i)
            rows.push_back({0.5f * Pi * (1.0f + static_cast<float>(i) / static_cast<float>(half)), -c});
        const float total = 2.0f * (c + radius);
        b.Grid(static_cast<int>(rows.size()) - 1, segments, [&](int i, int j) {
            const Row& row = rows[static_cast<std::size_t>(i)];
            const float phi = 2.0f * Pi * static_cast<float>(j) / static_cast<float>(segments);
            const glm::vec3 n{std::sin(row.Theta) * std::cos(phi), std::cos(row.Theta), std::sin(row.Theta) * std::sin(phi)};
            const glm::vec3 p = n * radius + glm::vec3(0, row.Offset, 0);
            // v follows the height from 0 at the bottom to 1 at the top, so the texture keeps an
            // even vertical scale over caps and wall.
            return Vertex{p, n, {static_cast<float>(j) / static_cast<float>(segments), (p.y + 0.5f * total) / total}};
        });
        b.Finish();
    });
}

std::shared_ptr<const Mesh> Mesh::Plane(const glm::vec2& size, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    return Cached(Key("Plane", {size.x, size.y, static_cast<double>(subdivisions)}), [&](Mesh& m) {
        MeshBuilder b(m);
        // Lies in the xz plane facing +y; 4 subdivisions give 25 vertices and 32 triangles.
        b.Grid(subdivisions, subdivisions, [&](int i, int j) {
            const float u = static_cast<float>(j) / static_cast<float>(subdivisions);
            const float v = static_cast<float>(i) / static_cast<float>(subdivisions);
            return Vertex{{(u - 0.5f) * size.x, 0.0f, (v - 0.5f) * size.y}, {0, 1, 0}, {u, v}};
        });
        b.Finish();
    });
}

std::shared_ptr<const Mesh> Mesh::Quad(const glm::vec2& size) {
    return Cached(Key("Quad", {size.x, size.y}), [&](Mesh& m) {
        MeshBuilder b(m);
        // Stands in the xy plane facing -z, as labels and pictures do. Grid's order winds the
        // other way here, so Finish swaps both triangles.
        b.Grid(1, 1, [&](int i, int j) {
            const float u = static_cast<float>(j), v = static_cast<float>(i);
            return Vertex{{(u - 0.5f) * size.x, (v - 0.5f) * size.y, 0.0f}, {0, 0, -1}, {u, v}};
        });
        b.Finish();
    });
}

} // namespace engine
