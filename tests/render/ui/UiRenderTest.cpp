#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UIText.h"
#include "tests/render/OffscreenSuite.h"

namespace {

using namespace engine;

const glm::vec4 Background = Color::Hex("#6EC6FF");
const glm::vec4 CardColor{20 / 255.0f, 30 / 255.0f, 50 / 255.0f, 0.85f};
const glm::vec4 BarColor = Color::Hex("#3DDC97");
const glm::vec4 Outline = Color::Hex("#1D3557");

glm::vec3 Over(const glm::vec4& top, const glm::vec3& below) { return glm::vec3(top) * top.a + below * (1.0f - top.a); }

float Distance(const glm::vec4& a, const glm::vec3& b) { return glm::length(glm::vec3(a) - b); }

// Real GL through SDL's offscreen driver (EGL + Mesa), one window for the whole suite, opened
// at the biggest size a test uses (the offscreen surface does not grow) and sized per test. A canvas of the 1080 x 1920 layout over a plain blue scene:
// a panel card with its shadow, a title, a fill bar and a gear icon on it, and the coin pill
// in the top-right corner.
class UiRenderTest : public rendertest::OffscreenSuite<UiRenderTest> {
protected:
    static void SetUpTestSuite() {
        WindowOptions options;
        options.Width = 1080;
        options.Height = 1920;
        OpenWindow(options);
    }

    void SetUp() override {
        if (!sWindow) GTEST_SKIP() << NoContext;
        if (!Font::Default().Ok() || !Font::Icons().Ok())
            GTEST_SKIP() << "the Quicksand and Font Awesome fonts are not installed (fonts-quicksand, fonts-font-awesome)";
        Camera& camera = StartScene("UI");
        camera.ClearFlags = CameraClearFlags::SolidColor;
        camera.BackgroundColor = Background;
        canvasObject = &scene->CreateGameObject("Canvas");
        canvasObject->AddComponent<Canvas>();
    }
    void TearDown() override { scene.reset(); }

    void UseWindow(int width, int height) {
        sWindow->Resize(width, height);
        ASSERT_EQ(Screen::Width(), width);
        ASSERT_EQ(Screen::Height(), height);
    }

    // An element `size` big whose centre sits `centre` from its parent's centre (y up).
    RectTransform& Element(const char* name, const glm::vec2& centre, const glm::vec2& size, GameObject* parent = nullptr) {
        GameObject& go = scene->CreateGameObject(name, &(parent ? parent : canvasObject)->GetTransform());
        auto& rt = go.AddComponent<RectTransform>();
        rt.AnchoredPosition = centre;
        rt.SizeDelta = size;
        return rt;
    }
    Image& AddImage(const char* name, const glm::vec2& centre, const glm::vec2& size, const Sprite& sprite,
        const glm::vec4& color, GameObject* parent = nullptr) {
        auto& image = Element(name, centre, size, parent).GetGameObject().AddComponent<Image>();
        image.Sprite = sprite;
        image.Color = color;
        return image;
    }
    UIText& AddText(const char* name, const glm::vec2& centre, const glm::vec2& size, const std::string& text, float fontSize,
        GameObject* parent = nullptr) {
        auto& label = Element(name, centre, size, parent).GetGameObject().AddComponent<UIText>(text, fontSize);
        return label;
    }

    // The look of LOOK's screens: a card with its title, bar and icon, and the coin pill.
    void BuildScreen() {
        Sprite card = Sprite::RoundedRect(32.0f);
        card.ShadowOffset = 12.0f;
        GameObject& panel = AddImage("Card", {0, 0}, {900, 1000}, card, CardColor).GetGameObject();
        AddText("Title", {0, 380}, {800, 140}, "LEVEL <color=#FFB703>7</color>", 96, &panel).OutlineWidth = 3.0f;
        Image& bar = AddImage("Bar", {0, 0}, {600, 60}, Sprite::PillShape(), BarColor, &panel);
        bar.Type = ImageType::Filled;
        bar.FillAmount = 0.4f;
        AddImage("Gear", {0, -250}, {160, 160}, Sprite::FromIcon(Icon::Gear), glm::vec4(1.0f), &panel);
        AddText("Plain", {0, -420}, {800, 100}, "HILL LIT", 56, &panel);

        GameObject& pill = AddImage("CoinPill", {332, 856}, {320, 112}, Sprite::PillShape(), {20 / 255.0f, 30 / 255.0f, 50 / 255.0f, 0.6f})
                               .GetGameObject();
        AddImage("Coin", {-100, 0}, {80, 80}, Sprite::CircleShape(), Color::Hex("#FFC300"), &pill);
        AddImage("CoinMark", {-100, 0}, {50, 50}, Sprite::FromIcon(Icon::Coin), Color::Hex("#B07800"), &pill);
        AddText("Coins", {40, 0}, {200, 100}, "12.5K", 56, &pill).OutlineWidth = 3.0f;

        // A pressed, shrunken button and a turned gear draw as they appear.
        Sprite button = Sprite::RoundedRect(40.0f);
        button.BorderWidth = 6.0f;
        button.BorderColor = Color::Hex("#1D3557");
        button.ShadowOffset = 8.0f;
        Image& play = AddImage("Play", {0, -700}, {560, 200}, button, Color::Hex("#FFB703"));
        play.GetTransform().SetLocalScale({0.9f, 0.9f, 1.0f});
        UIText& word = AddText("PlayWord", {0, 0}, {520, 180}, "<b>PLAY</b>", 96, &play.GetGameObject());
        word.Color = Color::Hex("#1D3557");
        Image& turned = AddImage("Turned", {-420, 856}, {120, 120}, Sprite::FromIcon(Icon::Gear), glm::vec4(1.0f));
        turned.Sprite.BorderWidth = 3.0f;
        turned.Sprite.BorderColor = Outline;
        turned.GetTransform().SetLocalEulerAngles({0, 0, 20});
        Image& timer = AddImage("Timer", {-420, -856}, {120, 120}, Sprite::CircleShape(), Color::Hex("#FF5E7E"));
        timer.Type = ImageType::Filled;
        timer.FillMethod = FillMethod::Radial360;
        timer.FillAmount = 0.7f;
    }

    Bitmap Capture(const char* name) {
        scene->RunFrames(1);
        Renderer& renderer = scene->GetSystem<Renderer>();
        const Bitmap frame = renderer.CaptureFrame();
        const std::string path = (std::filesystem::current_path() / name).string();
        if (frame.SavePng(path)) std::printf("frame: %s\n", path.c_str());
        return frame;
    }

    // The captured colour at a canvas point (reference units from the bottom-left).
    static glm::vec4 At(const Bitmap& frame, const glm::vec2& canvas) {
        const float scale = static_cast<float>(frame.Width) / 1080.0f;
        const glm::vec2 px = canvas * scale;
        return frame.PixelAt(static_cast<int>(px.x), frame.Height - 1 - static_cast<int>(px.y));
    }

    GameObject* canvasObject = nullptr;
};

TEST_F(UiRenderTest, PanelsBarsIconsAndTextDrawWhereTheLayoutPutsThem) {
    UseWindow(540, 960);
    BuildScreen();
    const Bitmap frame = Capture("ui_frame_540.png");
    ASSERT_EQ(frame.Width, 540);
    const glm::vec3 bg(Background);
    // The see-through card lies over its own shadow.
    const glm::vec3 card = Over(CardColor, Over({0, 0, 0, 0.35f}, bg));

    // The card (900 x 1000 around the centre) in its colour; beyond its rounded corner the
    // scene; just below its bottom edge its shadow darkens the scene.
    EXPECT_LT(Distance(At(frame, {200, 700}), card), 0.04f);
    EXPECT_LT(Distance(At(frame, {93, 1457}), bg), 0.04f) << "the top-left corner is rounded off";
    EXPECT_LT(Distance(At(frame, {110, 1440}), card), 0.05f) << "inside the corner's curve";
    const glm::vec4 shadow = At(frame, {540, 454});
    EXPECT_LT(shadow.b, Background.b - 0.12f) << "the shadow under the card";
    EXPECT_LT(Distance(At(frame, {540, 400}), bg), 0.04f) << "the shadow fades out";

    // The bar (600 wide around the centre) filled 40 % from the left: its colour there, the
    // card behind the rest.
    EXPECT_LT(Distance(At(frame, {300, 960}), glm::vec3(BarColor)), 0.04f);
    EXPECT_LT(Distance(At(frame, {700, 960}), card), 0.04f);

    // The gear in white; the hole in its middle shows the card.
    int white = 0;
    for (int y = 640; y <= 780; y += 4)
        for (int x = 470; x <= 610; x += 4) white += Distance(At(frame, {x, y}), glm::vec3(1.0f)) < 0.1f;
    EXPECT_GT(white, 150);
    EXPECT_LT(Distance(At(frame, {540, 710}), card), 0.06f);

    // The title: white letters with their dark outline, the tagged 7 in the button colour.
    int letters = 0, outline = 0, tagged = 0;
    for (int y = 1280; y <= 1400; y += 2)
        for (int x = 140; x <= 940; x += 2) {
            const glm::vec4 c = At(frame, {x, y});
            letters += Distance(c, glm::vec3(1.0f)) < 0.1f;
            outline += Distance(c, glm::vec3(Outline)) < 0.08f;
            tagged += Distance(c, glm::vec3(Color::Hex("#FFB703"))) < 0.1f;
        }
    EXPECT_GT(letters, 300);
    EXPECT_GT(outline, 150);
    EXPECT_GT(tagged, 40);

    // The coin pill's ends are round: its left end's top corner shows the scene.
    EXPECT_LT(Distance(At(frame, {715, 1869}), bg), 0.05f);
    EXPECT_LT(Distance(At(frame, {872, 1766}), Over({20 / 255.0f, 30 / 255.0f, 50 / 255.0f, 0.6f}, bg)), 0.05f);

    const UIRenderer::FrameStats& stats = scene->GetSystem<UIRenderer>().Stats();
    EXPECT_EQ(stats.Canvases, 1);
    EXPECT_EQ(stats.Quads, scene->GetSystem<Renderer>().Stats().OverlayQuads);
}

// Letters are rasterised for the pixels they cover: at twice the window size the edges of
// the letters stay as sharp (an upscaled picture would blur them over twice the pixels).
TEST_F(UiRenderTest, TextStaysSharpOnABiggerWindow) {
    BuildScreen();
    const glm::vec3 card = Over(CardColor, Over({0, 0, 0, 0.35f}, glm::vec3(Background)));
    for (int width : {540, 1080}) {
        UseWindow(width, width * 16 / 9);
        const Bitmap frame = Capture(width == 540 ? "ui_text_540.png" : "ui_text_1080.png");
        const float scale = static_cast<float>(width) / 1080.0f;
        // Rows across "HILL LIT" (56 units, centred 420 below the middle): walk from card to
        // letter and count the pixels in between.
        int edges = 0, between = 0, stems = 0;
        for (float yUnits = 525.0f; yUnits <= 555.0f; yUnits += 10.0f) {
            const int row = frame.Height - 1 - static_cast<int>(yUnits * scale);
            int lastCard = -1;
            bool inLetter = false;
            for (int x = static_cast<int>(200 * scale); x < static_cast<int>(880 * scale); ++x) {
                const glm::vec4 c = frame.PixelAt(x, row);
                const float t = glm::dot(glm::vec3(c) - card, glm::vec3(1.0f) - card) / glm::dot(glm::vec3(1.0f) - card, glm::vec3(1.0f) - card);
                if (t < 0.1f) {
                    lastCard = x;
                    inLetter = false;
                } else if (t > 0.9f && !inLetter) {
                    inLetter = true;
                    ++stems;
                    if (lastCard >= 0) {
                        ++edges;
                        between += x - lastCard - 1;
                    }
                }
            }
        }
        ASSERT_GT(stems, 12) << "the letters were found, at width " << width;
        ASSERT_GT(edges, 12);
        EXPECT_LE(static_cast<float>(between) / static_cast<float>(edges), 2.0f) << "pixels across an edge, at width " << width;
    }
}

} // namespace
