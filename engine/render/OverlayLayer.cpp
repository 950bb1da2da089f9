#include "engine/render/OverlayLayer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// (Rectangles that only touch count too: the test stays on the safe side.)
bool Overlap(const glm::vec4& a, const glm::vec4& b) { return a.x <= b.z && b.x <= a.z && a.y <= b.w && b.y <= a.w; }

} // namespace

std::uint32_t OverlayLayer::FramesSeen(std::uint64_t key) const {
    const auto it = std::lower_bound(mSeen.begin(), mSeen.end(), Seen{key, 0});
    return it != mSeen.end() && it->Key == key ? it->Frames : 0;
}

void OverlayLayer::Candidates(const std::vector<Piece>& pieces, std::vector<std::uint8_t>& out) const {
    const std::size_t n = pieces.size();
    out.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) out[i] = FramesSeen(pieces[i].Key) >= SettleFrames ? 1 : 0;
    // A settled piece that overlaps one that is not must keep its place in painter's order
    // with it: it leaves the picture, which may leave another one overlapping it, and so on.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < n; ++i) {
            if (!out[i]) continue;
            for (std::size_t j = 0; j < n; ++j)
                if (!out[j] && Overlap(pieces[i].Bounds, pieces[j].Bounds)) {
                    out[i] = 0;
                    changed = true;
                    break;
                }
        }
    }
}

OverlayLayer::Use OverlayLayer::Decide(const std::vector<Piece>& pieces, int width, int height, std::vector<std::uint8_t>& kept) {
    const std::size_t n = pieces.size();
    // Frames in a row each piece has looked as it does now.
    mSeenNext.clear();
    for (const Piece& p : pieces) mSeenNext.push_back({p.Key, std::min(FramesSeen(p.Key) + 1, SettleFrames)});
    std::sort(mSeenNext.begin(), mSeenNext.end());
    mSeenNext.erase(std::unique(mSeenNext.begin(), mSeenNext.end(), [](const Seen& a, const Seen& b) { return a.Key == b.Key; }),
        mSeenNext.end());
    std::swap(mSeen, mSeenNext);
    if (mSinceRebuild < RebuildGap) ++mSinceRebuild;

    kept.assign(n, 0);
    if (!Enabled) return Use::None;
    Candidates(pieces, mCandidates);
    const auto candidates = static_cast<std::size_t>(std::count(mCandidates.begin(), mCandidates.end(), 1));

    // The kept picture holds while its pieces are all there, unchanged and in order, and
    // none of them overlaps a piece drawn apart from it.
    const bool sameScreen = width == mWidth && height == mHeight;
    bool whole = mHaveKept && sameScreen;
    if (whole) {
        std::size_t k = 0;
        for (std::size_t i = 0; i < n && k < mKept.size(); ++i)
            if (mCandidates[i] && pieces[i].Key == mKept[k]) {
                kept[i] = 1;
                ++k;
            }
        whole = k == mKept.size();
        for (std::size_t i = 0; whole && i < n; ++i) {
            if (!kept[i]) continue;
            for (std::size_t j = 0; j < n; ++j)
                if (!kept[j] && Overlap(pieces[i].Bounds, pieces[j].Bounds)) {
                    whole = false;
                    break;
                }
        }
    }
    // (A picture of another size is no picture.)
    const bool mayRebuild = !mHaveKept || !sameScreen || mSinceRebuild >= RebuildGap;
    if (whole && (mKept.size() == candidates || !mayRebuild)) return Use::Reuse;
    if (candidates > 0 && mayRebuild) {
        kept = mCandidates;
        mKept.clear();
        for (std::size_t i = 0; i < n; ++i)
            if (kept[i]) mKept.push_back(pieces[i].Key);
        mWidth = width;
        mHeight = height;
        mHaveKept = true;
        mSinceRebuild = 0;
        return Use::Rebuild;
    }
    kept.assign(n, 0);
    return Use::None;
}

void OverlayLayer::Cover(const std::vector<Piece>& pieces, const std::vector<std::uint8_t>& kept, std::vector<glm::vec4>& out) {
    out.clear();
    // Whole pixels around each piece, then any two that share a pixel made one, until none do.
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (kept[i]) {
            const glm::vec4& b = pieces[i].Bounds;
            out.push_back({std::floor(b.x), std::floor(b.y), std::ceil(b.z), std::ceil(b.w)});
        }
    const auto share = [](const glm::vec4& a, const glm::vec4& b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; };
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < out.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < out.size(); ++j)
                if (share(out[i], out[j])) {
                    out[i] = {std::min(out[i].x, out[j].x), std::min(out[i].y, out[j].y), std::max(out[i].z, out[j].z),
                        std::max(out[i].w, out[j].w)};
                    out.erase(out.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
    }
}

} // namespace engine
