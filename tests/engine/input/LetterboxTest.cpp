/*
 * Checks how Letterbox::Fit places a picture within a surface so that its shape stays between two
 * limits, and how window points and Screen follow from that. A table of surfaces gives the
 * expected rectangles, with bars on the sides when the window is too wide and above and below when
 * it is too narrow. The pointer tests then use fitted boxes to turn window positions into picture
 * positions, and hand one to Screen, whose size becomes that of the picture.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Letterbox.h"
#include "engine/input/Screen.h"

namespace {

using engine::Letterbox;

// Shapes are width divided by height: 0.5625 here and about 0.429 for the tallest phone, so the
// taller shape is the smaller number.
constexpr float Portrait = 9.0f / 16.0f;
constexpr float TallestPhone = 9.0f / 21.0f;

struct FitCase {
    const char* Name;
    glm::ivec2 Surface;
    // Both limits are width over height, and 0 means that there is no limit on that side.
    float Narrowest;
    float Widest;
    int X, Y, Width, Height; // the picture expected
};

class LetterboxFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFitTest, PlacesThePictureCentredInItsShape) {
    const FitCase& c = GetParam();
    const Letterbox box = Letterbox::Fit(c.Surface, c.Narrowest, c.Widest);
    EXPECT_EQ(box.X, c.X);
    EXPECT_EQ(box.Y, c.Y);
    EXPECT_EQ(box.Width, c.Width);
    EXPECT_EQ(box.Height, c.Height);
    // A surface side of zero or less is raised to 1, so later divisions by the size have something
    // to divide by.
    EXPECT_EQ(box.SurfaceWidth, std::max(c.Surface.x, 1));
    EXPECT_EQ(box.SurfaceHeight, std::max(c.Surface.y, 1));
    EXPECT_EQ(box.HasBars(), box.Width != box.SurfaceWidth || box.Height != box.SurfaceHeight);
}

// For 1200 x 700 the widest picture is 700 * 9 / 16 = 393.75, rounded to 394, and the 806 pixels
// left over put X at 403. For 400 x 1200 the height is 400 * 21 / 9 = 933.3, rounded to 933, and
// half of the remaining 267 rounds down to Y = 133. At 960 high the limit is 540 wide, so 541 is
// within one pixel and fills, while 542 gets a bar of 1 on each side.
INSTANTIATE_TEST_SUITE_P(Surfaces, LetterboxFitTest,
    ::testing::Values(
        FitCase{"ExactPortrait", {540, 960}, TallestPhone, Portrait, 0, 0, 540, 960},
        FitCase{"WideWindowBarsLeftAndRight", {1200, 700}, TallestPhone, Portrait, 403, 0, 394, 700},
        FitCase{"Landscape1080p", {1920, 1080}, TallestPhone, Portrait, 656, 0, 608, 1080},
        FitCase{"SquareWindow", {800, 800}, TallestPhone, Portrait, 175, 0, 450, 800},
        // Between the two shapes the picture fills the window: the canvas and cameras adapt.
        FitCase{"TallPhoneFills", {540, 1170}, TallestPhone, Portrait, 0, 0, 540, 1170},
        FitCase{"TallestPhoneFills", {540, 1260}, TallestPhone, Portrait, 0, 0, 540, 1260},
        FitCase{"NarrowerThanAnyPhoneBarsAboveAndBelow", {400, 1200}, TallestPhone, Portrait, 0, 133, 400, 933},
        // A rounding pixel is no bar.
        FitCase{"OnePixelOffPortraitFills", {1000, 1777}, TallestPhone, Portrait, 0, 0, 1000, 1777},
        FitCase{"OddBarSplitsDown", {541, 960}, TallestPhone, Portrait, 0, 0, 541, 960},
        FitCase{"TwoPixelsWideGetsBars", {542, 960}, TallestPhone, Portrait, 1, 0, 540, 960},
        FitCase{"NoLimitsFill", {1920, 300}, 0.0f, 0.0f, 0, 0, 1920, 300},
        FitCase{"OnlyAWidestLimit", {100, 1000}, 0.0f, Portrait, 0, 0, 100, 1000},
        FitCase{"EmptySurfaceIsOnePixel", {0, -4}, TallestPhone, Portrait, 0, 0, 1, 1}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.Name); });

// Pointer positions in the window (bottom-left pixels) become positions in the picture.
TEST(LetterboxPointerTest, WindowPointsMapIntoThePictureAndBarsLieOutsideIt) {
    const Letterbox box = Letterbox::Fit({1200, 700}, TallestPhone, Portrait); // picture x in [403, 797)
    struct Point {
        glm::vec2 Window;
        glm::vec2 Picture;
        bool OnPicture;
    };
    // The left edge belongs to the picture and the right does not: 403 + 394 = 797 is already bar.
    // ToPicture only subtracts the offset and does not clamp, so a point on the left bar gives 100
    // - 403 = -303. Contains takes the window point, not the converted one.
    const Point points[] = {
        {{403.0f, 0.0f}, {0.0f, 0.0f}, true},            // the picture's bottom-left corner
        {{600.0f, 350.0f}, {197.0f, 350.0f}, true},       // the centre
        {{796.5f, 699.5f}, {393.5f, 699.5f}, true},       // just inside the top-right corner
        {{797.0f, 350.0f}, {394.0f, 350.0f}, false},      // the right bar begins
        {{100.0f, 350.0f}, {-303.0f, 350.0f}, false},     // on the left bar
    };
    for (const Point& p : points) {
        EXPECT_EQ(box.ToPicture(p.Window), p.Picture) << p.Window.x << ", " << p.Window.y;
        EXPECT_EQ(box.Contains(p.Window), p.OnPicture) << p.Window.x << ", " << p.Window.y;
    }
    const Letterbox tall = Letterbox::Fit({400, 1200}, TallestPhone, Portrait); // picture y in [133, 1066)
    EXPECT_EQ(tall.ToPicture({200.0f, 133.0f}), glm::vec2(200.0f, 0.0f));
    EXPECT_FALSE(tall.Contains({200.0f, 1100.0f}));
}

// The screen the game measures against is the picture, wherever it sits in the window.
TEST(LetterboxPointerTest, TheScreenIsThePictureAndSetSizeFillsAgain) {
    engine::Screen::SetViewport(Letterbox::Fit({1200, 700}, TallestPhone, Portrait));
    EXPECT_EQ(engine::Screen::Width(), 394);
    EXPECT_EQ(engine::Screen::Height(), 700);
    EXPECT_EQ(engine::Screen::Viewport().X, 403);
    engine::Screen::SetSize(300, 400);
    EXPECT_FALSE(engine::Screen::Viewport().HasBars());
    EXPECT_EQ(engine::Screen::Viewport().X, 0);
    EXPECT_EQ(engine::Screen::Viewport().SurfaceWidth, 300);
    // Screen outlives the test and no fixture restores it here, so it is reset by hand.
    engine::Screen::Reset();
    EXPECT_EQ(engine::Screen::Width(), engine::Screen::DefaultWidth);
}

} // namespace
