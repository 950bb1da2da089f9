#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Screen.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/Icons.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UIText.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace engine;

// A label of 800 x 200 canvas units in the middle of the screen.
class UITextDrawTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        if (!Font::Default().Ok()) GTEST_SKIP() << "the Quicksand font is not installed (fonts-quicksand)";
        text = &Element("Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 200}})
                    .GetGameObject()
                    .AddComponent<UIText>("HELLO", 56.0f);
    }
    UIDrawList& Draw(float alpha = 1.0f) {
        list.Clear();
        text->Draw(list, alpha);
        return list;
    }
    UIText* text = nullptr;
    UIDrawList list;
};

// Crisp text: each letter's quad covers as many screen pixels as its atlas picture has
// texels, whatever the window's size, because letters are rendered for their drawn size.
TEST_F(UITextDrawTest, LettersAreRasterisedForTheirSizeOnTheScreen) {
    float heightAtHalf = 0.0f;
    for (auto [width, height] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        Screen::SetSize(width, height);
        const UIDrawList& l = Draw();
        ASSERT_EQ(l.QuadCount(), 5u) << "one quad a letter";
        for (std::size_t i = 0; i < l.QuadCount(); ++i) {
            const UIDrawList::Quad q = l.QuadAt(i);
            const Texture& atlas = *l.BatchOf(i).Image;
            const glm::vec2 pixels = q[2].Position - q[0].Position;
            const glm::vec2 texels = (q[2].Uv - q[0].Uv) * glm::vec2(static_cast<float>(atlas.Width()), static_cast<float>(atlas.Height()));
            EXPECT_NEAR(pixels.x / texels.x, 1.0f, 0.01f) << "at " << width << " x " << height;
            EXPECT_NEAR(pixels.y / texels.y, 1.0f, 0.01f) << "at " << width << " x " << height;
            EXPECT_EQ(l.BatchOf(i).Mode, ScreenDrawMode::Text);
        }
        const float h = l.QuadAt(0)[2].Position.y - l.QuadAt(0)[0].Position.y;
        if (width == 540) {
            heightAtHalf = h;
        } else {
            EXPECT_NEAR(h / heightAtHalf, 2.0f, 0.15f) << "twice the window, twice the letters";
        }
    }
    EXPECT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches()[0].Image, Font::Default().SizedAtlas().get());
}

TEST_F(UITextDrawTest, ColourOutlineAndBoldTravelWithEachLetter) {
    text->Text = "a<b>b</b><color=#00FF00>c</color>";
    text->Color = {1, 1, 1, 0.8f};
    text->OutlineWidth = 3.0f;
    const UIDrawList& l = Draw(0.5f);
    ASSERT_EQ(l.QuadCount(), 3u);
    const ScreenVertex a = l.QuadAt(0)[0], b = l.QuadAt(1)[0], c = l.QuadAt(2)[0];
    EXPECT_EQ(a.Weight, 0.0f);
    EXPECT_GT(b.Weight, 0.0f) << "bold letters grow";
    EXPECT_EQ(c.Weight, 0.0f);
    for (const ScreenVertex& v : {a, b, c}) {
        EXPECT_GT(v.Outline, 0.0f);
        EXPECT_NEAR(v.Color.a, 0.4f, 1e-5f) << "the label's alpha times the group's";
        EXPECT_NEAR(v.OutlineColor.a, 0.4f, 1e-5f);
    }
    EXPECT_EQ(glm::vec3(a.Color), glm::vec3(1.0f));
    EXPECT_EQ(glm::vec3(c.Color), glm::vec3(0.0f, 1.0f, 0.0f));

    // The outline is in canvas units: the same share of the letter on any window.
    Screen::SetSize(1080, 1920);
    EXPECT_NEAR(Draw(0.5f).QuadAt(0)[0].Outline, a.Outline, a.Outline * 0.1f);
}

TEST_F(UITextDrawTest, TheLayoutFollowsTheRectangleAndTheText) {
    RectTransform& rect = text->GetRectTransform();
    text->Text = "A RATHER LONG LABEL";
    text->BestFit = true;
    text->MinFontSize = 10.0f;
    rect.SizeDelta = {200, 100};
    const float shrunk = text->ShownFontSize();
    EXPECT_LT(shrunk, 56.0f);
    EXPECT_LE(text->PreferredSize().x, 200.0f + 1e-3f);
    rect.SizeDelta = {2000, 100};
    EXPECT_FLOAT_EQ(text->ShownFontSize(), 56.0f) << "a wider rectangle lets it grow back";
    text->Text = "<b>A</b>";
    EXPECT_EQ(text->PlainText(), "A");
    EXPECT_LT(text->PreferredSize().x, 100.0f);
}

// A pop tween (on the label or on the panel it sits in) passes through dozens of sizes:
// the letters are rendered once, at the size the label rests at, and drawn scaled on the
// way; a label that comes to rest at another scale gets letters of its exact size.
TEST_F(UITextDrawTest, AnimatedScaleRendersNoLettersForTheSizesItPassesThrough) {
    Font& font = Font::Default();
    const auto quadHeight = [](const UIDrawList& l) { return l.QuadAt(0)[2].Position.y - l.QuadAt(0)[0].Position.y; };
    const auto texelExact = [](const UIDrawList& l) {
        const UIDrawList::Quad q = l.QuadAt(0);
        const float texels = (q[2].Uv.y - q[0].Uv.y) * static_cast<float>(l.BatchOf(0).Image->Height());
        return std::abs((q[2].Position.y - q[0].Position.y) / texels - 1.0f) < 0.01f;
    };
    struct Case {
        const char* Name;
        bool OnParent;
        float FontSize; // whole pixels at rest and at half size, and new to the atlas
    };
    for (const Case& c : {Case{"the label's own scale", false, 48.0f}, Case{"the panel's scale", true, 52.0f}}) {
        SCOPED_TRACE(c.Name);
        RectTransform& panel = Element("Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 200}});
        RectTransform& rect = Element("Pop", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &panel.GetGameObject());
        UIText& label = rect.GetGameObject().AddComponent<UIText>("QUIZ", c.FontSize);
        Transform& scaled = c.OnParent ? panel.GetTransform() : rect.GetTransform();
        const auto drawAt = [&](float scale) -> const UIDrawList& {
            scaled.SetLocalScale({scale, scale, 1.0f});
            list.Clear();
            label.Draw(list, 1.0f);
            return list;
        };
        const std::uint64_t before = font.SizedRenderCount();
        drawAt(0.0f);
        float restHeight = 0.0f;
        for (int frame = 1; frame <= 40; ++frame) {
            const float t = static_cast<float>(frame) / 30.0f; // overshoots to 1.2, then settles
            const float scale = frame >= 30 ? 1.0f : t + 0.6f * std::sin(t * 3.14159f);
            const UIDrawList& l = drawAt(scale);
            ASSERT_EQ(l.QuadCount(), 4u);
            if (frame == 10) restHeight = quadHeight(l) / scale;
            if (frame == 40) {
                EXPECT_TRUE(texelExact(l)) << "at rest the letters are of their drawn size";
                EXPECT_NEAR(quadHeight(l), restHeight, 0.01f) << "drawn scaled from the resting size on the way";
            }
        }
        EXPECT_EQ(font.SizedRenderCount() - before, 4u) << "four letters, one size";

        // Resting at 0.5: one more size, exact, from the second still frame.
        drawAt(0.5f);
        EXPECT_EQ(font.SizedRenderCount() - before, 4u) << "still moving";
        EXPECT_TRUE(texelExact(drawAt(0.5f)));
        EXPECT_EQ(font.SizedRenderCount() - before, 8u);
        scaled.SetLocalScale({1, 1, 1});
    }
}

TEST_F(UITextDrawTest, IconTextDrawsFromTheIconFont) {
    if (!Font::Icons().Ok()) GTEST_SKIP() << "the Font Awesome font is not installed (fonts-font-awesome)";
    text->Text = std::string(IconText(Icon::Star)) + std::string(IconText(Icon::Plane));
    text->UseIconFont = true;
    const UIDrawList& l = Draw();
    ASSERT_EQ(l.QuadCount(), 2u);
    EXPECT_EQ(l.Batches()[0].Image, Font::Icons().SizedAtlas().get());
}

// A loading screen prepares every text of the scene, hidden panels too: a price on a panel
// that pops in later, and a label kept a little smaller, show (and change their numbers)
// without a letter rendered in play.
TEST_F(UITextDrawTest, PreparedTextsShowWithoutRenderingLetters) {
    Font& font = Font::Default();
    RectTransform& panel = Element("Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 400}});
    UIText& price = Element("Price", {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &panel.GetGameObject())
                        .GetGameObject()
                        .AddComponent<UIText>("$125", 45.0f);
    RectTransform& small = Element("Buy", {{0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &panel.GetGameObject());
    small.GetTransform().SetLocalScale({0.875f, 0.875f, 1.0f});
    UIText& buy = small.GetGameObject().AddComponent<UIText>("BUY", 47.0f);
    panel.GetGameObject().SetActive(false);

    UIRenderer::PrepareLetters(scene);
    const std::uint64_t prepared = font.SizedRenderCount();
    panel.GetGameObject().SetActive(true);
    for (const float scale : {0.2f, 0.7f, 1.1f, 1.0f, 1.0f}) { // a pop, then at rest
        panel.GetTransform().SetLocalScale({scale, scale, 1.0f});
        list.Clear();
        price.Draw(list, 1.0f);
        buy.Draw(list, 1.0f);
        EXPECT_EQ(list.QuadCount(), 7u);
    }
    price.Text = "$987";
    list.Clear();
    price.Draw(list, 1.0f);
    EXPECT_EQ(font.SizedRenderCount(), prepared) << "every letter and digit was made while loading";
}

// A text drawn while the frame's time for letters is spent shows stand-ins, and its own
// letters the next frame they can be made.
TEST_F(UITextDrawTest, StandInLettersGiveWayToTheirOwnSize) {
    const auto texelExact = [](const UIDrawList& l) {
        const UIDrawList::Quad q = l.QuadAt(0);
        const float texels = (q[2].Uv.y - q[0].Uv.y) * static_cast<float>(l.BatchOf(0).Image->Height());
        return std::abs((q[2].Position.y - q[0].Position.y) / texels - 1.0f) < 0.01f;
    };
    text->Text = "WW";
    text->FontSize = 152.0f; // 76 pixels to the em at 540 x 960, a size made whole
    Font::Default().Sized(U'W', 64);
    Font::LimitSizedRendering(0.0);
    EXPECT_FALSE(texelExact(Draw())) << "the 64-pixel letter, scaled";
    EXPECT_FALSE(texelExact(Draw())) << "still spent";
    Font::LimitSizedRendering(-1.0);
    EXPECT_TRUE(texelExact(Draw())) << "made, and no longer the stand-in";
}

} // namespace
