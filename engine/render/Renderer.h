#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/SceneSystem.h"
#include "engine/render/Bitmap.h"

namespace engine {

class Camera;
class Font;
class ImageQuad;
class Letterbox;
class Light;
class MeshRenderer;
class Scene;
class TextLabel;
class Texture;
struct TextLayout;

// What the last drawn frame cost.
struct RenderStats {
    int DrawCalls = 0;
    int MeshesDrawn = 0;
    int MeshesCulled = 0; // outside the camera's view
    int Triangles = 0;
    int Labels = 0;
    int Particles = 0;
    int Shadows = 0;
    int OverlayQuads = 0;     // screen-space quads (the UI)
    int OverlayDrawCalls = 0; // draw calls of the screen-space overlay (part of DrawCalls)
    int StillPieces = 0;      // merged pieces shown from the kept still picture (StillLayer)
    bool StillRebuilt = false; // the still picture was drawn again this frame
    bool OverlayKept = false;  // part of the overlay came from its kept picture (OverlayLayer)
};

// How a screen quad's colour comes from its texture.
enum class ScreenDrawMode {
    Picture, // the colour times the texture
    Text,    // a distance-field letter of a font atlas: fill, outline and weight
    Mask,    // a one-channel coverage mask (the UI's sprite atlas): the colour, the mask as its alpha
};

// A corner of a screen-space quad.
struct ScreenVertex {
    glm::vec2 Position{0.0f}; // pixels from the bottom-left
    glm::vec2 Uv{0.0f};
    glm::vec4 Color{1.0f};
    glm::vec4 OutlineColor{0.0f}; // Text: the outline's colour
    float Outline = 0.0f;         // Text: outline width in the atlas's distance units (up to 0.45)
    float Weight = 0.0f;          // Text: how far the letter's edge moves out, in distance units (bold)
};

// The scene's forward renderer (OpenGL ES 3.0), drawing from the main camera in the
// frame's last stage (FrameStage::Render). Without a graphics context (headless runs,
// tests, no window) it draws nothing and costs nothing; the render components still
// register with it so a window can come later.
//
// A frame: opaque meshes culled against the view; small ones merged into one buffer by
// look (texture, lighting, sidedness) and drawn a look at a time, bigger ones sorted by
// material and mesh and drawn instanced, one draw call for all copies of a mesh; the
// camera's sky gradient (or clear colour) behind them; blob shadows on the ground; then
// everything transparent back to front: transparent meshes, text labels, images,
// particles (camera-facing soft sprites) and trails (camera-facing ribbons); last the
// screen-space overlay (OnDrawOverlay, for the UI canvas). While the view holds, the merged
// pieces that have stopped changing are drawn once into a kept picture with its depth, and
// later frames start from a copy of it (StillLayer, KeepStillPicture); the overlay's pieces
// that have stopped changing are likewise laid over the scene from a picture of their own
// (OverlayLayer, KeepStillOverlay).
//
// The main loop needs nothing more than the window: scene.RunFrame() draws, then
// Window::SwapBuffers() shows it. A screenshot is SaveScreenshot(path) between the two.
//
// Lighting: one directional light (the first enabled Light, else the defaults below)
// plus a sky/ground ambient, computed in sRGB for a flat toy-like look; a gentle fog
// fades far things into the horizon colour.
class Renderer : public SceneSystem {
public:
    explicit Renderer(Scene& scene);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // --- look of the scene (sRGB colours)
    glm::vec4 SkyTopColor{0.431f, 0.776f, 1.0f, 1.0f};     // #6EC6FF
    glm::vec4 SkyHorizonColor{0.839f, 0.945f, 1.0f, 1.0f}; // #D6F1FF
    glm::vec3 AmbientSkyColor{0.66f, 0.68f, 0.72f};        // light on faces turned up
    glm::vec3 AmbientGroundColor{0.50f, 0.50f, 0.52f};     // light on faces turned down
    // Light when the scene has no Light: travels down, to the right and forward, so it
    // comes from above-left of a camera looking along +z.
    glm::vec3 DefaultLightDirection{0.45f, -1.0f, 0.5f};
    glm::vec3 DefaultLightColor{1.0f, 0.98f, 0.94f};
    float SunStrength = 0.42f; // how much a Light of intensity 1 adds at full facing
    bool Fog = true;
    float FogStart = 90.0f; // world units from the camera
    float FogEnd = 320.0f;
    // Where blob shadows fall unless a renderer says otherwise.
    float GroundHeight = 0.0f;
    // Beside (or above and below) the picture where the window's shape differs from it.
    glm::vec4 BarColor{0.114f, 0.208f, 0.341f, 1.0f}; // #1D3557
    // The 3D scene's resolution against the picture's (0.25 to 1): below 1 the scene is
    // drawn into a smaller picture and stretched over the window, which costs a software
    // rasteriser (or a phone's GPU) that much less fill; the overlay (the UI) stays at the
    // full resolution. 1 draws straight into the window.
    float RenderScale = 1.0f;
    static constexpr float MinRenderScale = 0.25f;
    // Keep the still part of the scene as a picture while the view holds (StillLayer): the
    // same picture, at a fraction of the fill. Off: everything is drawn every frame.
    bool KeepStillPicture = true;
    // The same for the overlay (the UI): its pieces that stay the same are kept as a picture
    // laid over the scene (OverlayLayer). Off: the whole overlay is drawn every frame.
    bool KeepStillOverlay = true;

    // True while a graphics context exists to draw into.
    bool HasGraphics() const;
    void RunStage(FrameStage stage) override;
    int Order() const override { return 1000; } // after every other system of the stage

    // Draws the scene into the back buffer now (the Render stage does this every frame).
    void Render();
    // The same, ahead of play, behind another picture (SceneWarmUp): a pass that has
    // nothing to show yet (no shadow caster in view) is drawn with an invisible piece, so
    // that a driver compiling its programs at their first use has done so before play.
    void RenderWarmUp();
    // Draws the scene and reads the picture back, without the bars (empty without graphics).
    Bitmap CaptureFrame();
    // Draws the scene and writes it to a PNG file; false (and one error line) without
    // graphics or when the file cannot be written. Call it between RunFrame and SwapBuffers.
    bool SaveScreenshot(const std::string& path);

    const RenderStats& Stats() const { return mStats; }

    // --- screen-space drawing (the UI canvas), over the 3D scene
    // Raised once per drawn frame after the scene; handlers draw with the DrawScreen calls
    // below, in painter's order. Positions are pixels from the bottom-left (Screen).
    Event<Renderer&> OnDrawOverlay;
    // A picture (or plain colour without a texture) on the corners bottom-left,
    // bottom-right, top-right, top-left; uvs likewise.
    void DrawScreenQuad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs,
        const glm::vec4& color, const Texture* image = nullptr);
    // An upright rectangle from `min` to `max`.
    void DrawScreenRect(const glm::vec2& min, const glm::vec2& max, const glm::vec4& color,
        const Texture* image = nullptr, const glm::vec2& uvMin = glm::vec2(0.0f), const glm::vec2& uvMax = glm::vec2(1.0f));
    // Text laid out by `font` in pixels (Font::Layout), moved to `origin`; outline width in ems.
    void DrawScreenText(const Font& font, const TextLayout& layout, const glm::vec2& origin, float outlineWidth = 0.0f, const glm::vec4& outlineColor = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    // `quadCount` quads of four corners each, every quad's corners in order around it (for
    // an upright one: bottom-left, bottom-right, top-right, top-left), drawn from `image`.
    // Consecutive calls with one texture and mode are drawn together in one draw call.
    void DrawScreenQuads(const Texture& image, ScreenDrawMode mode, const ScreenVertex* corners, std::size_t quadCount);

    // --- for the render components: they are drawn while active and enabled
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Add(TextLabel& label);
    void Remove(TextLabel& label);
    void Add(ImageQuad& image);
    void Remove(ImageQuad& image);
    void Add(Light& light);
    void Remove(Light& light);

private:
    // Starts the gathered scene where it is drawn (the window or the scene's target): from
    // the still layer's kept picture, a new one, or cleared to `clear` (StillLayer).
    void StartScene(const Letterbox& picture, bool targeted, const glm::vec4& clear);
    // Draws the screen-space overlay: collects it (OnDrawOverlay) and hands it to the GL side.
    void DrawOverlay();

    Scene& mScene;
    RenderStats mStats;
    bool mWarmingUp = false; // in RenderWarmUp
    // The frame's stages: the gathering from the scene, the builder of each feature and the
    // GL backend (RenderFrame, FrameGatherer, MeshBuilder, ... gl::GlBackend), kept between
    // frames so that their lists keep their memory.
    struct Passes;
    std::unique_ptr<Passes> mPasses;
    std::vector<MeshRenderer*> mMeshRenderers;
    std::vector<TextLabel*> mLabels;
    std::vector<ImageQuad*> mImages;
    std::vector<Light*> mLights;
};

} // namespace engine
