#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Texture;

// Vertex of the geometry built each frame (labels, images, particles, trails, shadows and
// the screen overlay).
struct DynamicVertex {
    glm::vec3 Position;
    glm::vec2 Uv;
    std::array<std::uint8_t, 4> Color;
    std::array<std::uint8_t, 4> OutlineColor;
    float Outline; // text: outline width in distance units of the atlas
    float Weight;  // text: how far the edge moves out (bold), in distance units
};
static_assert(sizeof(DynamicVertex) == 36);

// How a range's colour comes from its texture (the dynamic programs' variants); Color is a
// Picture of the white texture, drawn without reading it.
enum class DynamicMode { Picture = 0, Text = 1, Mask = 2, Color = 3 };
inline constexpr int DynamicModes = 4;

// Vertices of one texture and mode, drawn with one call.
struct DynamicRange {
    int First = 0;
    int Count = 0;
    const Texture* Image = nullptr;
    DynamicMode Mode = DynamicMode::Picture;
};

// A colour of 0..1 channels as bytes (clamped, rounded).
std::array<std::uint8_t, 4> ColorBytes(const glm::vec4& c);

// Triangles built on the CPU for one frame and their ranges. Clear keeps the memory, so a
// steady frame allocates nothing.
class DynamicGeometry {
public:
    void Clear();

    // A range starting at the next vertex; End closes it.
    DynamicRange Begin(const Texture* image, DynamicMode mode) const;
    // Sets the range's count to the vertices added since Begin.
    void End(DynamicRange& range) const;
    // Keeps a closed range; returns its index.
    std::size_t AddRange(const DynamicRange& range);
    // Adds `count` vertices to the last range when it has the same image and mode, else to a
    // new one (painter's order: nothing is reordered).
    void Append(const Texture* image, DynamicMode mode, const DynamicVertex* first, std::size_t count);

    // Two triangles; a b c d: bottom-left, bottom-right, top-right, top-left.
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec2& uvMin,
        const glm::vec2& uvMax, const std::array<std::uint8_t, 4>& color,
        const std::array<std::uint8_t, 4>& outlineColor = {0, 0, 0, 0}, float outline = 0.0f);
    void Add(std::initializer_list<DynamicVertex> vertices);

    const std::vector<DynamicVertex>& Vertices() const { return mVertices; }
    const std::vector<DynamicRange>& Ranges() const { return mRanges; }

private:
    std::vector<DynamicVertex> mVertices;
    std::vector<DynamicRange> mRanges;
};

} // namespace engine
