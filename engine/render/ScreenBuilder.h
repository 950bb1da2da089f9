#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/DynamicGeometry.h"
#include "engine/render/OverlayLayer.h"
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
//
// Each call is a piece of the overlay (OverlayLayer): with KeepStill on, End sorts out the
// pieces that have stayed the same into KeptGeometry, which the renderer draws into a kept
// picture (or reuses the one it has: KeptUse) and lays over the scene in KeptCover's
// rectangles, and leaves the others in Geometry, drawn over it as usual.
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

    // Keep the overlay's still pieces as a picture (on by default). Set before Begin.
    bool KeepStill = true;
    // After End: what to do with the kept picture, the pieces it shows (to draw into it on
    // Rebuild), and the rectangles to lay it over the screen in.
    OverlayLayer::Use KeptUse() const { return mKeptUse; }
    const DynamicGeometry& KeptGeometry() const { return mKept; }
    const std::vector<glm::vec4>& KeptCover() const { return mKeptCover; }
    // The kept picture could not be made or went with its context.
    void ForgetKept() { mLayer.Forget(); }

private:
    // A run of ranges drawn together: the first one's index (the others follow by mNext).
    struct Group {
        const Texture* Image = nullptr;
        DynamicMode Mode = DynamicMode::Picture;
        int First = -1, Last = -1;
    };
    // Joins ranges of `geometry` as End describes, using `scratch`.
    void Regroup(DynamicGeometry& geometry, DynamicGeometry& scratch);
    bool Overlaps(const Group& group, std::size_t range) const;
    // The vertices added since the last piece ended are one piece, drawn from `image` in
    // `mode`: its rectangle and a key that changes whenever it would look different.
    void EndPiece(const Texture* image, DynamicMode mode);
    // Moves the kept pieces' vertices to mKept and leaves the others in mGeometry.
    void SplitKept();

    bool mOpen = false;
    DynamicGeometry mGeometry;
    DynamicGeometry mRegrouped;
    std::vector<DynamicVertex> mScratch; // Text's letters as triangles
    std::vector<glm::vec4> mBounds;      // each range's (min x, min y, max x, max y)
    std::vector<int> mNext;              // the next range of its group, -1 after the last
    std::vector<Group> mGroups;

    OverlayLayer mLayer;
    std::size_t mPieceStart = 0;
    std::vector<OverlayLayer::Piece> mPieces;
    std::vector<std::size_t> mPieceEnds; // each piece's end in the geometry's vertices
    std::vector<std::uint8_t> mKeptFlags;
    OverlayLayer::Use mKeptUse = OverlayLayer::Use::None;
    DynamicGeometry mKept, mLive;
    std::vector<glm::vec4> mKeptCover;
};

} // namespace engine
