/*
 * Checks the atlas that makes rounded corner tiles on request and packs them into one texture. The
 * first test reads texels back to verify the shape of filled, hollow and blurred tiles, and that
 * near-equal sizes share a tile. The second fills an atlas until it must grow, then overfills it
 * at its size limit.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/SpriteAtlas.h"

namespace {

using engine::SpriteAtlas;
using engine::SpriteTile;

// Reads coverage from the red channel, with i and j counted in texels from the tile's own origin
// in the atlas.
float Coverage(const SpriteAtlas& atlas, const SpriteTile& t, int i, int j) {
    return atlas.AtlasTexture()->PixelAt(t.X + i, t.Y + j).r;
}

TEST(SpriteAtlas, TilesAreCornersWithTheirEdgeAFringeIn) {
    SpriteAtlas atlas(256);
    const SpriteTile& corner = atlas.Tile(10.0f);
    ASSERT_TRUE(corner.Ok);
    EXPECT_EQ(corner.Radius, 10);
    EXPECT_EQ(corner.Inner, corner.Pad + 10);
    EXPECT_EQ(Coverage(atlas, corner, 0, 0), 0.0f) << "the outer corner is empty";
    EXPECT_EQ(Coverage(atlas, corner, corner.Inner, corner.Inner), 1.0f) << "the middle is full";
    // This texel is 9 short of Inner on both axes, about 12.7 away diagonally, so it lies outside
    // a radius of 10.
    EXPECT_EQ(Coverage(atlas, corner, corner.Pad + 1, corner.Pad + 1), 0.0f) << "cut off by the curve";
    EXPECT_EQ(Coverage(atlas, corner, corner.Inner, corner.Pad + 1), 1.0f) << "the straight edge is full up to it";

    const SpriteTile& rim = atlas.Tile(10.0f, 3.0f);
    EXPECT_EQ(Coverage(atlas, rim, rim.Inner, rim.Pad + 1), 1.0f);
    EXPECT_EQ(Coverage(atlas, rim, rim.Inner, rim.Inner), 0.0f) << "a rim is hollow";
    EXPECT_EQ(corner.Middle, 255);
    EXPECT_EQ(rim.Middle, 0) << "the tile knows its middle texel";

    const SpriteTile& blurred = atlas.Tile(10.0f, 0.0f, 8.0f);
    const float edge = Coverage(atlas, blurred, blurred.Inner, blurred.Pad);
    EXPECT_GT(edge, 0.3f);
    EXPECT_LT(edge, 0.7f) << "a blurred edge is half covered";
    EXPECT_GT(Coverage(atlas, blurred, blurred.Inner, blurred.Inner), 0.95f);

    // Compares addresses, not contents: 10.2 rounds to 10 and must return the very tile made
    // first, even after other tiles were added.
    EXPECT_EQ(&atlas.Tile(10.2f), &corner) << "sizes are rounded, tiles made once";
    EXPECT_EQ(SpriteAtlas::RoundSize(31.0f), 32);
    EXPECT_EQ(SpriteAtlas::RoundSize(101.0f), 100);
}

TEST(SpriteAtlas, AFullAtlasGrowsThenStartsAfresh) {
    engine::LogCapture log;
    SpriteAtlas atlas(128, 256);
    // The radius has to rise on each turn: asking again for a size already made adds no tile, so
    // Fill would stand still and the loop would not end.
    float radius = 1.0f;
    while (atlas.Fill() <= 0.75f) atlas.Tile(radius++);
    const auto before = atlas.Generation();
    atlas.Compact();
    EXPECT_EQ(atlas.Size(), 256);
    EXPECT_EQ(atlas.Generation(), before + 1);
    EXPECT_LT(atlas.Fill(), 0.01f);
    EXPECT_TRUE(atlas.Tile(40.0f).Ok);
    EXPECT_EQ(atlas.AtlasTexture()->Width(), 256);

    // Past its biggest size it is emptied instead, and a tile that finds no room says so, once.
    log.Clear();
    // These 50 radii need over 650,000 texels even at radius squared each, and 256 x 256 holds
    // 65,536, so some requests fail before the one for 300 does. All the failures together must
    // leave one warning.
    for (radius = 1.0f; radius < 200.0f; radius += 4.0f) atlas.Tile(radius);
    EXPECT_FALSE(atlas.Tile(300.0f).Ok);
    EXPECT_EQ(log.Warnings().size(), 1u);
    atlas.Compact();
    EXPECT_EQ(atlas.Size(), 256);
    EXPECT_TRUE(atlas.Tile(60.0f).Ok);
}

} // namespace
