#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/render/ScreenBuilder.h"
#include "engine/render/Texture.h"

namespace {

using engine::DynamicMode;
using engine::ScreenBuilder;
using engine::ScreenDrawMode;

const std::array<glm::vec2, 4> Corners{glm::vec2(0, 0), glm::vec2(10, 0), glm::vec2(10, 10), glm::vec2(0, 10)};

// Pieces are kept in painter's order: neighbours of one texture and mode share a range
// (one draw call), anything else starts a new one, and nothing is reordered.
TEST(ScreenBuilderTest, NeighboursOfOneTextureAndModeShareARangeInPaintersOrder) {
    const auto atlas = engine::Texture::SoftCircle(8, 0.3f);
    const engine::ScreenVertex quad[8]{};
    ScreenBuilder screen;
    screen.Begin();
    screen.Quad(Corners, Corners, {1, 0, 0, 1}, nullptr);
    screen.Quad(Corners, Corners, {0, 1, 0, 1}, nullptr);
    screen.Quads(*atlas, ScreenDrawMode::Mask, quad, 2);
    screen.Quads(*atlas, ScreenDrawMode::Picture, quad, 1);
    screen.Quad(Corners, Corners, {0, 0, 1, 1}, nullptr);
    screen.End();
    screen.Quad(Corners, Corners, {1, 1, 1, 1}, nullptr); // closed: ignored

    const auto& ranges = screen.Geometry().Ranges();
    ASSERT_EQ(ranges.size(), 4u);
    const struct {
        int First, Count;
        const engine::Texture* Image;
        DynamicMode Mode;
    } expected[] = {{0, 12, engine::Texture::White().get(), DynamicMode::Picture}, {12, 12, atlas.get(), DynamicMode::Mask},
        {24, 6, atlas.get(), DynamicMode::Picture}, {30, 6, engine::Texture::White().get(), DynamicMode::Picture}};
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        EXPECT_EQ(ranges[i].First, expected[i].First) << i;
        EXPECT_EQ(ranges[i].Count, expected[i].Count) << i;
        EXPECT_EQ(ranges[i].Image, expected[i].Image) << i;
        EXPECT_EQ(ranges[i].Mode, expected[i].Mode) << i;
    }
    ASSERT_EQ(screen.Geometry().Vertices().size(), 36u);
    EXPECT_EQ(screen.Geometry().Vertices()[6].Color, (std::array<std::uint8_t, 4>{0, 255, 0, 255}));

    screen.Begin(); // a new frame starts empty
    EXPECT_TRUE(screen.Geometry().Ranges().empty());
    EXPECT_TRUE(screen.Geometry().Vertices().empty());
}

// A mask quad that can read only fully covered texels is its plain colour: it goes as a
// picture of the white texture (no texture read); the others stay masks, in their order.
TEST(ScreenBuilderTest, MaskQuadsThatReadOnlyFullTexelsGoAsPlainColour) {
    // Eight texels in a row: half coverage, then full from texel 4 on.
    const auto mask = engine::Texture::FromFunction(8, 1, [](int x, int) { return glm::vec4(x < 4 ? 0.5f : 1.0f); });
    mask->Filter = engine::TextureFilter::Bilinear;
    // Texels from `u0` to `u1` (in texels) across the quad.
    const auto quad = [](float u0, float u1) {
        std::array<engine::ScreenVertex, 4> q{};
        for (int i = 0; i < 4; ++i) {
            q[i].Position = Corners[static_cast<std::size_t>(i)];
            q[i].Uv = {(i == 1 || i == 2 ? u1 : u0) / 8.0f, 0.5f};
        }
        return q;
    };
    const struct {
        float U0, U1;
        bool Plain;
    } cases[] = {
        {4.0f, 7.5f, false}, // from texel 4's edge: bilinear reaches texel 3
        {4.5f, 7.5f, true},  // centre to centre: texels 4 to 7 only
        {4.5f, 4.5f, true},  // one texel's centre all over
        {4.5f, 7.6f, false}, // past the last centre: the edge of the texture
        {1.5f, 2.5f, false}, // half coverage
    };
    std::vector<engine::ScreenVertex> corners;
    for (const auto& c : cases) {
        const auto q = quad(c.U0, c.U1);
        corners.insert(corners.end(), q.begin(), q.end());
    }
    ScreenBuilder screen;
    screen.Begin();
    screen.Quads(*mask, ScreenDrawMode::Mask, corners.data(), std::size(cases));
    screen.End();
    const auto& ranges = screen.Geometry().Ranges();
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[0].Image, mask.get());
    EXPECT_EQ(ranges[0].Mode, DynamicMode::Mask);
    EXPECT_EQ(ranges[0].Count, 6);
    EXPECT_EQ(ranges[1].Image, engine::Texture::White().get());
    EXPECT_EQ(ranges[1].Mode, DynamicMode::Picture);
    EXPECT_EQ(ranges[1].Count, 12) << "the two quads of full texels";
    EXPECT_EQ(ranges[2].Image, mask.get());
    EXPECT_EQ(ranges[2].Count, 12);

    // A mipmapped mask's smaller levels blend texels: it is always read.
    mask->Filter = engine::TextureFilter::Trilinear;
    screen.Begin();
    screen.Quads(*mask, ScreenDrawMode::Mask, corners.data() + 4, 1);
    screen.End();
    ASSERT_EQ(screen.Geometry().Ranges().size(), 1u);
    EXPECT_EQ(screen.Geometry().Ranges()[0].Image, mask.get());
}

// A range joins an earlier one of its texture and mode when nothing drawn between them
// overlaps it: fewer draw calls, the same pixels.
TEST(ScreenBuilderTest, ARangeJoinsAnEarlierOneOfItsKindOverWhatItDoesNotOverlap) {
    const auto atlas = engine::Texture::SoftCircle(8, 0.3f);
    const auto at = [](float x0, float x1) {
        return std::array<glm::vec2, 4>{glm::vec2(x0, 0), glm::vec2(x1, 0), glm::vec2(x1, 10), glm::vec2(x0, 10)};
    };
    ScreenBuilder screen;
    screen.Begin();
    screen.Quad(at(0, 10), Corners, {1, 0, 0, 1}, nullptr);          // A
    screen.Quad(at(20, 30), Corners, {0, 1, 0, 1}, atlas.get());     // B
    screen.Quad(at(40, 50), Corners, {0, 0, 1, 1}, nullptr);         // C: past B, which it misses, to A
    screen.Quad(at(5, 15), Corners, {1, 1, 0, 1}, atlas.get());      // D: over A, after B
    screen.Quad(at(22, 28), Corners, {0, 1, 1, 1}, nullptr);         // E: over B, so after it
    screen.End();
    const auto& ranges = screen.Geometry().Ranges();
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[0].Image, engine::Texture::White().get());
    EXPECT_EQ(ranges[0].Count, 12);
    EXPECT_EQ(ranges[1].Image, atlas.get());
    EXPECT_EQ(ranges[1].Count, 12);
    EXPECT_EQ(ranges[2].Image, engine::Texture::White().get());
    EXPECT_EQ(ranges[2].Count, 6);
    // The quads in their new order, by colour: A C, B D, E.
    const auto& v = screen.Geometry().Vertices();
    const std::array<std::uint8_t, 4> order[] = {
        {255, 0, 0, 255}, {0, 0, 255, 255}, {0, 255, 0, 255}, {255, 255, 0, 255}, {0, 255, 255, 255}};
    for (std::size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(v[i * 6].Color, order[i]) << i;
}

} // namespace
