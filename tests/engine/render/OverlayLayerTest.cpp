#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/OverlayLayer.h"

namespace {

using engine::OverlayLayer;
using Use = OverlayLayer::Use;
using Piece = OverlayLayer::Piece;

// A screen's pieces, frame after frame: a panel with a row on it, a label far from both,
// and a pulsing button (its key changes every frame) placed where the test wants it.
class OverlayLayerTest : public ::testing::Test {
protected:
    static constexpr Piece Panel{1, {20, 20, 500, 300}};
    static constexpr Piece Row{2, {30, 30, 490, 110}};
    static constexpr Piece Label{3, {20, 900, 200, 940}};

    Use Frame(const std::vector<Piece>& pieces, int width = 540, int height = 960) {
        return layer.Decide(pieces, width, height, kept);
    }
    // The frames before the pieces have settled, each drawing everything.
    void Settle(const std::vector<Piece>& pieces) {
        for (std::uint32_t i = 1; i < OverlayLayer::SettleFrames; ++i) ASSERT_EQ(Frame(pieces), Use::None) << "frame " << i;
    }
    Piece Button(const glm::vec4& at) { return {1000 + ++pulse, at}; }

    OverlayLayer layer;
    std::vector<std::uint8_t> kept;
    std::uint64_t pulse = 0;
};

TEST_F(OverlayLayerTest, StillPiecesAreKeptOnceSettledAndWhatChangesIsDrawnApart) {
    const glm::vec4 apart{150, 450, 390, 530};
    Settle({Panel, Row, Button(apart), Label});
    EXPECT_EQ(Frame({Panel, Row, Button(apart), Label}), Use::Rebuild);
    EXPECT_EQ(kept, (std::vector<std::uint8_t>{1, 1, 0, 1}));
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(Frame({Panel, Row, Button(apart), Label}), Use::Reuse) << "frame " << i;
        ASSERT_EQ(kept, (std::vector<std::uint8_t>{1, 1, 0, 1}));
    }
}

TEST_F(OverlayLayerTest, WhatOverlapsAChangingPieceIsNeverKept) {
    // The button sits on the row: the row must stay between the panel and the button in
    // painter's order, and the panel under the row with it.
    const glm::vec4 onTheRow{300, 50, 480, 100};
    Settle({Panel, Row, Button(onTheRow), Label});
    EXPECT_EQ(Frame({Panel, Row, Button(onTheRow), Label}), Use::Rebuild);
    EXPECT_EQ(kept, (std::vector<std::uint8_t>{0, 0, 0, 1}));
    // A settled piece touching only the panel goes too, once the panel is out.
    const Piece corner{4, {495, 295, 530, 330}};
    OverlayLayer fresh;
    std::vector<std::uint8_t> flags;
    for (std::uint32_t i = 0; i <= OverlayLayer::SettleFrames; ++i)
        fresh.Decide({Panel, Row, Button(onTheRow), corner, Label}, 540, 960, flags);
    EXPECT_EQ(flags, (std::vector<std::uint8_t>{0, 0, 0, 0, 1}));
}

TEST_F(OverlayLayerTest, AKeptPieceThatChangesHasEverythingDrawnUntilTheNextPicture) {
    Settle({Panel, Row, Label});
    ASSERT_EQ(Frame({Panel, Row, Label}), Use::Rebuild);
    const Piece rowBought{5, Row.Bounds}; // the row's button turned affordable
    // At once everything is drawn as it is: the picture shows the old row.
    EXPECT_EQ(Frame({Panel, rowBought, Label}), Use::None);
    EXPECT_EQ(kept, (std::vector<std::uint8_t>{0, 0, 0}));
    // A new picture comes RebuildGap frames after the last one; by then the row has
    // looked the same long enough to be in it.
    std::uint32_t frames = 1;
    Use use = Use::None;
    while ((use = Frame({Panel, rowBought, Label})) == Use::None) ++frames;
    EXPECT_EQ(use, Use::Rebuild);
    EXPECT_EQ(frames, OverlayLayer::RebuildGap - 1);
    EXPECT_EQ(kept, (std::vector<std::uint8_t>{1, 1, 1}));
    EXPECT_EQ(Frame({Panel, rowBought, Label}), Use::Reuse);
}

TEST_F(OverlayLayerTest, APictureIsMadeAtMostOnceAGapAndWithoutWhatKeepsChanging) {
    Settle({Panel, Row, Label});
    ASSERT_EQ(Frame({Panel, Row, Label}), Use::Rebuild);
    // The row now changes every frame (its bar filling): the next picture, after the gap,
    // holds the label alone; until then everything is drawn.
    for (std::uint32_t i = 1; i < OverlayLayer::RebuildGap; ++i)
        ASSERT_EQ(Frame({Panel, Button(Row.Bounds), Label}), Use::None) << "frame " << i;
    EXPECT_EQ(Frame({Panel, Button(Row.Bounds), Label}), Use::Rebuild);
    EXPECT_EQ(kept, (std::vector<std::uint8_t>{0, 0, 1}));
    // The panel, which has not changed, is still not taken while the row on it moves.
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(Frame({Panel, Button(Row.Bounds), Label}), Use::Reuse) << "frame " << i;
        ASSERT_EQ(kept, (std::vector<std::uint8_t>{0, 0, 1}));
    }
}

TEST_F(OverlayLayerTest, AnotherScreenSizeOrTurningItOffKeepsNothing) {
    Settle({Panel, Label});
    ASSERT_EQ(Frame({Panel, Label}), Use::Rebuild);
    ASSERT_EQ(Frame({Panel, Label}), Use::Reuse);
    // The window turned: the picture is of another size; a new one is made at once.
    EXPECT_EQ(Frame({Panel, Label}, 960, 540), Use::Rebuild);
    EXPECT_EQ(Frame({Panel, Label}, 960, 540), Use::Reuse);
    layer.Enabled = false;
    EXPECT_EQ(Frame({Panel, Label}, 960, 540), Use::None);
    EXPECT_EQ(kept, (std::vector<std::uint8_t>{0, 0}));
    // Forgotten (its target went): made again as soon as it may be.
    layer.Enabled = true;
    layer.Forget();
    EXPECT_EQ(Frame({Panel, Label}, 960, 540), Use::Rebuild);
}

TEST_F(OverlayLayerTest, TheCoverLaysEachPixelOnceOverEveryKeptPiece) {
    const std::vector<Piece> pieces{Panel, Row, {6, {495.5f, 290, 520.25f, 310}}, Label, {7, {300, 600, 320, 620}}};
    std::vector<glm::vec4> cover;
    OverlayLayer::Cover(pieces, {1, 1, 1, 1, 0}, cover);
    // The panel, its row and the piece that overlaps the panel's edge are one rectangle in
    // whole pixels; the label is one of its own; the piece not kept has none.
    ASSERT_EQ(cover.size(), 2u);
    EXPECT_EQ(cover[0], glm::vec4(20, 20, 521, 310));
    EXPECT_EQ(cover[1], glm::vec4(20, 900, 200, 940));
    // Rectangles that only touch stay apart: they share no pixel.
    OverlayLayer::Cover({{8, {0, 0, 10, 10}}, {9, {10, 0, 20, 10}}}, {1, 1}, cover);
    EXPECT_EQ(cover.size(), 2u);
}

} // namespace
