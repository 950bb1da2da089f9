/*
 * Turns a fill setting into a union of convex pieces, each bounded by one or two half-planes, and
 * cuts or tests geometry against them. For builds the pieces, Clip cuts a polygon by each piece in
 * turn, and Contains runs the same inequalities on a single point, so both share one boundary.
 * Coordinates start at the rectangle's bottom-left corner, in the units of the size given to For.
 */
#include "engine/ui/FillRegion.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float Pi = 3.14159265358979f;

float Cross(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

// Keeps the side where dot(n, p) <= d. A corner exactly on the line is kept but never counts as a
// crossing, so it is not added twice. With da = -2 and db = 6 the new corner lies 2/8 of the way
// from a to b.
ConvexPolygon ClipByPlane(const ConvexPolygon& in, const glm::vec2& n, float d) {
    ConvexPolygon out;
    for (int i = 0; i < in.Count; ++i) {
        const glm::vec2 a = in.Points[static_cast<std::size_t>(i)];
        const glm::vec2 b = in.Points[static_cast<std::size_t>((i + 1) % in.Count)];
        const float da = glm::dot(n, a) - d, db = glm::dot(n, b) - d;
        if (da <= 0.0f) out.Add(a);
        if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f)) out.Add(a + (b - a) * (da / (da - db)));
    }
    return out;
}

float Area(const ConvexPolygon& p) {
    float a = 0.0f;
    for (int i = 0; i < p.Count; ++i)
        a += Cross(p.Points[static_cast<std::size_t>(i)], p.Points[static_cast<std::size_t>((i + 1) % p.Count)]);
    return std::abs(a) * 0.5f;
}

} // namespace

FillRegion FillRegion::For(FillMethod method, int origin, bool clockwise, float amount, const glm::vec2& size) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount >= 1.0f) return All();
    FillRegion region(false);
    if (amount <= 0.0f) return region;
    const bool far = origin == 1;
    Piece piece;
    switch (method) {
    case FillMethod::Horizontal:
        // From the left: x <= a w; from the right: x >= (1 - a) w.
        piece.Planes[0] = far ? HalfPlane{{-1.0f, 0.0f}, -(1.0f - amount) * size.x} : HalfPlane{{1.0f, 0.0f}, amount * size.x};
        piece.Count = 1;
        region.mPieces.push_back(piece);
        break;
    case FillMethod::Vertical:
        // A height of 80 filled 0.25 from the top gives -y <= -60, that is y >= 60.
        piece.Planes[0] = far ? HalfPlane{{0.0f, -1.0f}, -(1.0f - amount) * size.y} : HalfPlane{{0.0f, 1.0f}, amount * size.y};
        piece.Count = 1;
        region.mPieces.push_back(piece);
        break;
    case FillMethod::Radial360: {
        // The pie from the start direction (bottom, right, top, left), in pieces of at most
        // a quarter turn, each between two rays from the centre.
        const float start = (static_cast<float>(std::clamp(origin, 0, 3)) - 1.0f) * 0.5f * Pi; // bottom: -90 degrees
        const float sweep = amount * 2.0f * Pi;
        const float from = clockwise ? start - sweep : start; // counter-clockwise span [from, from + sweep]
        const glm::vec2 centre = size * 0.5f;
        // Scaling by the size sends 45 degrees through the rectangle's corner, whatever its
        // proportions.
        const auto ray = [&](float angle) { return glm::vec2(std::cos(angle) * size.x, std::sin(angle) * size.y); };
        // Two half-planes bound a wedge only below a half turn, hence the quarters: amount 0.3
        // sweeps 108 degrees, 1.2 quarters, so two pieces of 54. The small subtraction keeps
        // rounding from adding a piece at exact quarters.
        const int count = static_cast<int>(std::ceil(sweep / (0.5f * Pi) - 1e-4f));
        for (int i = 0; i < count; ++i) {
            const float a0 = from + sweep * static_cast<float>(i) / static_cast<float>(count);
            const float a1 = from + sweep * static_cast<float>(i + 1) / static_cast<float>(count);
            const glm::vec2 d0 = ray(a0), d1 = ray(a1);
            // Left of the first ray (cross(d0, p - c) >= 0) and right of the second.
            Piece p;
            p.Planes[0].Normal = {d0.y, -d0.x};
            p.Planes[0].Offset = glm::dot(p.Planes[0].Normal, centre);
            p.Planes[1].Normal = {-d1.y, d1.x};
            p.Planes[1].Offset = glm::dot(p.Planes[1].Normal, centre);
            p.Count = 2;
            region.mPieces.push_back(p);
        }
        break;
    }
    }
    return region;
}

void FillRegion::Clip(const ConvexPolygon& polygon, std::vector<ConvexPolygon>& out) const {
    if (mAll) {
        out.push_back(polygon);
        return;
    }
    for (const Piece& piece : mPieces) {
        ConvexPolygon p = polygon;
        for (int i = 0; i < piece.Count && p.Count >= 3; ++i)
            p = ClipByPlane(p, piece.Planes[static_cast<std::size_t>(i)].Normal, piece.Planes[static_cast<std::size_t>(i)].Offset);
        // A polygon that merely touches a piece leaves a sliver without area, which is dropped.
        if (p.Count >= 3 && Area(p) > 1e-6f) out.push_back(p);
    }
}

bool FillRegion::Contains(const glm::vec2& p) const {
    if (mAll) return true;
    for (const Piece& piece : mPieces) {
        bool inside = true;
        for (int i = 0; i < piece.Count; ++i)
            inside = inside && glm::dot(piece.Planes[static_cast<std::size_t>(i)].Normal, p) <= piece.Planes[static_cast<std::size_t>(i)].Offset;
        // One piece is enough; points on its edges count as inside.
        if (inside) return true;
    }
    return false;
}

} // namespace engine
