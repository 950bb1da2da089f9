#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/DynamicGeometry.h"
#include "engine/render/Renderer.h"

namespace engine {

class Font;
class Texture;
struct TextLayout;

// The screen-space overlay (the UI canvas) of a frame: quads, rectangles, text and quad
// lists in pixels from the bottom-left, collected in painter's order while it is open
// (Renderer::OnDrawOverlay); consecutive pieces of one texture and mode share a range.
// Outside Begin/End every call is ignored. The geometry and the corner scratch are kept
// between frames with their memory.
class ScreenBuilder {
public:
    // Empties the geometry and opens it; End closes it.
    void Begin();
    void End() { mOpen = false; }

    void Quad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs, const glm::vec4& color,
        const Texture* image);
    void Text(const Font& font, const TextLayout& layout, const glm::vec2& origin, float outlineWidth,
        const glm::vec4& outlineColor);
    void Quads(const Texture& image, ScreenDrawMode mode, const ScreenVertex* corners, std::size_t quadCount);

    const DynamicGeometry& Geometry() const { return mGeometry; }

private:
    bool mOpen = false;
    DynamicGeometry mGeometry;
    std::vector<DynamicVertex> mScratch; // Quads' corners (and Text's letters) as triangles
};

} // namespace engine
