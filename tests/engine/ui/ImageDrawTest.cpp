/*
 * Draws one Image into a UIDrawList and checks the colours at chosen screen points. Tests change
 * the image's fields and let PaintPx draw it afresh, so a point shows the fields as they stand at
 * that moment. Where colour is not enough, they read the list itself: its quads, batches and
 * vertex alpha. ShareOf goes a step further and passes the list through a ScreenBuilder, to see
 * how much is plain triangles and how much reads the sprite atlas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/ScreenBuilder.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIDrawList.h"
#include "tests/engine/ui/DrawProbe.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace engine;

const glm::vec4 Red{1, 0, 0, 1};
const glm::vec4 Blue{0, 0, 1, 1};

// An image of 400 x 200 canvas units in the middle of the default 540 x 960 screen: 200 x
// 100 pixels from (170, 430) to (370, 530). What it draws is painted on the CPU
// (DrawProbe.h) over black.
class ImageDrawTest : public uitest::UiFixture {
protected:
    ImageDrawTest() {
        rect = &Element("Image", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
        image = &rect->GetGameObject().AddComponent<Image>();
        image->Color = Red;
        image->Sprite = Sprite::Rectangle();
    }

    // Draws the image alone and paints the point `uv` of its rectangle (0..1 each way),
    // or any screen point with PaintPx.
    glm::vec4 Paint(const glm::vec2& uv) { return PaintPx(Min + uv * Size); }
    glm::vec4 PaintPx(const glm::vec2& px) {
        // Without this the quads of earlier calls would stay in the list, and an old red shape
        // could hide that the new one is missing.
        list.Clear();
        image->Draw(list, 1.0f);
        return uitest::PaintAt(list, px);
    }
    static bool IsRed(const glm::vec4& c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f; }
    static bool IsBlack(const glm::vec4& c) { return c.r < 0.1f && c.g < 0.1f && c.b < 0.1f; }

    // These repeat in pixels what the constructor sets in canvas units at scale 0.5: 400 x 200
    // units give 200 x 100 pixels, and the centre (270, 480) less half of that gives (170, 430).
    // Change them together.
    static constexpr glm::vec2 Min{170.0f, 430.0f};
    static constexpr glm::vec2 Size{200.0f, 100.0f};
    RectTransform* rect = nullptr;
    Image* image = nullptr;
    UIDrawList list;
};

struct FillCase {
    const char* Name;
    FillMethod Method;
    // The meaning depends on the method: horizontal 0 is left and 1 right, vertical 0 is bottom
    // and 1 top, radial 0 to 3 are bottom, right, top and left.
    int Origin;
    bool Clockwise;
    float Amount;
    // Tells whether a point should be filled, with u from the left and v from the bottom.
    std::function<bool(float u, float v)> Shown;
};

// The radial angle is measured in the rectangle's own 0..1 space, not in pixels: an eighth turn
// from the right ends at the corner, though on 200 x 100 pixels that corner lies only about 27
// degrees up.
const FillCase FillCases[] = {
    {"HorizontalQuarterFromTheLeft", FillMethod::Horizontal, 0, true, 0.25f, [](float u, float) { return u < 0.25f; }},
    {"HorizontalQuarterFromTheRight", FillMethod::Horizontal, 1, true, 0.25f, [](float u, float) { return u > 0.75f; }},
    {"VerticalHalfFromTheBottom", FillMethod::Vertical, 0, true, 0.5f, [](float, float v) { return v < 0.5f; }},
    {"VerticalFromTheTop", FillMethod::Vertical, 1, true, 0.3f, [](float, float v) { return v > 0.7f; }},
    {"RadialHalfFromTheBottomClockwise", FillMethod::Radial360, 0, true, 0.5f, [](float u, float) { return u < 0.5f; }},
    {"RadialHalfFromTheBottomCounterClockwise", FillMethod::Radial360, 0, false, 0.5f, [](float u, float) { return u > 0.5f; }},
    {"RadialQuarterFromTheTopClockwise", FillMethod::Radial360, 2, true, 0.25f,
        [](float u, float v) { return u > 0.5f && v > 0.5f; }},
    {"RadialThreeQuartersFromTheLeftClockwise", FillMethod::Radial360, 3, true, 0.75f,
        [](float u, float v) { return !(u < 0.5f && v < 0.5f); }},
    {"RadialEighthFromTheRightCounterClockwise", FillMethod::Radial360, 1, false, 0.125f,
        // up to the rectangle's corner direction: above the centre line, below the diagonal
        [](float u, float v) { return u > 0.5f && v > 0.5f && (v - 0.5f) < (u - 0.5f); }},
    {"NothingAtZero", FillMethod::Horizontal, 0, true, 0.0f, [](float, float) { return false; }},
    {"EverythingAtOne", FillMethod::Radial360, 0, true, 1.0f, [](float, float) { return true; }},
    {"AmountsBeyondOneFillAll", FillMethod::Vertical, 0, true, 1.7f, [](float, float) { return true; }},
};

class ImageFillTest : public ImageDrawTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, ShowsTheFilledPartOfTheRectangleOnly) {
    const FillCase& c = GetParam();
    image->Type = ImageType::Filled;
    image->FillMethod = c.Method;
    image->FillOrigin = c.Origin;
    image->FillClockwise = c.Clockwise;
    image->FillAmount = c.Amount;
    // The steps run from 0.03 to 0.99, 17 each way, which puts the points 12 pixels apart across
    // and 6 up.
    for (float v = 0.03f; v < 1.0f; v += 0.06f)
        for (float u = 0.03f; u < 1.0f; u += 0.06f) {
            // Points right at the cut can go either way.
            const bool shown = c.Shown(u, v);
            // A point is skipped when a neighbour 0.03 away has the other answer. For a quarter
            // from the left, u = 0.27 is skipped because 0.24 is filled, while 0.21 is tested
            // because 0.24 is filled too. The cases that fill nothing or everything have no cut,
            // so no point is skipped there.
            bool nearCut = false;
            for (float du : {-0.03f, 0.0f, 0.03f})
                for (float dv : {-0.03f, 0.0f, 0.03f}) nearCut = nearCut || c.Shown(u + du, v + dv) != shown;
            if (nearCut) continue;
            const glm::vec4 painted = Paint({u, v});
            EXPECT_TRUE(shown ? IsRed(painted) : IsBlack(painted)) << "at (" << u << ", " << v << ")";
        }
}

// GoogleTest wants these names unique and made of letters, digits and underscores, so the Name of
// a new row must keep to that.
INSTANTIATE_TEST_SUITE_P(Fills, ImageFillTest, ::testing::ValuesIn(FillCases),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.Name); });

TEST_F(ImageDrawTest, ShapesKeepTheirCornersAtTheSizeTheyAppear) {
    // A rounded rectangle of radius 40 (20 pixels here): cut off at the very corner, full
    // inside the curve and right up to the straight edges.
    image->Sprite = Sprite::RoundedRect(40.0f);
    // The curve's centre is 20 pixels in from both sides. The point 2 in lies 18 x 1.41 = 25.5
    // from it, past the radius; the point 8 in lies 17 from it, inside.
    EXPECT_TRUE(IsBlack(PaintPx(Min + glm::vec2(2.0f, 2.0f))));
    EXPECT_TRUE(IsRed(PaintPx(Min + glm::vec2(8.0f, 8.0f))));
    EXPECT_TRUE(IsRed(PaintPx({Min.x + 1.5f, 480.0f})));
    EXPECT_TRUE(IsRed(PaintPx({270.0f, Min.y + Size.y - 1.5f})));
    EXPECT_TRUE(IsBlack(PaintPx({Min.x - 1.5f, 480.0f}))) << "nothing spills out";

    // A pill: round ends of half the height.
    image->Sprite = Sprite::PillShape();
    // The radius is 50 pixels here, so this point is 38 and 42 from the curve's centre, 56.6 in
    // all, and lies outside.
    EXPECT_TRUE(IsBlack(PaintPx(Min + glm::vec2(12.0f, 8.0f))));
    EXPECT_TRUE(IsRed(PaintPx({Min.x + 2.0f, 480.0f})));
    EXPECT_TRUE(IsRed(PaintPx({220.0f, Min.y + 2.0f})));

    // A circle fills the rectangle as an ellipse.
    image->Sprite = Sprite::CircleShape();
    EXPECT_TRUE(IsRed(PaintPx({175.0f, 480.0f})));
    EXPECT_TRUE(IsRed(PaintPx({270.0f, 527.0f})));
    // The half-axes are 100 and 50, and this point is at 0.9 and 0.8 of them; 0.81 + 0.64 is more
    // than 1, so it lies outside the ellipse.
    EXPECT_TRUE(IsBlack(PaintPx({180.0f, 440.0f})));

    // A radius bigger than the rectangle allows makes a pill.
    image->Sprite = Sprite::RoundedRect(1000.0f);
    // The 500 pixels asked for are cut to 50, half the height, so the points tried on the pill
    // give the same answers.
    EXPECT_TRUE(IsRed(PaintPx({Min.x + 2.0f, 480.0f})));
    EXPECT_TRUE(IsBlack(PaintPx(Min + glm::vec2(12.0f, 8.0f))));
}

TEST_F(ImageDrawTest, BorderShadowAndGradientLayers) {
    Sprite s = Sprite::RoundedRect(20.0f);
    s.BorderWidth = 20.0f; // 10 pixels
    s.BorderColor = Blue;
    image->Sprite = s;
    const glm::vec4 rim = PaintPx({Min.x + 4.0f, 480.0f});
    EXPECT_GT(rim.b, 0.9f);
    EXPECT_LT(rim.r, 0.1f);
    EXPECT_TRUE(IsRed(PaintPx({Min.x + 14.0f, 480.0f})));
    EXPECT_TRUE(IsRed(PaintPx({270.0f, 480.0f})));

    // A see-through fill shows the background, not the border, through its middle.
    image->Color = {1, 0, 0, 0.5f};
    // Half-transparent red over black gives 0.5. A border painted as a full blue shape under the
    // fill would add blue here.
    const glm::vec4 middle = PaintPx({270.0f, 480.0f});
    EXPECT_NEAR(middle.r, 0.5f, 0.02f);
    EXPECT_LT(middle.b, 0.02f);
    image->Color = Red;

    // A shadow 40 units (20 pixels) below: under the bottom edge, not above the top.
    s = Sprite::RoundedRect(20.0f);
    s.ShadowOffset = 40.0f;
    s.ShadowSoftness = 8.0f;
    s.ShadowColor = {1, 1, 1, 0.5f}; // light, to show on black
    image->Sprite = s;
    // The shadow reaches 20 pixels below the shape, so 10 below is well inside it: white at alpha
    // 0.5 over black gives about 0.5.
    EXPECT_GT(PaintPx({270.0f, Min.y - 10.0f}).g, 0.4f);
    EXPECT_TRUE(IsBlack(PaintPx({270.0f, Min.y + Size.y + 6.0f})));
    EXPECT_TRUE(IsRed(PaintPx({270.0f, Min.y + 10.0f}))) << "the shape lies over its shadow";

    // A vertical gradient multiplies the colour, top to bottom.
    s = Sprite::Rectangle();
    s.Gradient = true;
    s.GradientTop = glm::vec4(1.0f);
    s.GradientBottom = {0.2f, 0.2f, 0.2f, 1.0f};
    image->Sprite = s;
    // Two pixels from the top of 100 the factor is 1 - 0.02 x 0.8 = 0.984. The middle is the mean
    // of 1 and 0.2.
    EXPECT_NEAR(PaintPx({270.0f, Min.y + Size.y - 2.0f}).r, 0.99f, 0.03f);
    EXPECT_NEAR(PaintPx({270.0f, 480.0f}).r, 0.6f, 0.03f);
    EXPECT_NEAR(PaintPx({270.0f, Min.y + 2.0f}).r, 0.21f, 0.03f);
}

TEST_F(ImageDrawTest, ARimPutsNoQuadInsideItsInnerEdge) {
    Sprite s = Sprite::RoundedRect(20.0f);
    s.BorderWidth = 20.0f;
    s.BorderColor = Blue;
    image->Sprite = s;
    list.Clear();
    image->Draw(list, 1.0f);
    // The fill's middle is the one quad under the centre: the rim's hollow middle costs
    // no pixels.
    int covering = 0;
    for (std::size_t i = 0; i < list.QuadCount(); ++i) {
        const UIDrawList::Quad q = list.QuadAt(i);
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const ScreenVertex& v : q) lo = glm::min(lo, v.Position), hi = glm::max(hi, v.Position);
        // Counts a quad when its bounding box holds the centre strictly inside; one that only
        // touches it with an edge adds nothing.
        covering += lo.x < 270.0f && hi.x > 270.0f && lo.y < 480.0f && hi.y > 480.0f;
    }
    EXPECT_EQ(covering, 1);
    EXPECT_TRUE(IsRed(PaintPx({270.0f, 480.0f})));
}

TEST_F(ImageDrawTest, ScaleAndRotationOfTheElementShowInItsCorners) {
    image->Sprite = Sprite::RoundedRect(40.0f);
    rect->GetTransform().SetLocalEulerAngles({0, 0, 90});
    // Turned a quarter: 100 wide and 200 tall around the centre.
    EXPECT_TRUE(IsRed(PaintPx({270.0f, 480.0f + 90.0f})));
    EXPECT_TRUE(IsBlack(PaintPx({270.0f + 90.0f, 480.0f})));

    // The turn is undone first, so that the half scale is seen alone, on an image of 100 x 50
    // pixels from (220, 455).
    rect->GetTransform().SetLocalEulerAngles({0, 0, 0});
    rect->GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    EXPECT_TRUE(IsRed(PaintPx({270.0f + 45.0f, 480.0f})));
    EXPECT_TRUE(IsBlack(PaintPx({270.0f + 60.0f, 480.0f})));
    // The corner is drawn for the size it appears: 10 pixels of radius on the 100 x 50 image.
    EXPECT_TRUE(IsBlack(PaintPx({220.0f + 1.5f, 455.0f + 1.5f})));
    // The curve's centre is 10 pixels in: 5 in is 7.1 away and inside, while 1.5 in is 12 away and
    // outside.
    EXPECT_TRUE(IsRed(PaintPx({220.0f + 5.0f, 455.0f + 5.0f})));
}

TEST_F(ImageDrawTest, AnIconIsItsGlyphFittedIntoTheRectangle) {
    if (!Font::Icons().Ok()) GTEST_SKIP() << "the Font Awesome font is not installed (fonts-font-awesome)";
    rect->SizeDelta = {200, 200}; // 100 x 100 pixels around (270, 480)
    image->Sprite = Sprite::FromIcon(Icon::Play);
    image->Sprite.BorderWidth = 4.0f;
    image->Sprite.BorderColor = Blue;
    list.Clear();
    image->Draw(list, 1.0f);
    ASSERT_GT(list.QuadCount(), 0u);
    int red = 0, blue = 0, outside = 0;
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (float y = 400.0f; y < 560.0f; y += 2.0f)
        for (float x = 190.0f; x < 350.0f; x += 2.0f) {
            // Reads the list drawn once above; PaintPx would draw the icon again for each of the
            // 6400 points.
            const glm::vec4 c = uitest::PaintAt(list, {x, y});
            if (IsBlack(c)) continue;
            red += IsRed(c);
            blue += c.b > 0.9f && c.r < 0.1f;
            lo = glm::min(lo, glm::vec2(x, y));
            hi = glm::max(hi, glm::vec2(x, y));
            // The rectangle is 220 to 320 by 430 to 530; the limits allow it 2 pixels more on each
            // side, one step of the grid.
            outside += x < 218.0f || x > 322.0f || y < 428.0f || y > 532.0f;
        }
    EXPECT_GT(red, 400) << "the triangle in the image's colour";
    EXPECT_GT(blue, 20) << "its outline in the border colour";
    EXPECT_EQ(outside, 0) << "the glyph (with its outline) stays in the rectangle";
    // It fills the rectangle's height, the play triangle being taller than wide.
    EXPECT_LT(lo.y, 436.0f);
    EXPECT_GT(hi.y, 524.0f);
}

TEST_F(ImageDrawTest, ImagesOfEveryShapeDrawFromTheOneSpriteAtlas) {
    for (const Sprite& s : {Sprite::Rectangle(), Sprite::RoundedRect(24.0f), Sprite::PillShape(), Sprite::CircleShape()}) {
        image->Sprite = s;
        image->Sprite.ShadowOffset = 10.0f;
        image->Sprite.BorderWidth = 4.0f;
        list.Clear();
        image->Draw(list, 1.0f);
        // An empty batch list would let the loop below pass without checking anything.
        ASSERT_FALSE(list.Batches().empty());
        for (const UIDrawList::Batch& b : list.Batches()) {
            EXPECT_EQ(b.Image, SpriteAtlas::Shared().AtlasTexture().get());
            EXPECT_EQ(b.Mode, ScreenDrawMode::Mask);
        }
    }
}

TEST_F(ImageDrawTest, TheGroupAlphaFadesEveryLayer) {
    Sprite s = Sprite::RoundedRect(20.0f);
    s.ShadowOffset = 10.0f;
    s.BorderWidth = 4.0f;
    image->Sprite = s;
    image->Draw(list, 0.25f);
    ASSERT_GT(list.QuadCount(), 0u);
    for (const ScreenVertex& v : list.Vertices()) EXPECT_LE(v.Color.a, 0.25f + 1e-5f);
    list.Clear();
    image->Draw(list, 0.0f);
    EXPECT_EQ(list.QuadCount(), 0u) << "nothing at all when fully faded";
}

// What the overlay makes of an image: its quads, as plain colour (no atlas read) or from the
// atlas, with the area of each.
struct OverlayShare {
    float PlainArea = 0.0f, AtlasArea = 0.0f;
    std::size_t Ranges = 0;
    bool CentreFromAtlas = false;
};
// Plays the list through a ScreenBuilder, then sorts the resulting triangles by the image of their
// range: the white texture means plain colour. Areas are in square pixels and overlapping
// triangles are added up, so a shadow counts even where the fill hides it.
OverlayShare ShareOf(const UIDrawList& list, const glm::vec2& centre) {
    ScreenBuilder screen;
    screen.Begin();
    for (const UIDrawList::Batch& b : list.Batches())
        screen.Quads(*b.Image, b.Mode, list.Vertices().data() + b.FirstQuad * 4, b.QuadCount);
    screen.End();
    OverlayShare share;
    const DynamicGeometry& g = screen.Geometry();
    share.Ranges = g.Ranges().size();
    for (const DynamicRange& r : g.Ranges()) {
        const bool plain = r.Image == Texture::White().get();
        for (int t = r.First; t + 2 < r.First + r.Count; t += 3) {
            const glm::vec2 a(g.Vertices()[static_cast<std::size_t>(t)].Position);
            const glm::vec2 b(g.Vertices()[static_cast<std::size_t>(t) + 1].Position);
            const glm::vec2 c(g.Vertices()[static_cast<std::size_t>(t) + 2].Position);
            // Half the cross product of two sides; the absolute value makes the winding of the
            // triangle irrelevant.
            const float area = 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
            (plain ? share.PlainArea : share.AtlasArea) += area;
            const glm::vec2 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
            // Looks at the triangle's bounding box, which can only err towards true, so a false
            // result means that no atlas triangle has the centre inside it.
            if (!plain && lo.x < centre.x && hi.x > centre.x && lo.y < centre.y && hi.y > centre.y)
                share.CentreFromAtlas = true;
        }
    }
    return share;
}

TEST_F(ImageDrawTest, OnlyTheCornersAndEdgesOfAFillOrShadowReadTheAtlas) {
    Sprite s = Sprite::RoundedRect(20.0f);
    image->Sprite = s;
    list.Clear();
    image->Draw(list, 1.0f);
    OverlayShare fill = ShareOf(list, {270.0f, 480.0f});
    EXPECT_FALSE(fill.CentreFromAtlas);
    // The limit is 2400 of 20000 square pixels, which along the 600 pixels of outline is a ring
    // about 4 wide.
    EXPECT_LT(fill.AtlasArea, 0.12f * Size.x * Size.y) << "a thin fringe along the sides";
    // A range has one image, so the plain and the atlas part take one each. The limit leaves no
    // room for switching back and forth; with a shadow it doubles.
    EXPECT_LE(fill.Ranges, 2u);

    s.ShadowOffset = 10.0f;
    s.ShadowSoftness = 8.0f;
    image->Sprite = s;
    list.Clear();
    image->Draw(list, 1.0f);
    const OverlayShare both = ShareOf(list, {270.0f, 480.0f});
    EXPECT_FALSE(both.CentreFromAtlas);
    EXPECT_GT(both.PlainArea, fill.PlainArea * 1.5f) << "the shadow's middle too";
    EXPECT_LE(both.Ranges, 4u);
}

} // namespace
