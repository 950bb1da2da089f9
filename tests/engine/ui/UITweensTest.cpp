/*
 * Runs UI tweens on a rectangle, a graphic and a canvas group over fixed frames. It checks that
 * they are under way partway through, land exactly on their end values, and stop when killed
 * through the object they move.
 */
#include "UiFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"

namespace {

using uitest::UiFixture;

class UITweensTest : public UiFixture {};

TEST_F(UITweensTest, PiecesTweenToTheirEndAndStopWithTheirTarget) {
    engine::RectTransform& rect = Element("panel", {});
    auto& graphic = rect.GetGameObject().AddComponent<uitest::TestGraphic>();
    auto& group = rect.GetGameObject().AddComponent<engine::CanvasGroup>();
    engine::UITweens::AnchorPos(rect, {100, -50}, 0.5f);
    engine::UITweens::Size(rect, {300, 200}, 0.5f);
    engine::UITweens::Fade(graphic, 0.25f, 0.5f);
    engine::UITweens::Fade(group, 0.0f, 0.5f);
    // 10 frames of 1/60 s are about 0.17 s of the 0.5 s tweens; the 30 after them bring it to 0.67
    // s, past the end.
    scene.RunFrames(10);
    EXPECT_GT(rect.AnchoredPosition.x, 0.0f);
    EXPECT_LT(rect.AnchoredPosition.x, 100.0f);
    scene.RunFrames(30);
    EXPECT_EQ(rect.AnchoredPosition, glm::vec2(100, -50));
    EXPECT_EQ(rect.SizeDelta, glm::vec2(300, 200));
    EXPECT_FLOAT_EQ(graphic.Color.a, 0.25f);
    EXPECT_FLOAT_EQ(graphic.Color.r, 1.0f) << "a fade leaves the colour alone";
    EXPECT_FLOAT_EQ(group.Alpha, 0.0f);

    // One axis leaves the other; killing by the piece stops its tweens.
    engine::UITweens::AnchorPosY(rect, 50.0f, 0.5f);
    engine::UITweens::Color(graphic, {0, 0, 0, 1}, 0.5f);
    scene.RunFrames(5);
    EXPECT_GT(engine::Tweens::Kill(rect), 0);
    const glm::vec2 stopped = rect.AnchoredPosition;
    // Long enough for the killed tween to have reached its end, so an unchanged position proves it
    // stopped.
    scene.RunFrames(40);
    EXPECT_EQ(rect.AnchoredPosition, stopped);
    EXPECT_FLOAT_EQ(stopped.x, 100.0f);
    EXPECT_FLOAT_EQ(graphic.Color.r, 0.0f) << "the colour tween had its own target";
}

} // namespace
