#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/core/PointerList.h"
#include "engine/core/Scene.h"
#include "engine/effects/EffectsSystem.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameGatherer.h"
#include "engine/render/ImageBuilder.h"
#include "engine/render/LabelBuilder.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ParticleBuilder.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/ScreenBuilder.h"
#include "engine/render/ShadowBuilder.h"
#include "engine/render/StillLayer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailBuilder.h"
#include "engine/render/gl/GlBackend.h"

namespace engine {

// A frame's stages, each kept between frames with the memory of its lists.
struct Renderer::Passes {
    FrameGatherer Gatherer;
    RenderFrame Frame;
    MeshBuilder Meshes;
    ShadowBuilder Shadows;
    LabelBuilder Labels;
    ImageBuilder Images;
    ParticleBuilder Particles;
    TrailBuilder Trails;
    ScreenBuilder Screen;
    StillLayer Still;
    gl::GlBackend Backend;
};

Renderer::Renderer(Scene& scene) : mScene(scene), mPasses(std::make_unique<Passes>()) {}

Renderer::~Renderer() = default;

bool Renderer::HasGraphics() const { return gl::GlBackend::Ready(); }

void Renderer::RunStage(FrameStage stage) {
    if (stage == FrameStage::Render) Render();
}

void Renderer::Add(MeshRenderer& renderer) { AddUnique(mMeshRenderers, renderer); }
void Renderer::Remove(MeshRenderer& renderer) { RemoveItem(mMeshRenderers, renderer); }
void Renderer::Add(TextLabel& label) { AddUnique(mLabels, label); }
void Renderer::Remove(TextLabel& label) { RemoveItem(mLabels, label); }
void Renderer::Add(ImageQuad& image) { AddUnique(mImages, image); }
void Renderer::Remove(ImageQuad& image) { RemoveItem(mImages, image); }
void Renderer::Add(Light& light) { AddUnique(mLights, light); }
void Renderer::Remove(Light& light) { RemoveItem(mLights, light); }

void Renderer::Render() {
    mStats = RenderStats{};
    Passes& p = *mPasses;
    gl::GlBackend& backend = p.Backend;
    if (!gl::GlBackend::Ready() || !backend.Prepare()) return;

    // The picture's rectangle on the window (Screen): the scene and the overlay draw into it,
    // and bars fill the rest where the window's shape differs from the picture's.
    const Letterbox& picture = Screen::Viewport();
    backend.BeginFrame(picture, BarColor);

    const Camera* camera = Camera::Main(mScene);
    const glm::vec4 clear =
        camera && camera->ClearFlags == CameraClearFlags::SolidColor ? camera->BackgroundColor : SkyHorizonColor;
    if (!camera) backend.Clear(clear);
    if (camera) {
        RenderFrame& frame = p.Frame;
        p.Still.Enabled = KeepStillPicture && !mWarmingUp;
        p.Gatherer.Gather(frame, *camera, *this, mLights, mMeshRenderers, mStats, &p.Still);
        // Below a render scale of 1 the scene goes into a smaller target, stretched over the
        // picture before the overlay is drawn at the full resolution.
        const bool targeted = backend.BeginSceneTarget(picture, RenderScale);
        StartScene(picture, targeted, clear);
        backend.BeginScene();
        p.Meshes.Build(frame, mStats);
        backend.DrawOpaque(frame, p.Meshes, mStats);
        // The sky after the opaque things: only the pixels they left uncovered pay for it.
        if (camera->ClearFlags == CameraClearFlags::Sky) backend.DrawSky(frame, mStats);

        p.Shadows.Build(frame, mMeshRenderers, GroundHeight, mStats, mWarmingUp);
        p.Labels.Build(frame, mLabels, mStats);
        p.Images.Build(frame, mImages);
        const EffectsSystem& effects = mScene.GetSystem<EffectsSystem>();
        p.Particles.Build(frame, effects.ParticleSystems(), mStats);
        p.Trails.Build(frame, effects.Trails());
        p.Gatherer.SortTransparent(frame);
        backend.DrawTransparent(frame, mStats);
        if (targeted) backend.EndSceneTarget(picture, mStats);
    }
    // A screen without a 3D view (a loading screen) still shows its UI.
    DrawOverlay();
    backend.EndFrame();
}

void Renderer::StartScene(const Letterbox& picture, bool targeted, const glm::vec4& clear) {
    Passes& p = *mPasses;
    RenderFrame& frame = p.Frame;
    StillLayer& still = p.Still;
    gl::GlBackend& backend = p.Backend;
    const glm::ivec2 size = gl::GlBackend::SceneTargetSize(picture, RenderScale);
    StillLayer::Use use = still.Decide(frame, size.x, size.y, clear);
    if (use != StillLayer::Use::None && !backend.PrepareStill(picture, targeted)) {
        still.Forget();
        use = StillLayer::Use::None;
    }
    if (use == StillLayer::Use::Reuse && !backend.HasStillPicture()) use = StillLayer::Use::Rebuild;
    if (use != StillLayer::Use::None) still.Split(frame);
    backend.BeginScene();
    if (use == StillLayer::Use::Reuse) {
        backend.RestoreStill(picture, targeted);
    } else {
        backend.Clear(clear);
        if (use == StillLayer::Use::Rebuild) {
            p.Meshes.BuildStill(frame, mStats);
            backend.DrawStill(frame, p.Meshes, mStats);
            backend.SaveStill(picture, targeted);
        } else if (mWarmingUp && KeepStillPicture && backend.PrepareStill(picture, targeted)) {
            // The copies both ways, so that their first use in play (a driver making its
            // copy programs, the target's memory) is over before it: the cleared picture
            // goes there and back unchanged.
            backend.SaveStill(picture, targeted);
            backend.RestoreStill(picture, targeted);
        }
    }
    mStats.StillPieces = static_cast<int>(frame.Still.size());
    mStats.StillRebuilt = use == StillLayer::Use::Rebuild;
}

void Renderer::RenderWarmUp() {
    mWarmingUp = true;
    Render();
    mWarmingUp = false;
}

void Renderer::DrawScreenQuad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs,
    const glm::vec4& color, const Texture* image) {
    mPasses->Screen.Quad(corners, uvs, color, image);
}

void Renderer::DrawScreenRect(const glm::vec2& min, const glm::vec2& max, const glm::vec4& color, const Texture* image,
    const glm::vec2& uvMin, const glm::vec2& uvMax) {
    DrawScreenQuad({min, {max.x, min.y}, max, {min.x, max.y}}, {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}},
        color, image);
}

void Renderer::DrawScreenText(const Font& font, const TextLayout& layout, const glm::vec2& origin, float outlineWidth,
    const glm::vec4& outlineColor) {
    mPasses->Screen.Text(font, layout, origin, outlineWidth, outlineColor);
}

void Renderer::DrawScreenQuads(const Texture& image, ScreenDrawMode mode, const ScreenVertex* corners, std::size_t quadCount) {
    mPasses->Screen.Quads(image, mode, corners, quadCount);
}

void Renderer::DrawOverlay() {
    ScreenBuilder& screen = mPasses->Screen;
    gl::GlBackend& backend = mPasses->Backend;
    screen.KeepStill = KeepStillOverlay && !mWarmingUp;
    screen.Begin();
    OnDrawOverlay.Raise(*this);
    screen.End();
    const int width = Screen::Width(), height = Screen::Height();
    const OverlayLayer::Use use = screen.KeptUse();
    mStats.OverlayKept = use != OverlayLayer::Use::None;
    if (use != OverlayLayer::Use::None &&
        !backend.DrawKeptOverlay(screen.KeptGeometry(), use == OverlayLayer::Use::Rebuild, screen.KeptCover(),
            Screen::Viewport(), width, height, mStats)) {
        // No picture: its pieces are drawn as they are (they overlap none of the others,
        // so first is as good as in their place).
        screen.ForgetKept();
        backend.DrawOverlay(screen.KeptGeometry(), width, height, mStats);
    }
    backend.DrawOverlay(screen.Geometry(), width, height, mStats);
    if (mWarmingUp && KeepStillOverlay && !screen.Geometry().Ranges().empty()) {
        // The kept picture's drawing both ways, so that its first use in play (a driver
        // making its programs for that target and that blending, the target's memory) is
        // over before it: the overlay into the picture, and the picture laid on one pixel
        // (behind the loading screen, which draws over it). Not the frame's own drawing:
        // its counts are not the frame's.
        static const std::vector<glm::vec4> onePixel{{0.0f, 0.0f, 1.0f, 1.0f}};
        RenderStats aside;
        backend.DrawKeptOverlay(screen.Geometry(), true, onePixel, Screen::Viewport(), width, height, aside);
    }
    mStats.OverlayQuads = static_cast<int>((screen.Geometry().Vertices().size() + screen.KeptGeometry().Vertices().size()) / 6);
}

Bitmap Renderer::CaptureFrame() {
    Bitmap bitmap;
    if (!gl::GlBackend::Ready()) return bitmap;
    Render();
    mPasses->Backend.ReadPixels(Screen::Viewport(), Screen::Width(), Screen::Height(), bitmap);
    return bitmap;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    if (!gl::GlBackend::Ready()) {
        Log::Error("Renderer: no screenshot to " + path + " without a graphics context");
        return false;
    }
    return CaptureFrame().SavePng(path);
}

} // namespace engine
