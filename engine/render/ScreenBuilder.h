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
// (Renderer::OnDrawOverlay). Pieces of one texture and mode share a range (one draw call)
// when they follow one another, and End joins a range to an earlier one of its kind when
// nothing drawn between them overlaps it: the pixels come out as in painter's order.
// Outside Begin/End every call is ignored. The geometry and the scratch lists are kept
// between frames with their memory.
class ScreenBuilder {
public:
    // Empties the geometry and opens it; End closes it.
    void Begin();
    void End();

    void Quad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs, const glm::vec4& color,
        const Texture* image);
    void Text(const Font& font, const TextLayout& layout, const glm::vec2& origin, float outlineWidth,
        const glm::vec4& outlineColor);
    void Quads(const Texture& image, ScreenDrawMode mode, const ScreenVertex* corners, std::size_t quadCount);

    const DynamicGeometry& Geometry() const { return mGeometry; }

private:
    // A run of ranges drawn together: the first one's index (the others follow by mNext).
    struct Group {
        const Texture* Image = nullptr;
        DynamicMode Mode = DynamicMode::Picture;
        int First = -1, Last = -1;
    };
    void Regroup();
    bool Overlaps(const Group& group, std::size_t range) const;

    bool mOpen = false;
    DynamicGeometry mGeometry;
    DynamicGeometry mRegrouped;
    std::vector<DynamicVertex> mScratch; // Text's letters as triangles
    std::vector<glm::vec4> mBounds;      // each range's (min x, min y, max x, max y)
    std::vector<int> mNext;              // the next range of its group, -1 after the last
    std::vector<Group> mGroups;
};

} // namespace engine
