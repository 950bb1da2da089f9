#include "engine/ui/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr int Gap = 1;
constexpr int MaxRadius = 512;
constexpr int MaxBlur = 128;

// Signed distance from a point to a rounded rectangle's corner region: the corner's circle
// centred at `centre` (both axes) with radius `radius`, the straight edges leaving it
// towards +x and +y. Negative inside.
float CornerDistance(const glm::vec2& p, float centre, float radius) {
    const glm::vec2 q(centre - p.x, centre - p.y);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

} // namespace

SpriteAtlas::SpriteAtlas(int size, int maxSize) : mSize(std::max(size, 64)), mMaxSize(std::max(maxSize, mSize)) {
    MakeTexture();
}

void SpriteAtlas::MakeTexture() {
    mTexture = Texture::FromPixels(mSize, mSize,
        std::vector<std::uint8_t>(static_cast<std::size_t>(mSize) * static_cast<std::size_t>(mSize), 0), TextureFormat::R8);
    mTexture->Filter = TextureFilter::Bilinear;
    mTexture->Wrap = TextureWrap::Clamp;
}

SpriteAtlas::~SpriteAtlas() = default;

SpriteAtlas& SpriteAtlas::Shared() {
    static SpriteAtlas atlas;
    return atlas;
}

int SpriteAtlas::RoundSize(float pixels) {
    if (!(pixels > 0.0f)) return 0;
    const int px = static_cast<int>(std::lround(pixels));
    const int step = px <= 24 ? 1 : px <= 64 ? 2 : 4;
    return (px + step / 2) / step * step;
}

const SpriteTile& SpriteAtlas::Tile(float radius, float ring, float blur) {
    const Key key{std::min(RoundSize(radius), MaxRadius), ring > 0.0f ? std::max(1, static_cast<int>(std::lround(ring))) : 0,
        std::min(RoundSize(blur), MaxBlur)};
    auto it = mTiles.find(key);
    if (it != mTiles.end()) return it->second;
    SpriteTile tile;
    tile.Radius = key.Radius;
    tile.Ring = std::min(key.Ring, MaxRadius);
    tile.Blur = key.Blur;
    tile.AtlasSize = static_cast<float>(mSize);
    // A pixel of fringe for the anti-aliased edge; a blur fades out over 1.5 times its radius.
    const int reach = (3 * tile.Blur + 1) / 2;
    tile.Pad = reach + 1;
    // The middle texel must lie where the profile no longer changes along the side: past
    // the corner's curve, the rim's inner edge and the blur reaching inwards.
    tile.Inner = tile.Pad + std::max({tile.Radius, tile.Ring, reach});
    const int side = tile.Inner + 1;
    if (Place(side, side, tile.X, tile.Y)) {
        Rasterise(tile);
        tile.Ok = true;
    } else if (!mFullReported) {
        Log::Warning("SpriteAtlas: the atlas is full");
        mFullReported = true;
    }
    return mTiles.emplace(key, tile).first->second;
}

void SpriteAtlas::Rasterise(SpriteTile& tile) {
    const int side = tile.Inner + 1;
    const float pad = static_cast<float>(tile.Pad);
    const float r = static_cast<float>(tile.Radius);
    const float ring = static_cast<float>(tile.Ring);
    const float innerRadius = std::max(r - ring, 0.0f);
    // A Gaussian blur of standard deviation half the blur radius, applied to the distance
    // (exact along straight edges, close enough at the corners).
    const float sigma = static_cast<float>(tile.Blur) * 0.5f;
    std::vector<std::uint8_t>& pixels = mTexture->MutablePixels();
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            const glm::vec2 p(static_cast<float>(i) + 0.5f, static_cast<float>(j) + 0.5f);
            float d = CornerDistance(p, pad + r, r);
            if (tile.Ring > 0) d = std::max(d, -CornerDistance(p, pad + ring + innerRadius, innerRadius));
            const float coverage = sigma > 0.0f ? 0.5f * std::erfc(d / (sigma * std::sqrt(2.0f))) : std::clamp(0.5f - d, 0.0f, 1.0f);
            pixels[static_cast<std::size_t>(tile.Y + j) * static_cast<std::size_t>(mSize) + static_cast<std::size_t>(tile.X + i)] =
                static_cast<std::uint8_t>(std::lround(std::clamp(coverage, 0.0f, 1.0f) * 255.0f));
        }
    }
    const std::size_t middleRow = static_cast<std::size_t>(tile.Y + tile.Inner) * static_cast<std::size_t>(mSize);
    tile.Middle = pixels[middleRow + static_cast<std::size_t>(tile.X + tile.Inner)];
    // Across a straight side (the middle row; the quarter is symmetric), where the fringe,
    // the rim and the blur have ended.
    tile.Flat = tile.Inner;
    while (tile.Flat > 0 && pixels[middleRow + static_cast<std::size_t>(tile.X + tile.Flat - 1)] == tile.Middle) --tile.Flat;
    mTexture->MarkChanged();
}

bool SpriteAtlas::Place(int w, int h, int& x, int& y) {
    if (mShelfX + w + Gap > mSize) {
        mShelfX = Gap;
        mShelfY += mShelfHeight + Gap;
        mShelfHeight = 0;
    }
    if (w + 2 * Gap > mSize || mShelfY + h + Gap > mSize) return false;
    x = mShelfX;
    y = mShelfY;
    mShelfX += w + Gap;
    mShelfHeight = std::max(mShelfHeight, h);
    return true;
}

float SpriteAtlas::Fill() const { return static_cast<float>(mShelfY + mShelfHeight) / static_cast<float>(mSize); }

void SpriteAtlas::Compact(float fill) {
    if (Fill() <= fill) return;
    mTiles.clear();
    mShelfX = mShelfY = Gap;
    mShelfHeight = 0;
    ++mGeneration;
    mFullReported = false;
    if (mSize < mMaxSize) {
        mSize = std::min(mSize * 2, mMaxSize);
        MakeTexture();
        return;
    }
    std::fill(mTexture->MutablePixels().begin(), mTexture->MutablePixels().end(), std::uint8_t{0});
    mTexture->MarkChanged();
}

} // namespace engine
