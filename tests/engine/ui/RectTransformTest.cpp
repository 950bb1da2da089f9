/*
 * Checks where RectTransform puts elements, in canvas units (CanvasRect, before scale and
 * rotation) and in pixels (ScreenRect and ContainsScreenPoint, after them). The expected numbers
 * come from a 1080 x 1920 canvas shown on a 540 x 960 screen, so pixels are half the units unless
 * a test changes the window. Later tests cover how the canvas scales with the window, in which
 * order canvases are listed, and that Canvas and TestGraphic bring a RectTransform along.
 * Rectangles are read right after a change, with no frame run in between.
 */
#include <string>
#include <vector>

#include "UiFixture.h"

namespace {

using uitest::Placement;
using uitest::UiFixture;

void ExpectRect(const engine::Rect& r, const glm::vec2& min, const glm::vec2& max, const std::string& what) {
    EXPECT_NEAR(r.Min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(r.Min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(r.Max.x, max.x, 1e-3f) << what;
    EXPECT_NEAR(r.Max.y, max.y, 1e-3f) << what;
}

struct LayoutCase {
    std::string Name;
    Placement Place;
    glm::vec2 Min, Max; // expected canvas rectangle on the 1080 x 1920 canvas
};

class RectLayoutTest : public UiFixture {};

// With both anchors at one point, the pivot lies at anchor plus position, and the size is
// SizeDelta. For the top-right case the right edge is 1080 - 48 = 1032 and the left 1032 - 320 =
// 712. With the anchors apart, SizeDelta is added to the span between them: 1080 - 40 = 1040 wide,
// which centred gives 20 to 1060.
TEST_F(RectLayoutTest, AnchorsPivotAndSizePlaceTheRectangleInTheCanvas) {
    const std::vector<LayoutCase> cases = {
        {"centred, default", {}, {490, 910}, {590, 1010}},
        {"bottom-left corner", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {10, 20}, {110, 70}},
        {"top-right corner, 48 in", {{1, 1}, {1, 1}, {1, 1}, {-48, -48}, {320, 112}}, {712, 1760}, {1032, 1872}},
        {"bottom-right corner", {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {200, 80}}, {870, 10}, {1070, 90}},
        {"top-left anchor, centre pivot", {{0, 1}, {0, 1}, {0.5f, 0.5f}, {100, -100}, {200, 200}}, {0, 1720},
            {200, 1920}},
        {"stretched with insets", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}}, {20, 30}, {1060, 1890}},
        {"stretched with insets, shifted", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {10, -5}, {-40, -60}}, {30, 25},
            {1070, 1885}},
        {"bottom bar stretched across", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {-20, 200}}, {10, 100}, {1070, 300}},
        {"pivot top-left at the centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {200, 100}}, {540, 860},
            {740, 960}},
        {"stretched, pivot off centre", {{0.25f, 0}, {0.75f, 1}, {0, 0}, {0, 0}, {0, 0}}, {270, 0}, {810, 1920}},
    };
    // The elements stay in the canvas side by side; none is another's parent, so they do not
    // affect each other.
    for (const LayoutCase& c : cases) {
        engine::RectTransform& rt = Element(c.Name.c_str(), c.Place);
        ExpectRect(rt.CanvasRect(), c.Min, c.Max, c.Name);
        // The default 540 x 960 screen shows the layout at half size.
        ExpectRect(rt.ScreenRect(), c.Min * 0.5f, c.Max * 0.5f, c.Name + " on screen");
        EXPECT_NEAR(rt.Size().x, c.Max.x - c.Min.x, 1e-3f) << c.Name;
        EXPECT_NEAR(rt.Size().y, c.Max.y - c.Min.y, 1e-3f) << c.Name;
        const engine::Rect local = rt.LocalRect();
        // For the top-right case, with pivot (1, 1) and size 320 x 112, the local rectangle starts
        // at (-320, -112).
        EXPECT_NEAR(local.Min.x, -c.Place.Pivot.x * (c.Max.x - c.Min.x), 1e-3f) << c.Name << ": pivot is the origin";
        EXPECT_NEAR(local.Min.y, -c.Place.Pivot.y * (c.Max.y - c.Min.y), 1e-3f) << c.Name << ": pivot is the origin";
    }
}

TEST_F(RectLayoutTest, ChildrenAreLaidOutInTheirParentsRectangle) {
    engine::RectTransform& panel = Element("panel", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {400, 300}});
    ExpectRect(panel.CanvasRect(), {680, 1620}, {1080, 1920}, "panel");

    // A GameObject without a RectTransform in between does not count as a parent rectangle.
    engine::GameObject& group = scene.CreateGameObject("plain group", &panel.GetTransform());
    // Stretched over the panel with 20 units less each way, so 10 in from each side: 680 + 10 =
    // 690 and 1080 - 10 = 1070. Through the plain group it still measures from the panel.
    engine::RectTransform& inset = Element("inset", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}}, &group);
    EXPECT_EQ(inset.ParentRect(), &panel);
    ExpectRect(inset.CanvasRect(), {690, 1630}, {1070, 1910}, "inset");

    engine::RectTransform& dot = Element("dot", {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10}}, &inset.GetGameObject());
    ExpectRect(dot.CanvasRect(), {695, 1635}, {705, 1645}, "dot");
    EXPECT_EQ(dot.GetCanvas(), MainCanvas);
    EXPECT_EQ(dot.RootCanvas(), MainCanvas);

    // The parent changing size moves what is anchored to it.
    panel.SizeDelta = {200, 100};
    // The panel now starts at (880, 1820), the inset 10 further in at (890, 1830), and the dot 5
    // further at (895, 1835). The change goes down two levels although only the panel was touched.
    ExpectRect(dot.CanvasRect(), {895, 1835}, {905, 1845}, "dot after the panel shrank");
}

TEST_F(RectLayoutTest, ScaleAndRotationActAroundThePivotOnEverythingBelow) {
    engine::RectTransform& parent = Element("parent", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    engine::RectTransform& corner = Element("corner", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 20}}, &parent.GetGameObject());

    // Half scale about the parent's centre: the child shrinks towards it with the parent.
    parent.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    // Corner 0 is the bottom left and corner 2 the top right. Unscaled, the child spans (620, 990)
    // to (640, 1010); half the distance from the centre (540, 960) gives 540 + 40 = 580 and 960 +
    // 15 = 975.
    const auto corners = corner.CanvasCorners();
    EXPECT_NEAR(corners[0].x, 580.0f, 1e-3f);
    EXPECT_NEAR(corners[0].y, 975.0f, 1e-3f);
    EXPECT_NEAR(corners[2].x, 590.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 985.0f, 1e-3f);
    ExpectRect(corner.ScreenRect(), {290, 487.5f}, {295, 492.5f}, "scaled corner on screen");
    // The layout rectangle is before scale.
    ExpectRect(corner.CanvasRect(), {620, 990}, {640, 1010}, "layout of the scaled corner");

    // Quarter turn anticlockwise about the parent's centre: the right edge goes on top.
    parent.GetTransform().SetLocalScale({1, 1, 1});
    // Its centre sits on the parent's right edge at (640, 960), 100 units from the pivot, so the
    // turn brings it to (540, 1060), which is (270, 530) in pixels.
    engine::RectTransform& right = Element("right", {{1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20}},
        &parent.GetGameObject());
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    const glm::vec2 centre = (right.CanvasCorners()[0] + right.CanvasCorners()[2]) * 0.5f;
    EXPECT_NEAR(centre.x, 540.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 1060.0f, 1e-3f);
    EXPECT_TRUE(right.ContainsScreenPoint({270.0f, 530.0f}));
    EXPECT_FALSE(right.ContainsScreenPoint({320.0f, 480.0f})) << "where it was before the turn";

    // A 45 degree turn of a square: its bounding box corner is outside the square.
    engine::RectTransform& square = Element("square", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 200}, {100, 100}});
    square.GetTransform().SetLocalEulerAngles({0, 0, 45});
    const engine::Rect box = square.ScreenRect();
    // The diagonal of the square is 100 x 1.414 units, halved by the screen scale to 70.7 pixels.
    EXPECT_NEAR(box.Size().x, 100.0f * 1.41421356f * 0.5f, 1e-2f);
    // The corners of the turned square lie 70.7 units from its centre, so 69 straight up is just
    // inside. The point 45 across and 45 up is within the box but past the slanted side, which
    // crosses that diagonal at 35 and 35.
    EXPECT_TRUE(square.ContainsScreenPoint(Px({200, 200 + 69})));
    EXPECT_FALSE(square.ContainsScreenPoint(Px({200 + 45, 200 + 45}))) << "a corner of the bounding box";

    // Scale 0 contains nothing; a pivot at the corner grows the element away from it.
    square.GetTransform().SetLocalScale({0, 0, 1});
    // A scale of 0 cannot be undone to find the local point, so even the centre has to be refused.
    EXPECT_FALSE(square.ContainsScreenPoint(Px({200, 200})));
    engine::RectTransform& grow = Element("grow", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {50, 50}});
    grow.GetTransform().SetLocalScale({2, 2, 1});
    // The pivot stays at (100, 100) and the 50 units become 100, all of it up and to the right.
    ExpectRect(grow.ScreenRect(), Px({100, 100}), Px({200, 200}), "scaled about the bottom-left pivot");
}

TEST_F(RectLayoutTest, WithoutACanvasTheScreenIsTheParentAtOnePixelAUnit) {
    engine::GameObject& loose = scene.CreateGameObject("loose");
    auto& rt = loose.AddComponent<engine::RectTransform>();
    rt.SetAnchorsAndPivot({1, 1}, {1, 1}, {1, 1});
    rt.SizeDelta = {100, 50};
    EXPECT_EQ(rt.GetCanvas(), nullptr);
    // The top-right corner of the 540 x 960 screen is the anchor, and 100 x 50 units are as many
    // pixels: 540 - 100 = 440 and 960 - 50 = 910.
    ExpectRect(rt.ScreenRect(), {440, 910}, {540, 960}, "loose element");
}

struct ScaleCase {
    int Width, Height;
    // Pixels per canvas unit; Size is the window divided by it.
    float Scale;
    glm::vec2 Size;
};

// The expected scale is the smaller of width / 1080 and height / 1920, so the reference layout
// fits both ways and the canvas grows in the other direction. For 1920 x 1080 that is the smaller
// of 1.78 and 0.5625, and the canvas becomes 3413 x 1920. For 720 x 960 it is 0.5, giving 1440 x
// 1920.
TEST_F(RectLayoutTest, CanvasScaleKeepsTheReferenceLayoutOnAnyWindow) {
    const std::vector<ScaleCase> cases = {
        {540, 960, 0.5f, {1080, 1920}},
        {1080, 1920, 1.0f, {1080, 1920}},
        {1080, 2400, 1.0f, {1080, 2400}},                 // taller phone: more room above and below
        {1920, 1080, 0.5625f, {1920 / 0.5625f, 1920}},   // wide window: the canvas widens
        {720, 960, 0.5f, {1440, 1920}},
    };
    engine::RectTransform& topRight = Element("top right", {{1, 1}, {1, 1}, {1, 1}, {-48, -48}, {320, 112}});
    engine::RectTransform& centre = Element("centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}});
    for (const ScaleCase& c : cases) {
        // The same two elements are kept while the window changes, so they must follow it rather
        // than hold on to their first place.
        engine::Screen::SetSize(c.Width, c.Height);
        const std::string what = std::to_string(c.Width) + "x" + std::to_string(c.Height);
        EXPECT_NEAR(MainCanvas->ScaleFactor(), c.Scale, 1e-5f) << what;
        EXPECT_NEAR(MainCanvas->Size().x, c.Size.x, 1e-2f) << what;
        EXPECT_NEAR(MainCanvas->Size().y, c.Size.y, 1e-2f) << what;
        const engine::Rect tr = topRight.ScreenRect();
        // The 48 units of margin shrink with the scale: at 0.5 they are 24 pixels, which puts the
        // right edge of a 540 wide window's element at 516.
        EXPECT_NEAR(tr.Max.x, c.Width - 48 * c.Scale, 1e-2f) << what << ": follows the right edge";
        EXPECT_NEAR(tr.Max.y, c.Height - 48 * c.Scale, 1e-2f) << what << ": follows the top edge";
        EXPECT_NEAR(tr.Size().x, 320 * c.Scale, 1e-2f) << what;
        EXPECT_NEAR(centre.ScreenRect().Center().x, c.Width * 0.5f, 1e-2f) << what << ": stays centred";
        EXPECT_NEAR(centre.ScreenRect().Center().y, c.Height * 0.5f, 1e-2f) << what << ": stays centred";
        // There and back again must give the same point at each of these scales.
        const glm::vec2 back = MainCanvas->ScreenToCanvas(MainCanvas->CanvasToScreen({123, 456}));
        EXPECT_NEAR(back.x, 123.0f, 1e-3f) << what;
        EXPECT_NEAR(back.y, 456.0f, 1e-3f) << what;
    }
}

TEST_F(RectLayoutTest, CanvasesAreListedInSortOrderThenEnableOrder) {
    engine::GameObject& second = scene.CreateGameObject("second");
    auto& front = second.AddComponent<engine::Canvas>();
    front.SortOrder = 5;
    engine::GameObject& third = scene.CreateGameObject("third");
    auto& late = third.AddComponent<engine::Canvas>();
    // The canvas with order 5 was made before the last one but is listed after it: the sort order
    // counts first, and the time of enabling only decides between equals.
    EXPECT_EQ(engine::Canvas::ActiveCanvases(scene), (std::vector<engine::Canvas*>{MainCanvas, &late, &front}));

    // Re-enabling moves a canvas behind the others of its order; inactive ones are not listed.
    MainCanvas->SetEnabled(false);
    MainCanvas->SetEnabled(true);
    EXPECT_EQ(engine::Canvas::ActiveCanvases(scene), (std::vector<engine::Canvas*>{&late, MainCanvas, &front}));
    third.SetActive(false);
    EXPECT_EQ(engine::Canvas::ActiveCanvases(scene), (std::vector<engine::Canvas*>{MainCanvas, &front}));
    // This destroys the canvas that front refers to, so front must not be used from here on.
    scene.DestroyImmediate(second);
    EXPECT_EQ(engine::Canvas::ActiveCanvases(scene), (std::vector<engine::Canvas*>{MainCanvas}));

    // Another scene's canvases are its own.
    engine::Scene other;
    auto& foreign = other.CreateGameObject("foreign").AddComponent<engine::Canvas>();
    EXPECT_EQ(engine::Canvas::ActiveCanvases(other), (std::vector<engine::Canvas*>{&foreign}));
    EXPECT_EQ(engine::Canvas::ActiveCanvases(scene), (std::vector<engine::Canvas*>{MainCanvas}));
}

TEST_F(RectLayoutTest, CanvasAndGraphicBringTheirRectTransform) {
    engine::RectTransform* rt = CanvasObject->GetComponent<engine::RectTransform>();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(&MainCanvas->GetRectTransform(), rt);
    ExpectRect(rt->CanvasRect(), {0, 0}, {1080, 1920}, "canvas rectangle");
    EXPECT_EQ(rt->SizeDelta, glm::vec2(1080, 1920));

    engine::GameObject& go = scene.CreateGameObject("image", &CanvasObject->GetTransform());
    // The object had no RectTransform of its own, so the graphic has to bring one, and exactly
    // one.
    auto& g = go.AddComponent<uitest::TestGraphic>();
    EXPECT_EQ(&g.GetRectTransform(), go.GetComponent<engine::RectTransform>());
    EXPECT_EQ(go.GetComponents<engine::RectTransform>().size(), 1u);
    // The new rectangle sits in the middle of the canvas and reaches less than 30 pixels to the
    // right.
    EXPECT_TRUE(g.Raycast({270, 480}));
    EXPECT_FALSE(g.Raycast({270 + 30, 480}));
}

} // namespace
