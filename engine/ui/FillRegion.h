#pragma once
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Image.h"

namespace engine {

// A small convex polygon, corners in order around it.
struct ConvexPolygon {
    std::array<glm::vec2, 10> Points{};
    int Count = 0;
    void Add(const glm::vec2& p) {
        if (Count < static_cast<int>(Points.size())) Points[static_cast<std::size_t>(Count++)] = p;
    }
    static ConvexPolygon Box(const glm::vec2& min, const glm::vec2& max) {
        ConvexPolygon p;
        p.Add(min);
        p.Add({max.x, min.y});
        p.Add(max);
        p.Add({min.x, max.y});
        return p;
    }
};

// The part of a rectangle a Filled image shows (see Image), in the rectangle's own
// coordinates from its bottom-left corner: everything beyond the cut stays, so layers
// that reach out of the rectangle (a shadow, the anti-aliased fringe) are cut the same
// way. A radial fill is a pie around the centre, its angles measured in the rectangle's
// proportions (a quarter fill covers a quarter of any rectangle).
class FillRegion {
public:
    static FillRegion All() { return FillRegion(true); }
    static FillRegion For(FillMethod method, int origin, bool clockwise, float amount, const glm::vec2& size);

    bool IsAll() const { return mAll; }
    bool IsEmpty() const { return !mAll && mPieces.empty(); }
    // The parts of `polygon` inside the region, appended to `out`.
    void Clip(const ConvexPolygon& polygon, std::vector<ConvexPolygon>& out) const;
    // True when the point lies inside.
    bool Contains(const glm::vec2& p) const;

private:
    explicit FillRegion(bool all) : mAll(all) {}
    struct HalfPlane {
        glm::vec2 Normal{0.0f}; // inside: dot(Normal, p) <= Offset
        float Offset = 0.0f;
    };
    struct Piece {
        std::array<HalfPlane, 2> Planes{};
        int Count = 0;
    };
    bool mAll;
    std::vector<Piece> mPieces; // convex, not overlapping
};

} // namespace engine
