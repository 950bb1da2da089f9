#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <glm/glm.hpp>

namespace engine {

class Texture;

// One corner of a procedural shape, rasterised for its size in screen pixels: the
// bottom-left quarter of a rounded rectangle (the other corners mirror it), with the
// straight edge beyond it. Drawn nine-sliced, it gives rectangles, rounded rectangles,
// pills and circles of any size with crisp, anti-aliased edges; its rim alone is a
// border, blurred it is a soft shadow.
//
// Texel (0, 0) of the quarter is the outer corner. The shape's edge lies Pad texels in
// from the outer sides, so a tile drawn over the shape's rectangle grown by Pad on every
// side puts the edge where it belongs. Along each side, the texels from Inner on are
// the same all the way along: the middle of the slice repeats texel Inner.
struct SpriteTile {
    bool Ok = false;    // false when the atlas had no room
    int Radius = 0;     // corner radius, pixels
    int Ring = 0;       // rim width, pixels; 0: the whole shape
    int Blur = 0;       // blur radius, pixels; 0: crisp
    int Pad = 0;        // texels of fringe outside the edge
    int Inner = 0;      // texels from the outer side to the repeating middle texel
    int X = 0, Y = 0;   // the quarter's outer corner in the atlas, texels
    int Middle = 0;     // coverage of the repeating middle texel, 0..255: what fills a slice's middle
    int Flat = 0;       // texels from the outer side on which a straight side's profile is Middle
    float AtlasSize = 1.0f;

    // The atlas uv of a point of the quarter, `q` texels from the outer corner (0 .. Inner + 0.5).
    glm::vec2 Uv(const glm::vec2& q) const { return (glm::vec2(static_cast<float>(X), static_cast<float>(Y)) + q) / AtlasSize; }
};

// The atlas of the UI's shape tiles: a one-channel coverage texture (drawn with
// ScreenDrawMode::Mask, tinted by the quads' colours), so every sprite image of a frame
// draws from one texture. Tiles are made on first use; sizes are rounded (whole pixels
// up to 24, then steps of 2 up to 64, then of 4) so that a pulsing button reuses a few.
// The atlas starts at `size` texels square; when it fills up it is made again at double
// the size, up to `maxSize`, and after that emptied (see Compact).
class SpriteAtlas {
public:
    explicit SpriteAtlas(int size = 1024, int maxSize = 2048);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // The atlas every UI image uses.
    static SpriteAtlas& Shared();

    // The corner of a rounded rectangle of `radius` pixels (0: square corners); with `ring`
    // above 0 only its rim that wide; blurred by `blur` pixels (a shadow). Sizes are rounded
    // (see above); a tile that finds no room is not Ok.
    const SpriteTile& Tile(float radius, float ring = 0.0f, float blur = 0.0f);
    // The rounding of radii and blurs.
    static int RoundSize(float pixels);

    const std::shared_ptr<Texture>& AtlasTexture() const { return mTexture; }
    int Size() const { return mSize; }
    // How much of the atlas is taken, 0..1.
    float Fill() const;
    // Starts the atlas afresh (bigger while it may grow) when it is more than `fill` full;
    // called before a frame's UI is drawn, so that the tiles of one frame all stay valid.
    // Tiles (and the texture) handed out before are stale then.
    void Compact(float fill = 0.75f);
    std::uint64_t Generation() const { return mGeneration; }

private:
    struct Key {
        int Radius, Ring, Blur;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return static_cast<std::size_t>(k.Radius) * 73856093u ^ static_cast<std::size_t>(k.Ring) * 19349663u ^
                   static_cast<std::size_t>(k.Blur) * 83492791u;
        }
    };
    void Rasterise(SpriteTile& tile);
    bool Place(int w, int h, int& x, int& y);

    void MakeTexture();

    int mSize;
    int mMaxSize;
    std::shared_ptr<Texture> mTexture;
    std::unordered_map<Key, SpriteTile, KeyHash> mTiles;
    int mShelfX = 1, mShelfY = 1, mShelfHeight = 0;
    std::uint64_t mGeneration = 1;
    bool mFullReported = false;
};

} // namespace engine
