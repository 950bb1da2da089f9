/*
 * Renders small scenes offscreen and judges the picture by sampling pixels, with thresholds wide
 * enough to leave room for shading. Each test fills a fresh scene around a target point, usually
 * runs a frame, then calls CaptureFrame, which draws again, so material, camera and renderer
 * settings changed since the last frame show in the next bitmap. Stats are read after a capture or
 * render and describe that latest drawing. Bitmap rows count down from the top, while screen
 * points and overlay coordinates count up from the bottom, so tests flip y between them. The
 * window outlives the single tests, so a test that resizes it has to put the size back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/input/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Font.h"
#include "engine/render/ImageQuad.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Texture.h"
#include "tests/render/OffscreenSuite.h"

namespace {

using namespace engine;

// Real GL through SDL's offscreen driver (EGL + Mesa), one window for the whole suite.
// The runner camera looks at the point (0, 1, 4) from (0, 7.5, -8).
class RenderSceneTest : public rendertest::OffscreenSuite<RenderSceneTest> {
protected:
    // The camera aims here, so in a 540 by 960 frame this point lands at pixel (270, 480), which
    // many tests sample directly.
    static constexpr glm::vec3 Target{0.0f, 1.0f, 4.0f};

    // Runs before each test. Without a window the skip ends here and the test body is not run, so
    // the bodies may use scene and camera unchecked. The position is set before LookAt because the
    // direction to the target depends on it.
    void SetUp() override {
        if (!sWindow) GTEST_SKIP() << NoContext;
        camera = &StartScene("Render");
        camera->GetTransform().SetPosition({0.0f, 7.5f, -8.0f});
        camera->GetTransform().LookAt(Target);
    }

    // Puts one mesh in its own game object and returns the renderer, so that a test can still turn
    // it, tint it or make it cast a shadow. The material is shared, not copied: a test that keeps
    // its pointer can change the look after the object is built.
    MeshRenderer& Add(std::shared_ptr<const Mesh> mesh, const glm::vec3& position, std::shared_ptr<Material> material) {
        GameObject& go = scene->CreateGameObject("Thing");
        go.GetTransform().SetPosition(position);
        return go.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    }

    // The box is centred on the position: with the default size of 2 it reaches 1 unit to each
    // side, so one at Target stands from y = 0 to y = 2.
    MeshRenderer& AddBox(const glm::vec3& position, const glm::vec4& color, const glm::vec3& size = glm::vec3(2.0f)) {
        return Add(Mesh::RoundedBox(size, 0.2f), position, Material::Create("Box", color));
    }

    Renderer& GetRenderer() { return scene->GetSystem<Renderer>(); }

    // The captured colour where the camera says `world` is.
    glm::vec4 ColourAt(const Bitmap& frame, const glm::vec3& world) const {
        // Screen y grows upwards and bitmap rows grow downwards, hence the flip: in a frame 960
        // high, y = 35 becomes row 960 - 1 - 35 = 924. The point must be inside the view, as
        // nothing here clamps it.
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        return frame.PixelAt(static_cast<int>(s.x), frame.Height - 1 - static_cast<int>(s.y));
    }

    // Blue must be strong and clearly above red, which rules out white and grey; the demand on
    // green rules out a pure blue object.
    static bool IsSky(const glm::vec4& c) { return c.b > 0.85f && c.b > c.r + 0.05f && c.g > 0.7f; }

    // Borrowed from the scene and set again for each test by SetUp.
    Camera* camera = nullptr;
};

TEST_F(RenderSceneTest, ABoxInFrontOfTheCameraIsRedAtTheCentreUnderTheSkyAndItsLabelReads) {
    // This red is about (0.90, 0.22, 0.27), so the limits of 0.5 and 0.35 below allow for lighting
    // while still rejecting the sky.
    AddBox(Target, Color::Hex("#E63946"));
    GameObject& labelObject = scene->CreateGameObject("Label");
    // The box's top is 1 above Target, so the label's centre floats 1.4 above it and the two can
    // be sampled separately.
    labelObject.GetTransform().SetPosition(Target + glm::vec3(0.0f, 2.4f, 0.0f));
    auto& label = labelObject.AddComponent<TextLabel>("Skyport <color=green>+5</color>", 1.0f);
    label.OutlineWidth = 0.08f;
    scene->RunFrames(1);

    const Bitmap frame = GetRenderer().CaptureFrame();
    // These are assertions, not expectations, because the fixed pixel positions below make sense
    // only at this size.
    ASSERT_EQ(frame.Width, 540);
    ASSERT_EQ(frame.Height, 960);
    const glm::vec4 centre = frame.PixelAt(270, 480);
    EXPECT_GT(centre.r, 0.5f);
    EXPECT_LT(centre.g, 0.35f);
    EXPECT_LT(centre.b, 0.35f);
    // Two pixels in from each edge: 537 is 540 - 1 - 2 and 957 is 960 - 1 - 2.
    for (auto [x, y] : {std::pair{2, 2}, {537, 2}, {2, 957}, {537, 957}})
        EXPECT_TRUE(IsSky(frame.PixelAt(x, y))) << "corner " << x << "," << y;

    // Across the label's middle: white letters, their dark outline, and green for the tagged "+5".
    const glm::vec3 left = camera->WorldToScreenPoint(labelObject.GetTransform().Position() - glm::vec3(3.5f, 0, 0));
    const glm::vec3 right = camera->WorldToScreenPoint(labelObject.GetTransform().Position() + glm::vec3(3.5f, 0, 0));
    int white = 0, dark = 0, green = 0;
    // Samples five rows, at -6, -3, 0, 3 and 6 pixels from the middle, in each column. The
    // counters therefore count samples, each comparison adding 0 or 1. One value of y serves the
    // whole width because the camera has no roll and the label's ends are equally deep in the
    // view.
    for (int x = static_cast<int>(left.x); x < static_cast<int>(right.x); ++x)
        for (int dy = -6; dy <= 6; dy += 3) {
            const glm::vec4 c = frame.PixelAt(x, frame.Height - 1 - static_cast<int>(left.y) + dy);
            white += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
            dark += c.r < 0.25f && c.g < 0.3f && c.b < 0.45f;
            green += c.g > 0.7f && c.r < 0.3f && c.b < 0.3f;
        }
    EXPECT_GT(white, 40);
    EXPECT_GT(dark, 40);
    EXPECT_GT(green, 10);
    EXPECT_EQ(GetRenderer().Stats().Labels, 1);
}

TEST_F(RenderSceneTest, AScreenshotIsThePictureTheRightWayUp) {
    AddBox(Target, Color::Hex("#E63946"));
    GameObject& labelObject = scene->CreateGameObject("Label");
    labelObject.GetTransform().SetPosition(Target + glm::vec3(0.0f, 2.4f, 0.0f));
    labelObject.AddComponent<TextLabel>("Skyport <color=green>+5</color>", 1.0f).OutlineWidth = 0.08f;
    scene->RunFrames(1);
    // The file stays in the temporary directory and its path is printed, so the picture can be
    // opened after a run.
    const std::string path = (std::filesystem::temp_directory_path() / "skyport_render_scene.png").string();
    ASSERT_TRUE(GetRenderer().SaveScreenshot(path));
    std::printf("screenshot: %s\n", path.c_str());
    // Nothing moves or changes between the screenshot and this capture, so the two must agree byte
    // for byte.
    const Bitmap frame = GetRenderer().CaptureFrame();

    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb_image return RGBA whatever the file holds, matching the
    // bitmap's layout; the file's own channel count goes into channels and is not used. The size
    // checks come before the comparison because it walks w * h * 4 bytes of both buffers.
    stbi_uc* png = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr);
    ASSERT_EQ(w, frame.Width);
    ASSERT_EQ(h, frame.Height);
    // stb_image puts the top row first by default, so equality also shows that the bitmap's first
    // row is the top one.
    EXPECT_TRUE(std::equal(png, png + w * h * 4, frame.Pixels.begin()));
    // The top row is the sky's top colour (bluer than the horizon at the bottom of the view).
    EXPECT_LT(png[0], png[static_cast<std::size_t>((h - 1) * w * 4)]);
    stbi_image_free(png);
}

TEST_F(RenderSceneTest, ThingsAreDrawnWhereTheCameraSaysWithPlusXOnTheRight) {
    // The far box is not hidden behind the middle of the view: the camera's line of sight falls
    // 6.5 for every 12 along z, so at z = 16 it is at y = -5.5, well under a box centred at y = 1.
    const glm::vec3 right = Target + glm::vec3(3, 0, 0), left = Target - glm::vec3(3, 0, 0), far = Target + glm::vec3(0, 0, 12);
    AddBox(right, {0, 0.8f, 0, 1}, glm::vec3(1.0f));
    AddBox(left, {0, 0, 0.8f, 1}, glm::vec3(1.0f));
    AddBox(far, {1, 1, 0, 1}, glm::vec3(1.0f));
    scene->RunFrames(1);
    const Bitmap frame = GetRenderer().CaptureFrame();
    const glm::vec4 r = ColourAt(frame, right), l = ColourAt(frame, left), f = ColourAt(frame, far);
    EXPECT_GT(r.g, 0.4f);
    EXPECT_LT(r.b, 0.2f);
    EXPECT_GT(l.b, 0.4f);
    EXPECT_LT(l.g, 0.2f);
    EXPECT_GT(f.r, 0.5f);
    EXPECT_GT(f.g, 0.5f);
    EXPECT_LT(f.b, 0.3f);
    // ColourAt uses the camera's own mapping, so a picture and a mapping mirrored together would
    // pass the colour checks. This one fixes which side is right.
    EXPECT_GT(camera->WorldToScreenPoint(right).x, 270.0f);
    EXPECT_TRUE(IsSky(frame.PixelAt(270, 480))) << "nothing in the middle";
    EXPECT_EQ(GetRenderer().Stats().MeshesDrawn, 3);
}

TEST_F(RenderSceneTest, ACardShowsItsFrontOnlyUnlessDoubleSided) {
    auto single = Material::Create("Card", {1, 0, 0, 1});
    // A second material is needed because DoubleSided belongs to the material: set on a shared
    // one, it would make the back visible in the single-sided case too.
    auto both = Material::Create("Card", {1, 0, 0, 1});
    both->DoubleSided = true;
    struct Case {
        std::shared_ptr<Material> Look;
        float Turn;
        bool Seen;
    };
    // At 0 degrees the card's front faces the camera; at 180 the camera sees its back, which
    // should vanish with the first material and show with the second.
    for (const Case& c : {Case{single, 0.0f, true}, Case{single, 180.0f, false}, Case{both, 180.0f, true}}) {
        MeshRenderer& card = Add(Mesh::Quad({3, 3}), Target, c.Look);
        card.GetTransform().SetEulerAngles({0, c.Turn, 0});
        scene->RunFrames(1);
        const glm::vec4 centre = GetRenderer().CaptureFrame().PixelAt(270, 480);
        // A missing card leaves the sky in the middle, whose green is far above 0.3, so the
        // expression becomes false.
        EXPECT_EQ(centre.r > 0.5f && centre.g < 0.3f, c.Seen) << "turned " << c.Turn;
        // The next card goes to the same place. If the first one stayed, its visible front would
        // spoil the case that expects nothing.
        scene->DestroyImmediate(card.GetGameObject());
    }
}

TEST_F(RenderSceneTest, TransparentThingsBlendOverWhatIsBehindThemNearestLast) {
    // The box's front face is at z = 5 and the glass stands at z = 3. The line of sight crosses
    // the glass at y of about 1.5 and enters the box at about 0.5, so the centre pixel goes
    // through both.
    AddBox(Target + glm::vec3(0, 0, 2), {1, 0, 0, 1});
    auto glass = Material::Create("Glass", {0, 0, 1, 0.5f});
    // The alpha of 0.5 alone does not select blending here; the material is also switched to the
    // transparent mode.
    glass->Blend = MaterialBlend::Transparent;
    Add(Mesh::Quad({4, 4}), Target - glm::vec3(0, 0, 1), glass);
    // Two images off to the right: the nearer green one must end up on top of the blue one.
    GameObject& farImage = scene->CreateGameObject("Far");
    farImage.GetTransform().SetPosition(Target + glm::vec3(3.5f, 0, 1));
    auto& farQuad = farImage.AddComponent<ImageQuad>();
    farQuad.Color = {0, 0, 1, 0.6f};
    farQuad.Size = {4, 4}; // reaches behind the near one from the camera's point of view
    GameObject& nearImage = scene->CreateGameObject("Near");
    nearImage.GetTransform().SetPosition(Target + glm::vec3(3.5f, 0, -1));
    nearImage.AddComponent<ImageQuad>().Color = {0, 1, 0, 0.6f};
    scene->RunFrames(1);
    const Bitmap frame = GetRenderer().CaptureFrame();
    const glm::vec4 mixed = frame.PixelAt(270, 480);
    EXPECT_GT(mixed.r, 0.2f);
    EXPECT_GT(mixed.b, 0.3f);
    const glm::vec4 overlap = ColourAt(frame, nearImage.GetTransform().Position());
    // With plain alpha blending at 0.6, green drawn last gives green of at least 0.6 and blue of
    // at most 0.4, whatever lies below. Drawn in the other order, blue would win by the same
    // bounds.
    EXPECT_GT(overlap.g, overlap.b) << "drawn back to front";
}

TEST_F(RenderSceneTest, ColoursComeFromMaterialsBlocksAndTexturesWithTheirTiling) {
    auto shared = Material::Create("Luggage", {1, 1, 1, 1});
    // Without lighting the pixels stay close to the material's colour, which allows the tight
    // limits of 0.9 and 0.1.
    shared->Lit = false;
    MeshRenderer& plain = Add(Mesh::Box(), Target - glm::vec3(2, 0, 0), shared);
    MeshRenderer& tinted = Add(Mesh::Box(), Target + glm::vec3(2, 0, 0), shared);
    // The block tints one renderer only. Both boxes share the material, so the plain box staying
    // white shows that the override did not leak into it.
    MaterialPropertyBlock block;
    block.SetColor("_Color", {0, 0, 1, 1});
    tinted.SetPropertyBlock(block);
    // A checker card: shifting the texture by one cell swaps the colour at its middle.
    auto checker = Material::Create("Checker");
    checker->Lit = false;
    // Two cells a side make each cell 0.5 wide in texture space. At the card's middle u is 0.5 * 2
    // + 0.25 = 1.25, which wraps to 0.25, the middle of a cell. An offset of 0.75 gives 1.75,
    // wrapping to 0.75, the middle of the neighbouring cell, while v stays put, so red and green
    // swap.
    checker->SetTexture("_BaseMap", Texture::Checker(64, 2, {1, 0, 0, 1}, {0, 1, 0, 1}));
    checker->SetTextureScale("_BaseMap", {2, 2});
    checker->SetTextureOffset("_BaseMap", {0.25f, 0.25f});
    MeshRenderer& card = Add(Mesh::Quad({2, 2}), Target + glm::vec3(0, 2.5f, 0), checker);
    // Taking the camera's rotation turns the card's front squarely towards the viewer.
    card.GetTransform().SetRotation(camera->GetTransform().Rotation());
    scene->RunFrames(1);
    Bitmap frame = GetRenderer().CaptureFrame();
    EXPECT_GT(ColourAt(frame, plain.GetTransform().Position()).r, 0.9f);
    const glm::vec4 blue = ColourAt(frame, tinted.GetTransform().Position());
    EXPECT_LT(blue.r, 0.1f);
    EXPECT_GT(blue.b, 0.9f);
    const glm::vec4 before = ColourAt(frame, card.GetTransform().Position() + glm::vec3(0.02f, 0.02f, 0));
    // No frame is run after this change: the renderer holds the same material, so the next capture
    // picks up the new offset by itself.
    checker->SetTextureOffset("_BaseMap", {0.75f, 0.25f});
    frame = GetRenderer().CaptureFrame();
    const glm::vec4 after = ColourAt(frame, card.GetTransform().Position() + glm::vec3(0.02f, 0.02f, 0));
    EXPECT_GT(std::abs(before.r - after.r), 0.8f);
    EXPECT_GT(std::abs(before.g - after.g), 0.8f);
}

TEST_F(RenderSceneTest, TheLightComesFromAboveLeftAndShadowsDarkenTheGround) {
    Add(Mesh::Plane({40, 40}), {0, 0, 10}, Material::Create("Floor", {0.8f, 0.8f, 0.8f, 1}));
    MeshRenderer& ball = Add(Mesh::Sphere(1.0f, 32, 24), Target, Material::Create("Ball", {0.8f, 0.8f, 0.8f, 1}));
    ball.CastShadow = true;
    // The two ground samples lie on either side of this radius: 1.5 from the ball's foot is inside
    // it and 6 is outside.
    ball.ShadowRadius = 2.0f;
    scene->RunFrames(1);
    const Bitmap frame = GetRenderer().CaptureFrame();
    const glm::vec3 camRight = camera->GetTransform().Right();
    // Both samples are 0.7 sideways and 0.4 up from the centre, about 0.81 away, so they stay on a
    // ball of radius 1. Being equally high, they differ only in which side faces the light.
    const glm::vec4 litSide = ColourAt(frame, Target - camRight * 0.7f + glm::vec3(0, 0.4f, 0));
    const glm::vec4 shadeSide = ColourAt(frame, Target + camRight * 0.7f + glm::vec3(0, 0.4f, 0));
    EXPECT_GT(litSide.r, shadeSide.r + 0.05f);
    // The ground just beside the ball's foot is darker than the open ground further away.
    const glm::vec4 underShadow = ColourAt(frame, {1.5f, 0.0f, Target.z});
    const glm::vec4 openGround = ColourAt(frame, {6.0f, 0.0f, Target.z});
    EXPECT_LT(underShadow.r, openGround.r - 0.1f);
    EXPECT_EQ(GetRenderer().Stats().Shadows, 1);
}

// Ahead of play the shadow pass draws even with no caster in view (one invisible disc), so
// that its program is ready before the first shadow shows; with a caster nothing is added.
TEST_F(RenderSceneTest, AWarmUpDrawsTheShadowPassEvenWithoutACaster) {
    Add(Mesh::Plane({40, 40}), {0, 0, 10}, Material::Create("Floor", {0.8f, 0.8f, 0.8f, 1}));
    MeshRenderer& ball = Add(Mesh::Sphere(1.0f, 16, 12), Target, Material::Create("Ball", {0.8f, 0.8f, 0.8f, 1}));
    scene->RunFrames(1);
    for (const bool casts : {false, true}) {
        SCOPED_TRACE(casts ? "a caster in view" : "no caster");
        ball.CastShadow = casts;
        // An ordinary render gives the number of draw calls to compare with. It is copied before
        // the warm-up because the statistics then describe the warm-up instead.
        GetRenderer().Render();
        const int draws = GetRenderer().Stats().DrawCalls;
        EXPECT_EQ(GetRenderer().Stats().Shadows, casts ? 1 : 0);
        GetRenderer().RenderWarmUp();
        EXPECT_EQ(GetRenderer().Stats().DrawCalls, draws + (casts ? 0 : 1));
        EXPECT_EQ(GetRenderer().Stats().Shadows, casts ? 1 : 0) << "the invisible disc is no shadow";
    }
}

// Looking down everywhere the sky would only repeat its horizon colour, which the clear
// has painted: the pass is skipped and the picture is that colour. A view that shows the
// horizon draws the sky, bluer towards the top.
TEST_F(RenderSceneTest, TheSkyIsDrawnOnlyWhenTheViewLooksAboveTheHorizon) {
    const glm::vec4 horizon = GetRenderer().SkyHorizonColor;
    // The scene holds no objects, so the draw calls counted in this test can come only from the
    // sky.
    camera->GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
    // The small step along z keeps the view direction from being parallel to the up axis, where
    // the camera's roll would be undefined.
    camera->GetTransform().LookAt({0.0f, 0.0f, 0.5f}); // straight down, nearly
    Bitmap frame = GetRenderer().CaptureFrame();
    EXPECT_EQ(GetRenderer().Stats().DrawCalls, 0);
    // The tolerance is one and a half steps of an 8-bit channel, enough for rounding but not for a
    // visible gradient.
    for (const glm::ivec2 p : {glm::ivec2{0, 0}, glm::ivec2{frame.Width - 1, 0}, glm::ivec2{frame.Width / 2, frame.Height / 2}})
        EXPECT_NEAR(frame.PixelAt(p.x, p.y).b, horizon.b, 1.5f / 255.0f);
    EXPECT_NEAR(frame.PixelAt(0, 0).r, horizon.r, 1.5f / 255.0f);

    camera->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    camera->GetTransform().LookAt({0.0f, 1.0f, 10.0f}); // level: the horizon across the middle
    frame = GetRenderer().CaptureFrame();
    EXPECT_EQ(GetRenderer().Stats().DrawCalls, 1);
    EXPECT_LT(frame.PixelAt(frame.Width / 2, 0).r, horizon.r - 0.1f) << "the top is the sky's own blue";
    EXPECT_NEAR(frame.PixelAt(frame.Width / 2, frame.Height - 1).r, horizon.r, 1.5f / 255.0f);
}

TEST_F(RenderSceneTest, ParticlesAndTrailsAreDrawnAsCameraFacingSprites) {
    GameObject& fx = scene->CreateGameObject("Puff");
    fx.GetTransform().SetPosition(Target - glm::vec3(2, 0, 0));
    auto& ps = fx.AddComponent<ParticleSystem>();
    // The system does not play on its own, so the three particles from Emit are the only ones and
    // the count at the end can be exact.
    ps.PlayOnAwake = false;
    // With no speed and a point shape the particles stay on the emitter, where the colour is
    // sampled later.
    ps.StartSpeed = 0.0f;
    ps.StartSize = 1.5f;
    ps.StartLifetime = 5.0f;
    ps.StartColor = ColorRange(glm::vec4(0, 1, 0, 1));
    ps.Shape.Type = ParticleShapeType::Point;
    ps.Emit(3);

    GameObject& ticket = scene->CreateGameObject("Ticket");
    ticket.GetTransform().SetPosition(Target + glm::vec3(1, 0, 0));
    auto& trail = ticket.AddComponent<TrailRenderer>();
    // The lifetime must outlast the twenty frames below, or the early part of the ribbon would be
    // gone before the capture.
    trail.Time = 5.0f;
    trail.StartWidth = trail.EndWidth = 0.6f;
    trail.ColorGradient = Gradient({1, 0, 1, 1}, {1, 0, 1, 1});
    // Twenty steps of 0.15 carry the ticket 3 units, from x = 1 to x = 4, with a frame after each
    // so that the trail can follow it. The sample at 2.5 is halfway along, clear of the ticket's
    // final place.
    for (int i = 0; i < 20; ++i) {
        ticket.GetTransform().Translate({0.15f, 0, 0});
        scene->RunFrames(1);
    }
    const Bitmap frame = GetRenderer().CaptureFrame();
    const glm::vec4 puff = ColourAt(frame, fx.GetTransform().Position());
    EXPECT_GT(puff.g, 0.8f);
    EXPECT_LT(puff.r, 0.3f);
    const glm::vec4 ribbon = ColourAt(frame, Target + glm::vec3(2.5f, 0, 0)); // where the ticket has been
    EXPECT_GT(ribbon.r, 0.8f);
    EXPECT_GT(ribbon.b, 0.8f);
    EXPECT_LT(ribbon.g, 0.3f);
    EXPECT_EQ(GetRenderer().Stats().Particles, 3);
}

TEST_F(RenderSceneTest, TheScreenOverlayDrawsOnTopInPixelsFromTheBottomLeft) {
    AddBox(Target, {1, 0, 0, 1});
    Font& font = Font::Default();
    TextLayoutOptions options;
    options.Size = 56.0f;
    // Left and bottom alignment make the position given to DrawScreenText the text's lower left
    // corner, which the pixel scan below relies on.
    options.Alignment = TextAlignment::Left;
    options.VerticalAlignment = TextVerticalAlignment::Bottom;
    const TextLayout text = font.Layout("$1.2K", options);
    // The callback borrows font and text by reference. Both are declared before the subscription,
    // so they are destroyed after it.
    Subscription drawing = GetRenderer().OnDrawOverlay.Subscribe([&](Renderer& r) {
        r.DrawScreenRect({10, 10}, {60, 60}, {1, 1, 0, 1});
        r.DrawScreenRect({250, 460}, {290, 500}, {0, 0, 1, 1}); // over the box
        r.DrawScreenText(font, text, {100, 800}, 0.05f, Color::Hex("#1D3557"));
    });
    scene->RunFrames(1);
    const Bitmap frame = GetRenderer().CaptureFrame();
    // The middle of the yellow square, 35 pixels from the left and from the bottom. Had the
    // overlay measured y from the top, the square would be in the upper corner and this sample
    // would miss it.
    const glm::vec4 corner = frame.PixelAt(35, frame.Height - 1 - 35);
    EXPECT_GT(corner.r, 0.9f);
    EXPECT_GT(corner.g, 0.9f);
    EXPECT_LT(corner.b, 0.1f);
    EXPECT_GT(frame.PixelAt(270, 480).b, 0.9f) << "over the 3D scene";
    int white = 0;
    // Scans the row 20 pixels above the text's bottom edge, which cuts through letters of size 56,
    // over the width the layout reports.
    for (int x = 100; x < 100 + static_cast<int>(text.Size().x); ++x)
        white += frame.PixelAt(x, frame.Height - 1 - 820).r > 0.9f && frame.PixelAt(x, frame.Height - 1 - 820).b > 0.9f;
    EXPECT_GT(white, 20);
}

TEST_F(RenderSceneTest, ALowerRenderScaleStretchesTheSceneButKeepsTheOverlaySharp) {
    AddBox(Target, {1, 0, 0, 1});
    // A one-pixel column of the overlay: drawn at a lower resolution it would smear.
    Subscription drawing = GetRenderer().OnDrawOverlay.Subscribe(
        [](Renderer& r) { r.DrawScreenRect({100, 100}, {101, 400}, {0, 0, 0, 1}); });
    scene->RunFrames(1);
    const Bitmap full = GetRenderer().CaptureFrame();

    GetRenderer().RenderScale = 0.5f;
    const Bitmap half = GetRenderer().CaptureFrame();
    // The scale changes only the resolution the scene is drawn at; the captured bitmap keeps the
    // window's size.
    ASSERT_EQ(half.Width, 540);
    ASSERT_EQ(half.Height, 960);
    EXPECT_GT(half.PixelAt(270, 480).r, 0.5f) << "the box still fills the middle";
    EXPECT_LT(half.PixelAt(270, 480).g, 0.35f);
    for (auto [x, y] : {std::pair{2, 2}, {537, 2}, {2, 957}, {537, 957}})
        EXPECT_TRUE(IsSky(half.PixelAt(x, y))) << "corner " << x << "," << y;
    // Height 250 lies well inside the column, which runs from 100 to 400.
    const int row = half.Height - 1 - 250;
    EXPECT_LT(half.PixelAt(100, row).r, 0.05f);
    EXPECT_TRUE(IsSky(half.PixelAt(99, row)));
    EXPECT_TRUE(IsSky(half.PixelAt(101, row)));

    // Back at 1 the picture is the one drawn straight into the window.
    GetRenderer().RenderScale = 1.0f;
    const Bitmap again = GetRenderer().CaptureFrame();
    // Exact equality is possible because no frame runs between the captures, and it shows that the
    // reduced scale leaves nothing behind.
    EXPECT_EQ(again.Pixels, full.Pixels);
}

TEST_F(RenderSceneTest, TheViewportFollowsTheWindowSizeAndTheCameraCanClearToAColour) {
    camera->ClearFlags = CameraClearFlags::SolidColor;
    camera->BackgroundColor = {0.2f, 0.3f, 0.4f, 1};
    AddBox(Target, {1, 0, 0, 1});
    sWindow->Resize(400, 700);
    // The screen size must follow the resize at once, before a frame is run.
    EXPECT_EQ(Screen::Width(), 400);
    EXPECT_EQ(Screen::Height(), 700);
    scene->RunFrames(1);
    const Bitmap frame = GetRenderer().CaptureFrame();
    EXPECT_EQ(frame.Width, 400);
    EXPECT_EQ(frame.Height, 700);
    EXPECT_GT(frame.PixelAt(200, 350).r, 0.5f) << "the box stays in the middle";
    const glm::vec4 corner = frame.PixelAt(399, 0);
    // 0.2 and 0.4 are exactly 51 and 102 of 255, so the tolerance only has to cover a couple of
    // steps.
    EXPECT_NEAR(corner.r, 0.2f, 0.01f);
    EXPECT_NEAR(corner.b, 0.4f, 0.01f);
    // The window is shared by the suite and other tests assert 540 by 960. The checks above are
    // expectations, which do not end the test, so this line is reached even when one fails.
    sWindow->Resize(540, 960);
    EXPECT_EQ(Screen::Width(), 540);
}

} // namespace
