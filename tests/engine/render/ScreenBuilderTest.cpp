#include <gtest/gtest.h>

#include <array>
#include <memory>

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

} // namespace
