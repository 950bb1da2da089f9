#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/core/PointerList.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/effects/EffectsSystem.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/ImageQuad.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBatch.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/render/gl/Shaders.h"

namespace engine {

namespace {

// Vertex of the geometry built each frame (labels, images, particles, trails, shadows).
struct DynamicVertex {
    glm::vec3 Position;
    glm::vec2 Uv;
    std::array<std::uint8_t, 4> Color;
    std::array<std::uint8_t, 4> OutlineColor;
    float Outline; // text: outline width in distance units of the atlas
    float Weight;  // text: how far the edge moves out (bold), in distance units
};
static_assert(sizeof(DynamicVertex) == 36);

std::array<std::uint8_t, 4> Bytes(const glm::vec4& c) {
    const auto b = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// The dynamic programs' variants (the MODE of the fragment shader); Color is a Picture of
// the white texture, drawn without reading it.
enum class DynamicMode { Picture = 0, Text = 1, Mask = 2, Color = 3 };
constexpr int DynamicModes = 4;

// The program that draws a range: a picture of the white texture is plain colour.
int DynamicVariant(const Texture* image, DynamicMode mode) {
    if (mode == DynamicMode::Picture && image == Texture::White().get()) return static_cast<int>(DynamicMode::Color);
    return static_cast<int>(mode);
}

struct DynamicRange {
    GLint First = 0;
    GLsizei Count = 0;
    const Texture* Image = nullptr;
    DynamicMode Mode = DynamicMode::Picture;
};

const Texture& ParticleSprite() {
    static const std::shared_ptr<Texture> sprite = Texture::SoftCircle(64, 0.3f);
    return *sprite;
}

const Texture& ShadowSprite() {
    static const std::shared_ptr<Texture> sprite = Texture::SoftCircle(64, 0.35f);
    return *sprite;
}

} // namespace

// The renderer's GL objects, made for one context generation.
struct Renderer::Gpu {
    std::uint64_t Generation = 0;
    bool Broken = false;

    // The mesh programs come in two variants: [0] for materials without a base map (no
    // texture read), [1] with one.
    GLuint Standard[2]{}, Merged[2]{}, Dynamic[DynamicModes]{}, Sky = 0, Upscale = 0;
    struct StandardUniforms {
        GLint ViewProjection, ScaleOffset, BaseMap, Lit, LightDirection, LightColor, AmbientSky, AmbientGround,
            CameraPosition, FogColor, FogRange;
    } S[2]{}, M[2]{};
    struct DynamicUniforms {
        GLint ViewProjection, Texture;
    } D[DynamicModes]{};
    GLint UpscaleTexture = -1;
    // The lower-resolution target of the scene when the render scale is below 1.
    GLuint SceneFbo = 0, SceneColor = 0, SceneDepth = 0;
    int SceneWidth = 0, SceneHeight = 0;
    struct {
        GLint CameraRotation, TanHalf, Top, Horizon;
    } K{};

    GLuint SkyVao = 0, SkyVbo = 0;
    GLuint DynamicVao = 0, DynamicVbo = 0;
    GLuint InstanceVbo = 0; // this frame's per-instance values of the meshes
    GLuint BatchVao = 0, BatchVbo = 0, BatchIbo = 0;
    MeshBatch Batch; // this frame's small meshes, merged (kept to reuse its memory)

    ~Gpu() {
        if (!gl::Alive(Generation)) return;
        for (GLuint p : Standard) glDeleteProgram(p);
        for (GLuint p : Merged) glDeleteProgram(p);
        for (GLuint p : Dynamic) glDeleteProgram(p);
        glDeleteProgram(Sky);
        glDeleteProgram(Upscale);
        glDeleteFramebuffers(1, &SceneFbo);
        glDeleteTextures(1, &SceneColor);
        glDeleteRenderbuffers(1, &SceneDepth);
        glDeleteVertexArrays(1, &SkyVao);
        glDeleteBuffers(1, &SkyVbo);
        glDeleteVertexArrays(1, &DynamicVao);
        glDeleteBuffers(1, &DynamicVbo);
        glDeleteBuffers(1, &InstanceVbo);
        glDeleteVertexArrays(1, &BatchVao);
        glDeleteBuffers(1, &BatchVbo);
        glDeleteBuffers(1, &BatchIbo);
    }
};

// Everything one frame needs, gathered before drawing.
struct Renderer::FrameContext {
    const Camera* View = nullptr;
    glm::mat4 ViewProjection{1.0f};
    glm::vec3 CameraPosition{0.0f};
    glm::vec3 CameraRight{1, 0, 0}, CameraUp{0, 1, 0}, CameraForward{0, 0, 1};
    glm::quat CameraRotation{1, 0, 0, 0};
    std::array<glm::vec4, 6> Planes{};
    glm::vec3 LightDirection{0, -1, 0};
    glm::vec3 LightColor{0.0f};

    std::vector<DynamicVertex> Vertices;
    std::vector<DynamicRange> Ranges;
    DynamicRange Shadows;

    struct Draw {
        MeshRenderer* Renderer = nullptr; // null for a dynamic range
        std::size_t Range = 0;            // the dynamic range, or the mesh's instance
        float Depth = 0.0f;
        std::size_t Order = 0;            // queued n-th: equal depths keep their order
    };
    // An opaque mesh to draw; neighbours of one material, mesh and handedness after
    // sorting are drawn together, instanced.
    struct Solid {
        MeshRenderer* Renderer = nullptr;
        std::uint32_t MaterialId = 0;
        const Mesh* Shape = nullptr;
        bool Mirrored = false;
    };
    std::vector<Solid> Opaque;
    std::vector<Draw> Transparent;
    std::vector<gl::InstanceData> Instances;
    // Small opaque meshes merged into one batch, drawn in runs of one look.
    struct Look {
        const Texture* Map = nullptr;
        bool Lit = true;
        bool DoubleSided = false;
        bool operator==(const Look&) const = default;
    };
    struct Small {
        MeshRenderer* Renderer = nullptr;
        Look Of;
    };
    std::vector<Small> Merged;
    // A run of merged triangles of one look.
    struct Run {
        Look Of;
        std::size_t FirstIndex = 0, IndexCount = 0;
    };
    std::vector<Run> Runs;
    // Scratch of the effects, kept between frames with their memory.
    struct Sprite {
        glm::vec3 Position;
        float Depth;
        float Size;
        glm::vec4 Color;
        float Rotation;
        float Aspect;
    };
    std::vector<Sprite> Sprites;
    std::vector<TrailPoint> TrailPoints;
    std::vector<glm::vec3> TrailLeft, TrailRight;
    std::vector<std::array<std::uint8_t, 4>> TrailColors;

    // Empties the lists (keeping their memory) and forgets the GL state of the last frame.
    void Reset() {
        View = nullptr;
        Vertices.clear();
        Ranges.clear();
        Shadows = DynamicRange{};
        Opaque.clear();
        Transparent.clear();
        Instances.clear();
        Merged.clear();
        Runs.clear();
        Program = 0;
        Vao = 0;
        BoundTexture = 0;
        MaterialId = 0;
        Cull = -1;
        FrontFace = 0;
    }

    // GL state we know of, to skip repeated binds.
    GLuint Program = 0;
    GLuint Vao = 0;
    GLuint BoundTexture = 0;
    std::uint32_t MaterialId = 0;
    int Cull = -1; // -1 unknown, 0 off, 1 on
    GLenum FrontFace = 0;

    float DepthOf(const glm::vec3& p) const { return glm::dot(p - CameraPosition, CameraForward); }

    bool SphereVisible(const glm::vec3& centre, float radius) const {
        for (const glm::vec4& plane : Planes)
            if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
        return true;
    }

    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec2& uvMin,
        const glm::vec2& uvMax, const std::array<std::uint8_t, 4>& color,
        const std::array<std::uint8_t, 4>& outlineColor = {0, 0, 0, 0}, float outline = 0.0f) {
        // a b c d: bottom-left, bottom-right, top-right, top-left
        const DynamicVertex va{a, {uvMin.x, uvMin.y}, color, outlineColor, outline, 0.0f};
        const DynamicVertex vb{b, {uvMax.x, uvMin.y}, color, outlineColor, outline, 0.0f};
        const DynamicVertex vc{c, {uvMax.x, uvMax.y}, color, outlineColor, outline, 0.0f};
        const DynamicVertex vd{d, {uvMin.x, uvMax.y}, color, outlineColor, outline, 0.0f};
        Vertices.insert(Vertices.end(), {va, vb, vc, va, vc, vd});
    }

    DynamicRange Begin(const Texture* image, DynamicMode mode) const {
        DynamicRange r;
        r.First = static_cast<GLint>(Vertices.size());
        r.Image = image;
        r.Mode = mode;
        return r;
    }

    // Closes a range started with Begin and queues it among the transparent draws.
    void EndTransparent(DynamicRange r, float depth) {
        r.Count = static_cast<GLsizei>(Vertices.size()) - r.First;
        if (r.Count <= 0) return;
        Ranges.push_back(r);
        Transparent.push_back({nullptr, Ranges.size() - 1, depth, Transparent.size()});
    }

    void UseProgram(GLuint program) {
        if (Program == program) return;
        glUseProgram(program);
        Program = program;
    }

    void BindTexture(GLuint texture) {
        if (BoundTexture == texture) return;
        glBindTexture(GL_TEXTURE_2D, texture);
        BoundTexture = texture;
    }

    void SetCull(bool on) {
        if (Cull == static_cast<int>(on)) return;
        if (on)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        Cull = on ? 1 : 0;
    }

    void SetFrontFace(GLenum face) {
        if (FrontFace == face) return;
        glFrontFace(face);
        FrontFace = face;
    }
};

// Screen-space pieces collected while OnDrawOverlay runs.
struct Renderer::Overlay {
    bool Open = false;
    std::vector<DynamicVertex> Vertices;
    std::vector<DynamicRange> Ranges;
    std::vector<DynamicVertex> Scratch; // DrawScreenQuads' corners (and DrawScreenText's letters) as triangles

    void Append(const Texture* image, DynamicMode mode, const DynamicVertex* first, std::size_t count) {
        if (!Open || count == 0) return;
        if (Ranges.empty() || Ranges.back().Image != image || Ranges.back().Mode != mode) {
            DynamicRange r;
            r.First = static_cast<GLint>(Vertices.size());
            r.Image = image;
            r.Mode = mode;
            Ranges.push_back(r);
        }
        Vertices.insert(Vertices.end(), first, first + count);
        Ranges.back().Count += static_cast<GLsizei>(count);
    }
};

Renderer::Renderer(Scene& scene)
    : mScene(scene), mOverlay(std::make_unique<Overlay>()), mFrame(std::make_unique<FrameContext>()) {
    // A scene made while another one is on screen (the game's, behind the loading screen)
    // holds the programs from the start, so they outlive the scene that made them.
    mGpu = SharedGpu().lock();
}

std::weak_ptr<Renderer::Gpu>& Renderer::SharedGpu() {
    static std::weak_ptr<Gpu> shared;
    return shared;
}
Renderer::~Renderer() = default;

bool Renderer::HasGraphics() const { return gl::ContextReady(); }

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

bool Renderer::PrepareGpu() {
    if (mGpu && mGpu->Generation == gl::Generation()) return !mGpu->Broken;
    // One set for the context, shared by the renderers of its scenes (they draw one at a
    // time); it goes with the last of them.
    if (std::shared_ptr<Gpu> made = SharedGpu().lock(); made && made->Generation == gl::Generation()) {
        mGpu = std::move(made);
        return !mGpu->Broken;
    }
    mGpu = std::make_shared<Gpu>();
    SharedGpu() = mGpu;
    Gpu& g = *mGpu;
    g.Generation = gl::Generation();
    bool compiled = true;
    for (int textured = 0; textured < 2; ++textured) {
        const char* defines = textured ? gl::BaseMapDefine : "";
        g.Standard[textured] = gl::CompileProgram("standard", gl::StandardVertexShader,
            gl::LitSource(gl::FragmentHeader, defines, gl::StandardFragmentBody).c_str());
        g.Merged[textured] = gl::CompileProgram("merged", gl::LitSource(gl::VertexHeader, "", gl::MergedVertexBody).c_str(),
            gl::VariantSource(gl::MergedFragmentShader, defines).c_str());
        compiled = compiled && g.Standard[textured] && g.Merged[textured];
    }
    for (int mode = 0; mode < DynamicModes; ++mode) {
        const std::string define = "#define MODE " + std::to_string(mode) + "\n";
        g.Dynamic[mode] = gl::CompileProgram(
            "dynamic", gl::DynamicVertexShader, gl::VariantSource(gl::DynamicFragmentShader, define.c_str()).c_str());
        compiled = compiled && g.Dynamic[mode];
    }
    g.Sky = gl::CompileProgram("sky", gl::SkyVertexShader, gl::SkyFragmentShader);
    g.Upscale = gl::CompileProgram("upscale", gl::UpscaleVertexShader, gl::UpscaleFragmentShader);
    if (!compiled || !g.Sky || !g.Upscale) {
        g.Broken = true; // the reason is in the error log; draw nothing rather than garbage
        return false;
    }
    const auto standard = [](GLuint program) {
        const auto s = [program](const char* name) { return glGetUniformLocation(program, name); };
        return Gpu::StandardUniforms{s("uViewProjection"), s("uScaleOffset"), s("uBaseMap"), s("uLit"), s("uLightDirection"),
            s("uLightColor"), s("uAmbientSky"), s("uAmbientGround"), s("uCameraPosition"), s("uFogColor"), s("uFogRange")};
    };
    for (int textured = 0; textured < 2; ++textured) {
        g.S[textured] = standard(g.Standard[textured]);
        g.M[textured] = standard(g.Merged[textured]);
    }
    for (int mode = 0; mode < DynamicModes; ++mode)
        g.D[mode] = {glGetUniformLocation(g.Dynamic[mode], "uViewProjection"), glGetUniformLocation(g.Dynamic[mode], "uTexture")};
    g.UpscaleTexture = glGetUniformLocation(g.Upscale, "uTexture");
    g.K = {glGetUniformLocation(g.Sky, "uCameraRotation"), glGetUniformLocation(g.Sky, "uTanHalf"),
        glGetUniformLocation(g.Sky, "uTop"), glGetUniformLocation(g.Sky, "uHorizon")};

    const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &g.SkyVao);
    glGenBuffers(1, &g.SkyVbo);
    glBindVertexArray(g.SkyVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.SkyVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);

    glGenBuffers(1, &g.InstanceVbo);

    // Merged small meshes: the standard program's per-instance colour and emission come
    // per vertex; the placement attributes stay off (identity, set before drawing).
    glGenVertexArrays(1, &g.BatchVao);
    glGenBuffers(1, &g.BatchVbo);
    glGenBuffers(1, &g.BatchIbo);
    glBindVertexArray(g.BatchVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.BatchVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.BatchIbo);
    {
        using V = MeshBatch::Vertex;
        constexpr GLsizei stride = sizeof(V);
        const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(V, Position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(V, Normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(V, Uv)));
        glEnableVertexAttribArray(10);
        glVertexAttribPointer(10, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(V, Color)));
        glEnableVertexAttribArray(11);
        glVertexAttribPointer(11, 3, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(V, Emission)));
    }

    glGenVertexArrays(1, &g.DynamicVao);
    glGenBuffers(1, &g.DynamicVbo);
    glBindVertexArray(g.DynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.DynamicVbo);
    constexpr GLsizei stride = sizeof(DynamicVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(DynamicVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(DynamicVertex, Uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(DynamicVertex, Color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
        reinterpret_cast<const void*>(offsetof(DynamicVertex, OutlineColor)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(DynamicVertex, Outline)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(DynamicVertex, Weight)));
    glBindVertexArray(0);
    return true;
}

void Renderer::Render() {
    mStats = RenderStats{};
    if (!gl::ContextReady() || !PrepareGpu()) return;
    Gpu& g = *mGpu;

    // The picture's rectangle on the window (Screen): the scene and the overlay draw into it,
    // and bars fill the rest where the window's shape differs from the picture's.
    const Letterbox& picture = Screen::Viewport();
    struct ScissorOff {
        ~ScissorOff() { glDisable(GL_SCISSOR_TEST); }
    } scissorOff;
    glDisable(GL_SCISSOR_TEST);
    if (picture.HasBars()) {
        glClearColor(BarColor.r, BarColor.g, BarColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(picture.X, picture.Y, picture.Width, picture.Height);
    }
    glViewport(picture.X, picture.Y, picture.Width, picture.Height);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);

    const Camera* camera = Camera::Main(mScene);
    // Below a render scale of 1 the scene goes into a smaller target, stretched over the
    // picture before the overlay is drawn at the full resolution.
    const bool scaled = camera && BeginSceneTarget(picture);
    const glm::vec4 clear = camera && camera->ClearFlags == CameraClearFlags::SolidColor ? camera->BackgroundColor
                                                                                         : SkyHorizonColor;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera) {
        DrawOverlay(); // a screen without a 3D view (a loading screen) still shows its UI
        glDepthMask(GL_TRUE);
        return;
    }

    FrameContext& frame = *mFrame;
    frame.Reset();
    frame.View = camera;
    frame.ViewProjection = camera->ViewProjectionMatrix();
    const Transform& ct = camera->GetTransform();
    frame.CameraPosition = ct.Position();
    frame.CameraRotation = ct.Rotation();
    frame.CameraRight = frame.CameraRotation * glm::vec3(1, 0, 0);
    frame.CameraUp = frame.CameraRotation * glm::vec3(0, 1, 0);
    frame.CameraForward = frame.CameraRotation * glm::vec3(0, 0, 1);
    {
        // The view's side planes from the rows of the matrix (pointing inwards).
        const glm::mat4& m = frame.ViewProjection;
        const auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        frame.Planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        for (glm::vec4& p : frame.Planes) p /= glm::length(glm::vec3(p));
    }
    Light* sun = nullptr;
    for (Light* l : mLights)
        if (l->IsActiveAndEnabled()) {
            sun = l;
            break;
        }
    frame.LightDirection = glm::normalize(sun ? sun->Direction() : DefaultLightDirection);
    frame.LightColor = (sun ? sun->Color * sun->Intensity : DefaultLightColor) * SunStrength;

    DrawOpaque(frame);
    // The sky after the opaque things: only the pixels they left uncovered pay for it.
    if (camera->ClearFlags == CameraClearFlags::Sky) DrawSky(*camera);
    frame.Program = 0;
    frame.Vao = 0;
    frame.Cull = -1;

    BuildShadows(frame);
    BuildLabels(frame);
    BuildImages(frame);
    BuildParticles(frame);
    BuildTrails(frame);

    // Everything built on the CPU goes up in one buffer.
    glBindBuffer(GL_ARRAY_BUFFER, g.DynamicVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.Vertices.size() * sizeof(DynamicVertex)),
        frame.Vertices.empty() ? nullptr : frame.Vertices.data(), GL_STREAM_DRAW);

    DrawTransparent(frame);
    if (scaled) EndSceneTarget(picture);
    DrawOverlay();

    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

bool Renderer::BeginSceneTarget(const Letterbox& picture) {
    const float scale = std::clamp(RenderScale, MinRenderScale, 1.0f);
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.Width) * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.Height) * scale)));
    if (width >= picture.Width && height >= picture.Height) return false;
    Gpu& g = *mGpu;
    if (!g.SceneFbo) {
        glGenFramebuffers(1, &g.SceneFbo);
        glGenTextures(1, &g.SceneColor);
        glGenRenderbuffers(1, &g.SceneDepth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, g.SceneFbo);
    if (g.SceneWidth != width || g.SceneHeight != height) {
        glBindTexture(GL_TEXTURE_2D, g.SceneColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, g.SceneDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.SceneColor, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.SceneDepth);
        g.SceneWidth = width;
        g.SceneHeight = height;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("Renderer: no lower-resolution target of " + std::to_string(width) + " x " + std::to_string(height) +
                       "; the scene is drawn at full resolution");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &g.SceneFbo);
            glDeleteTextures(1, &g.SceneColor);
            glDeleteRenderbuffers(1, &g.SceneDepth);
            g.SceneFbo = g.SceneColor = g.SceneDepth = 0;
            g.SceneWidth = g.SceneHeight = 0;
            RenderScale = 1.0f;
            return false;
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    return true;
}

void Renderer::EndSceneTarget(const Letterbox& picture) {
    Gpu& g = *mGpu;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(picture.X, picture.Y, picture.Width, picture.Height);
    if (picture.HasBars()) glEnable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(g.Upscale);
    glUniform1i(g.UpscaleTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.SceneColor);
    glBindVertexArray(g.SkyVao);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++mStats.DrawCalls;
    glEnable(GL_DEPTH_TEST);
}

void Renderer::DrawSky(const Camera& camera) {
    Gpu& g = *mGpu;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL); // drawn at the far plane, behind everything
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(g.Sky);
    const glm::mat3 rotation = glm::mat3_cast(camera.GetTransform().Rotation());
    glUniformMatrix3fv(g.K.CameraRotation, 1, GL_FALSE, glm::value_ptr(rotation));
    const float tanHalf = std::tan(glm::radians(camera.FieldOfView) * 0.5f);
    glUniform2f(g.K.TanHalf, tanHalf * camera.Aspect(), tanHalf);
    glUniform3f(g.K.Top, SkyTopColor.r, SkyTopColor.g, SkyTopColor.b);
    glUniform3f(g.K.Horizon, SkyHorizonColor.r, SkyHorizonColor.g, SkyHorizonColor.b);
    glBindVertexArray(g.SkyVao);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glDepthMask(GL_TRUE);
    ++mStats.DrawCalls;
}

namespace {

// Sets the standard program's per-frame values.
void SetFrameUniforms(const auto& s, const auto& frame, const Renderer& r) {
    glUniformMatrix4fv(s.ViewProjection, 1, GL_FALSE, glm::value_ptr(frame.ViewProjection));
    glUniform3fv(s.LightDirection, 1, glm::value_ptr(frame.LightDirection));
    glUniform3fv(s.LightColor, 1, glm::value_ptr(frame.LightColor));
    glUniform3fv(s.AmbientSky, 1, glm::value_ptr(r.AmbientSkyColor));
    glUniform3fv(s.AmbientGround, 1, glm::value_ptr(r.AmbientGroundColor));
    glUniform3fv(s.CameraPosition, 1, glm::value_ptr(frame.CameraPosition));
    glUniform3f(s.FogColor, r.SkyHorizonColor.r, r.SkyHorizonColor.g, r.SkyHorizonColor.b);
    if (r.Fog)
        glUniform2f(s.FogRange, r.FogStart, r.FogEnd);
    else
        glUniform2f(s.FogRange, 0.0f, 0.0f);
    glUniform1i(s.BaseMap, 0);
}

} // namespace

namespace {

// Where and how one mesh renderer is drawn this frame.
// The renderer's colour and emission: its property block's, else its material's.
void ColorsOf(const MeshRenderer& r, const Material& material, glm::vec4& color, glm::vec3& emission) {
    const MaterialPropertyBlock& block = r.GetPropertyBlock();
    color = block.ColorOr(Material::BaseColor, material.GetBaseColor());
    emission = glm::vec3(block.ColorOr(Material::EmissionColor,
        material.HasColor(Material::EmissionColor) ? material.GetColor(Material::EmissionColor) : glm::vec4(0.0f)));
}

gl::InstanceData InstanceOf(const MeshRenderer& r, const Material& material) {
    gl::InstanceData d;
    d.Model = r.GetTransform().LocalToWorldMatrix();
    const glm::mat3 linear(d.Model);
    d.NormalMatrix = std::abs(glm::determinant(linear)) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
    ColorsOf(r, material, d.Color, d.Emission);
    return d;
}

// A mirrored transform turns the winding round.
bool IsMirrored(const MeshRenderer& r) { return glm::determinant(glm::mat3(r.GetTransform().LocalToWorldMatrix())) < 0.0f; }

} // namespace

void Renderer::DrawOpaque(FrameContext& frame) {
    Gpu& g = *mGpu;
    // Sort the visible renderers: small opaque meshes by look to be merged, the other
    // opaque ones by material, mesh and handedness, transparent ones by depth later.
    for (MeshRenderer* r : mMeshRenderers) {
        const Mesh* mesh = r->GetMesh().get();
        const Material* material = r->GetSharedMaterial().get();
        if (!mesh || !material || mesh->Indices.empty()) continue;
        glm::vec3 min, max;
        r->WorldBounds(min, max);
        const glm::vec3 centre = (min + max) * 0.5f;
        if (!frame.SphereVisible(centre, glm::length(max - centre))) {
            ++mStats.MeshesCulled;
            continue;
        }
        if (material->Blend == MaterialBlend::Transparent) {
            frame.Transparent.push_back({r, 0, frame.DepthOf(centre), frame.Transparent.size()});
        } else if (MeshBatch::Fits(*mesh)) {
            const std::shared_ptr<Texture> map = material->GetTexture(Material::BaseMap);
            frame.Merged.push_back({r, {map ? map.get() : Texture::White().get(), material->Lit, material->DoubleSided}});
        } else {
            frame.Opaque.push_back({r, material->Id(), mesh, IsMirrored(*r)});
        }
    }
    std::sort(frame.Opaque.begin(), frame.Opaque.end(), [](const FrameContext::Solid& a, const FrameContext::Solid& b) {
        if (a.MaterialId != b.MaterialId) return a.MaterialId < b.MaterialId;
        if (a.Shape != b.Shape) return a.Shape < b.Shape;
        return a.Mirrored < b.Mirrored;
    });
    std::sort(frame.Merged.begin(), frame.Merged.end(), [](const FrameContext::Small& a, const FrameContext::Small& b) {
        if (a.Of.Map != b.Of.Map) return a.Of.Map < b.Of.Map;
        if (a.Of.Lit != b.Of.Lit) return a.Of.Lit < b.Of.Lit;
        return a.Of.DoubleSided < b.Of.DoubleSided;
    });

    // Every instanced mesh's values go up in one buffer: the opaque ones in drawing order,
    // then the transparent ones, one each.
    frame.Instances.reserve(frame.Opaque.size() + frame.Transparent.size());
    for (const FrameContext::Solid& s : frame.Opaque)
        frame.Instances.push_back(InstanceOf(*s.Renderer, *s.Renderer->GetSharedMaterial()));
    for (FrameContext::Draw& d : frame.Transparent) {
        d.Range = frame.Instances.size();
        frame.Instances.push_back(InstanceOf(*d.Renderer, *d.Renderer->GetSharedMaterial()));
    }
    glBindBuffer(GL_ARRAY_BUFFER, g.InstanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.Instances.size() * sizeof(gl::InstanceData)),
        frame.Instances.empty() ? nullptr : frame.Instances.data(), GL_STREAM_DRAW);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    for (int textured = 0; textured < 2; ++textured) {
        frame.UseProgram(g.Standard[textured]);
        SetFrameUniforms(g.S[textured], frame, *this);
    }
    for (std::size_t first = 0; first < frame.Opaque.size();) {
        const FrameContext::Solid& head = frame.Opaque[first];
        std::size_t end = first + 1;
        while (end < frame.Opaque.size() && frame.Opaque[end].MaterialId == head.MaterialId &&
               frame.Opaque[end].Shape == head.Shape && frame.Opaque[end].Mirrored == head.Mirrored)
            ++end;
        DrawMeshes(frame, *head.Renderer, first, end - first, head.Mirrored);
        first = end;
    }
    DrawMerged(frame);
    // A software rasteriser can start on the solid scene now, while the labels, shadows
    // and effects are being built.
    glFlush();
}

void Renderer::DrawMerged(FrameContext& frame) {
    if (frame.Merged.empty()) return;
    Gpu& g = *mGpu;
    MeshBatch& batch = g.Batch;
    batch.Clear();
    std::vector<FrameContext::Run>& runs = frame.Runs;
    for (const FrameContext::Small& s : frame.Merged) {
        if (runs.empty() || !(runs.back().Of == s.Of)) runs.push_back({s.Of, batch.Indices().size(), 0});
        const Material& material = *s.Renderer->GetSharedMaterial();
        glm::vec4 color;
        glm::vec3 emission;
        ColorsOf(*s.Renderer, material, color, emission);
        batch.Add(*s.Renderer->GetMesh(), s.Renderer->GetTransform().LocalToWorldMatrix(), color, emission,
            material.BaseMapScaleOffset(), s.Of.DoubleSided ? nullptr : &frame.CameraPosition);
        runs.back().IndexCount = batch.Indices().size() - runs.back().FirstIndex;
    }
    mStats.MeshesDrawn += static_cast<int>(frame.Merged.size());
    if (batch.Empty()) return;

    glBindVertexArray(g.BatchVao);
    frame.Vao = g.BatchVao;
    glBindBuffer(GL_ARRAY_BUFFER, g.BatchVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.Vertices().size() * sizeof(MeshBatch::Vertex)),
        batch.Vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.Indices().size() * sizeof(std::uint32_t)),
        batch.Indices().data(), GL_STREAM_DRAW);
    for (int textured = 0; textured < 2; ++textured) {
        frame.UseProgram(g.Merged[textured]);
        SetFrameUniforms(g.M[textured], frame, *this);
    }
    frame.SetFrontFace(GL_CCW);                           // mirrored pieces were turned round
    const Texture* white = Texture::White().get();
    for (const FrameContext::Run& run : runs) {
        if (run.IndexCount == 0) continue;
        const int textured = run.Of.Map != white ? 1 : 0;
        frame.UseProgram(g.Merged[textured]);
        glUniform1f(g.M[textured].Lit, run.Of.Lit ? 1.0f : 0.0f);
        frame.BindTexture(gl::Prepare(*run.Of.Map));
        frame.SetCull(!run.Of.DoubleSided);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.IndexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(run.FirstIndex * sizeof(std::uint32_t)));
        ++mStats.DrawCalls;
        mStats.Triangles += static_cast<int>(run.IndexCount / 3);
    }
    frame.MaterialId = 0; // the last material's program, texture transform and culling are gone
}

void Renderer::DrawMeshes(FrameContext& frame, MeshRenderer& r, std::size_t firstInstance, std::size_t count, bool mirrored) {
    Gpu& g = *mGpu;
    const Material& material = *r.GetSharedMaterial();
    if (frame.MaterialId != material.Id()) {
        frame.MaterialId = material.Id();
        const std::shared_ptr<Texture> map = material.GetTexture(Material::BaseMap);
        const int textured = map ? 1 : 0;
        frame.UseProgram(g.Standard[textured]);
        const glm::vec4 st = material.BaseMapScaleOffset();
        glUniform4fv(g.S[textured].ScaleOffset, 1, glm::value_ptr(st));
        glUniform1f(g.S[textured].Lit, material.Lit ? 1.0f : 0.0f);
        if (map) frame.BindTexture(gl::Prepare(*map));
        frame.SetCull(!material.DoubleSided);
    }
    frame.SetFrontFace(mirrored ? GL_CW : GL_CCW);

    gl::MeshBuffers& buffers = gl::Prepare(*r.GetMesh());
    frame.Vao = buffers.Vao;
    gl::BindInstances(buffers, g.InstanceVbo, firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, buffers.IndexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    ++mStats.DrawCalls;
    mStats.MeshesDrawn += static_cast<int>(count);
    mStats.Triangles += buffers.IndexCount / 3 * static_cast<int>(count);
}

void Renderer::BuildShadows(FrameContext& frame) {
    const Texture& sprite = ShadowSprite();
    DynamicRange range = frame.Begin(&sprite, DynamicMode::Picture);
    for (MeshRenderer* r : mMeshRenderers) {
        if (!r->CastShadow || !r->GetMesh()) continue;
        glm::vec3 min, max;
        r->WorldBounds(min, max);
        const float ground = r->ShadowGroundHeight.value_or(GroundHeight);
        const glm::vec3 size = max - min;
        const float radius = r->ShadowRadius > 0.0f ? r->ShadowRadius : 0.75f * std::max(size.x, size.z);
        if (radius <= 0.0f) continue;
        // The higher the object floats, the fainter its shadow.
        const float height = std::max(0.0f, min.y - ground);
        const float alpha = r->ShadowOpacity * std::clamp(1.0f - height / (2.0f + 3.0f * radius), 0.0f, 1.0f);
        if (alpha <= 0.004f) continue;
        const glm::vec3 c{(min.x + max.x) * 0.5f, ground + 0.01f, (min.z + max.z) * 0.5f};
        if (!frame.SphereVisible(c, radius * 1.5f)) continue;
        const glm::vec3 dx{radius, 0, 0}, dz{0, 0, radius};
        frame.Quad(c - dx - dz, c + dx - dz, c + dx + dz, c - dx + dz, {0, 0}, {1, 1}, Bytes({0.08f, 0.1f, 0.16f, alpha}));
        ++mStats.Shadows;
    }
    range.Count = static_cast<GLsizei>(frame.Vertices.size()) - range.First;
    frame.Shadows = range;
}

void Renderer::BuildLabels(FrameContext& frame) {
    for (TextLabel* label : mLabels) {
        if (label->Text.empty()) continue;
        Font& font = label->GetFont();
        const TextLayout& layout = label->Layout();
        if (layout.Glyphs.empty()) continue;
        const Transform& t = label->GetTransform();
        const glm::vec3 position = t.Position();
        glm::mat4 model;
        if (label->Billboard) {
            model = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(frame.CameraRotation) *
                    glm::scale(glm::mat4(1.0f), t.LossyScale());
        } else {
            model = t.LocalToWorldMatrix();
        }
        const glm::vec2 centre = (layout.Min + layout.Max) * 0.5f;
        const float reach = glm::length(layout.Size()) * 0.5f * std::max({t.LossyScale().x, t.LossyScale().y, 1e-3f});
        if (!frame.SphereVisible(glm::vec3(model * glm::vec4(centre, 0.0f, 1.0f)), reach)) continue;

        const float outline = std::clamp(label->OutlineWidth * font.DistancePerEm(), 0.0f, 0.45f);
        const auto outlineColor = Bytes(label->OutlineColor);
        DynamicRange range = frame.Begin(font.Atlas().get(), DynamicMode::Text);
        for (const GlyphQuad& q : layout.Glyphs) {
            const auto at = [&](float x, float y) { return glm::vec3(model * glm::vec4(x, y, 0.0f, 1.0f)); };
            frame.Quad(at(q.Min.x, q.Min.y), at(q.Max.x, q.Min.y), at(q.Max.x, q.Max.y), at(q.Min.x, q.Max.y), q.UvMin,
                q.UvMax, Bytes(q.Color), outlineColor, outline);
        }
        frame.EndTransparent(range, frame.DepthOf(position));
        ++mStats.Labels;
    }
}

void Renderer::BuildImages(FrameContext& frame) {
    for (ImageQuad* image : mImages) {
        const Transform& t = image->GetTransform();
        const glm::vec3 position = t.Position();
        glm::mat4 model;
        if (image->Billboard) {
            model = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(frame.CameraRotation) *
                    glm::scale(glm::mat4(1.0f), t.LossyScale());
        } else {
            model = t.LocalToWorldMatrix();
        }
        const glm::vec2 lo = -image->Pivot * image->Size;
        const glm::vec2 hi = lo + image->Size;
        const auto at = [&](float x, float y) { return glm::vec3(model * glm::vec4(x, y, 0.0f, 1.0f)); };
        const glm::vec3 centre = at((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f);
        const float reach = glm::length(image->Size) * 0.5f * std::max({t.LossyScale().x, t.LossyScale().y, 1e-3f});
        if (!frame.SphereVisible(centre, reach)) continue;
        const Texture* texture = image->Image ? image->Image.get() : Texture::White().get();
        DynamicRange range = frame.Begin(texture, DynamicMode::Picture);
        const glm::vec4& uv = image->UvRect;
        frame.Quad(at(lo.x, lo.y), at(hi.x, lo.y), at(hi.x, hi.y), at(lo.x, hi.y), {uv.x, uv.y}, {uv.x + uv.z, uv.y + uv.w},
            Bytes(image->Color));
        frame.EndTransparent(range, frame.DepthOf(centre));
    }
}

void Renderer::BuildParticles(FrameContext& frame) {
    const Texture& sprite = ParticleSprite();
    using Sprite = FrameContext::Sprite;
    std::vector<Sprite>& sprites = frame.Sprites;
    for (ParticleSystem* ps : mScene.GetSystem<EffectsSystem>().ParticleSystems()) {
        if (!ps->Enabled() || ps->Particles().empty()) continue;
        sprites.clear();
        for (const Particle& p : ps->Particles()) {
            const glm::vec3 w = ps->WorldPosition(p);
            sprites.push_back({w, frame.DepthOf(w), p.Size, p.Color, p.Rotation, p.Aspect});
        }
        std::sort(sprites.begin(), sprites.end(), [](const Sprite& a, const Sprite& b) { return a.Depth > b.Depth; });
        DynamicRange range = frame.Begin(ps->SolidQuads ? Texture::White().get() : &sprite, DynamicMode::Picture);
        for (const Sprite& s : sprites) {
            if (s.Depth < frame.View->NearClip) continue;
            // Turned in the view plane and stretched along its own up for strips.
            const float turn = glm::radians(s.Rotation);
            const float c = std::cos(turn);
            const float sn = std::sin(turn);
            const glm::vec3 right = (frame.CameraRight * c + frame.CameraUp * sn) * (0.5f * s.Size);
            const glm::vec3 up = (frame.CameraUp * c - frame.CameraRight * sn) * (0.5f * s.Size * s.Aspect);
            frame.Quad(s.Position - right - up, s.Position + right - up, s.Position + right + up, s.Position - right + up,
                {0, 0}, {1, 1}, Bytes(s.Color));
        }
        mStats.Particles += static_cast<int>(sprites.size());
        frame.EndTransparent(range, frame.DepthOf(ps->GetTransform().Position()));
    }
}

void Renderer::BuildTrails(FrameContext& frame) {
    std::vector<TrailPoint>& points = frame.TrailPoints;
    for (TrailRenderer* trail : mScene.GetSystem<EffectsSystem>().Trails()) {
        if (!trail->Enabled()) continue;
        points = trail->Points();
        // The head follows the object between recorded points.
        const glm::vec3 head = trail->GetTransform().Position();
        if (!points.empty() && points.back().Position != head && trail->Emitting) points.push_back({head, 0.0f});
        if (points.size() < 2) continue;
        const float life = std::max(trail->Time, 1e-4f);
        DynamicRange range = frame.Begin(Texture::White().get(), DynamicMode::Picture);
        glm::vec3 middle(0.0f);
        const std::size_t n = points.size();
        std::vector<glm::vec3>& left = frame.TrailLeft;
        std::vector<glm::vec3>& right = frame.TrailRight;
        std::vector<std::array<std::uint8_t, 4>>& colors = frame.TrailColors;
        left.resize(n);
        right.resize(n);
        colors.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const glm::vec3 p = points[i].Position;
            const glm::vec3 along = points[std::min(i + 1, n - 1)].Position - points[i > 0 ? i - 1 : 0].Position;
            glm::vec3 side = glm::cross(along, p - frame.CameraPosition);
            const float len = glm::length(side);
            side = len > 1e-6f ? side / len : frame.CameraRight;
            const float age = points[i].Age / life;
            const float half = 0.5f * trail->WidthAt(age);
            left[i] = p - side * half;
            right[i] = p + side * half;
            colors[i] = Bytes(trail->ColorAt(age));
            middle += p;
        }
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const float u0 = static_cast<float>(i) / static_cast<float>(n - 1);
            const float u1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
            const DynamicVertex a{left[i], {u0, 0}, colors[i], {}, 0.0f, 0.0f};
            const DynamicVertex b{left[i + 1], {u1, 0}, colors[i + 1], {}, 0.0f, 0.0f};
            const DynamicVertex c{right[i + 1], {u1, 1}, colors[i + 1], {}, 0.0f, 0.0f};
            const DynamicVertex d{right[i], {u0, 1}, colors[i], {}, 0.0f, 0.0f};
            frame.Vertices.insert(frame.Vertices.end(), {a, b, c, a, c, d});
        }
        frame.EndTransparent(range, frame.DepthOf(middle / static_cast<float>(n)));
    }
}

void Renderer::DrawTransparent(FrameContext& frame) {
    Gpu& g = *mGpu;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_DEPTH_TEST);

    const auto drawRange = [&](const DynamicRange& r) {
        const int variant = DynamicVariant(r.Image, r.Mode);
        frame.UseProgram(g.Dynamic[variant]);
        if (frame.Vao != g.DynamicVao) {
            glBindVertexArray(g.DynamicVao);
            frame.Vao = g.DynamicVao;
        }
        frame.SetCull(false);
        frame.SetFrontFace(GL_CCW);
        if (variant != static_cast<int>(DynamicMode::Color)) frame.BindTexture(gl::Prepare(*r.Image));
        glDrawArrays(GL_TRIANGLES, r.First, r.Count);
        ++mStats.DrawCalls;
        frame.MaterialId = 0; // the program, texture and culling of the last material are gone
    };

    // Dynamic programs' per-frame values.
    for (int mode = 0; mode < DynamicModes; ++mode) {
        frame.UseProgram(g.Dynamic[mode]);
        glUniformMatrix4fv(g.D[mode].ViewProjection, 1, GL_FALSE, glm::value_ptr(frame.ViewProjection));
        glUniform1i(g.D[mode].Texture, 0);
    }

    // Shadows lie on the ground: pulled towards the camera a little so they win over it.
    if (frame.Shadows.Count > 0) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
        drawRange(frame.Shadows);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // Far to near; equal depths in the order they were queued.
    std::sort(frame.Transparent.begin(), frame.Transparent.end(), [](const FrameContext::Draw& a, const FrameContext::Draw& b) {
        if (a.Depth != b.Depth) return a.Depth > b.Depth;
        return a.Order < b.Order;
    });
    // The standard programs still hold this frame's values from the opaque pass.
    for (const FrameContext::Draw& d : frame.Transparent) {
        if (!d.Renderer) {
            drawRange(frame.Ranges[d.Range]);
            continue;
        }
        DrawMeshes(frame, *d.Renderer, d.Range, 1, IsMirrored(*d.Renderer));
    }
}

void Renderer::DrawScreenQuad(const std::array<glm::vec2, 4>& c, const std::array<glm::vec2, 4>& uv,
    const glm::vec4& color, const Texture* image) {
    const auto bytes = Bytes(color);
    const DynamicVertex v[4] = {{{c[0], 0.0f}, uv[0], bytes, {}, 0.0f, 0.0f}, {{c[1], 0.0f}, uv[1], bytes, {}, 0.0f, 0.0f},
        {{c[2], 0.0f}, uv[2], bytes, {}, 0.0f, 0.0f}, {{c[3], 0.0f}, uv[3], bytes, {}, 0.0f, 0.0f}};
    const DynamicVertex triangles[6] = {v[0], v[1], v[2], v[0], v[2], v[3]};
    mOverlay->Append(image ? image : Texture::White().get(), DynamicMode::Picture, triangles, 6);
}

void Renderer::DrawScreenRect(const glm::vec2& min, const glm::vec2& max, const glm::vec4& color, const Texture* image,
    const glm::vec2& uvMin, const glm::vec2& uvMax) {
    DrawScreenQuad({min, {max.x, min.y}, max, {min.x, max.y}}, {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}},
        color, image);
}

void Renderer::DrawScreenText(const Font& font, const TextLayout& layout, const glm::vec2& origin, float outlineWidth,
    const glm::vec4& outlineColor) {
    const float outline = std::clamp(outlineWidth * font.DistancePerEm(), 0.0f, 0.45f);
    if (!mOverlay->Open || layout.Glyphs.empty()) return;
    const auto line = Bytes(outlineColor);
    std::vector<DynamicVertex>& v = mOverlay->Scratch;
    v.clear();
    v.reserve(layout.Glyphs.size() * 6);
    for (const GlyphQuad& q : layout.Glyphs) {
        const auto color = Bytes(q.Color);
        const DynamicVertex a{{origin + q.Min, 0.0f}, q.UvMin, color, line, outline, 0.0f};
        const DynamicVertex b{{origin.x + q.Max.x, origin.y + q.Min.y, 0.0f}, {q.UvMax.x, q.UvMin.y}, color, line, outline, 0.0f};
        const DynamicVertex c{{origin + q.Max, 0.0f}, q.UvMax, color, line, outline, 0.0f};
        const DynamicVertex d{{origin.x + q.Min.x, origin.y + q.Max.y, 0.0f}, {q.UvMin.x, q.UvMax.y}, color, line, outline, 0.0f};
        v.insert(v.end(), {a, b, c, a, c, d});
    }
    mOverlay->Append(font.Atlas().get(), DynamicMode::Text, v.data(), v.size());
}

void Renderer::DrawScreenQuads(const Texture& image, ScreenDrawMode mode, const ScreenVertex* corners, std::size_t quadCount) {
    if (!mOverlay->Open || quadCount == 0) return;
    std::vector<DynamicVertex>& v = mOverlay->Scratch;
    v.clear();
    v.reserve(quadCount * 6);
    const auto convert = [](const ScreenVertex& s) {
        return DynamicVertex{{s.Position, 0.0f}, s.Uv, Bytes(s.Color), Bytes(s.OutlineColor), s.Outline, s.Weight};
    };
    for (std::size_t i = 0; i < quadCount; ++i) {
        const ScreenVertex* q = corners + i * 4;
        const DynamicVertex a = convert(q[0]), b = convert(q[1]), c = convert(q[2]), d = convert(q[3]);
        v.insert(v.end(), {a, b, c, a, c, d});
    }
    const DynamicMode dynamic = mode == ScreenDrawMode::Text ? DynamicMode::Text
                                : mode == ScreenDrawMode::Mask ? DynamicMode::Mask
                                                               : DynamicMode::Picture;
    mOverlay->Append(&image, dynamic, v.data(), v.size());
}

void Renderer::DrawOverlay() {
    Overlay& o = *mOverlay;
    o.Vertices.clear();
    o.Ranges.clear();
    o.Open = true;
    OnDrawOverlay.Raise(*this);
    o.Open = false;
    if (o.Ranges.empty()) return;

    Gpu& g = *mGpu;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Pixels from the bottom-left corner to clip space.
    const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(Screen::Width()), 0.0f, static_cast<float>(Screen::Height()));
    for (int mode = 0; mode < DynamicModes; ++mode) {
        glUseProgram(g.Dynamic[mode]);
        glUniformMatrix4fv(g.D[mode].ViewProjection, 1, GL_FALSE, glm::value_ptr(pixels));
        glUniform1i(g.D[mode].Texture, 0);
    }
    GLuint program = 0;
    glBindVertexArray(g.DynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.DynamicVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(o.Vertices.size() * sizeof(DynamicVertex)), o.Vertices.data(),
        GL_STREAM_DRAW);
    for (const DynamicRange& r : o.Ranges) {
        const int variant = DynamicVariant(r.Image, r.Mode);
        if (program != g.Dynamic[variant]) {
            program = g.Dynamic[variant];
            glUseProgram(program);
        }
        if (variant != static_cast<int>(DynamicMode::Color)) glBindTexture(GL_TEXTURE_2D, gl::Prepare(*r.Image));
        glDrawArrays(GL_TRIANGLES, r.First, r.Count);
        ++mStats.DrawCalls;
        ++mStats.OverlayDrawCalls;
    }
    mStats.OverlayQuads = static_cast<int>(o.Vertices.size() / 6);
    glEnable(GL_DEPTH_TEST);
}

Bitmap Renderer::CaptureFrame() {
    Bitmap bitmap;
    if (!gl::ContextReady()) return bitmap;
    Render();
    bitmap.Width = Screen::Width();
    bitmap.Height = Screen::Height();
    const std::size_t rowBytes = static_cast<std::size_t>(bitmap.Width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(bitmap.Height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(Screen::Viewport().X, Screen::Viewport().Y, bitmap.Width, bitmap.Height, GL_RGBA, GL_UNSIGNED_BYTE,
        bottomUp.data());
    // GL counts rows from the bottom; pictures from the top.
    bitmap.Pixels.resize(bottomUp.size());
    for (int y = 0; y < bitmap.Height; ++y)
        std::copy_n(bottomUp.data() + static_cast<std::size_t>(bitmap.Height - 1 - y) * rowBytes, rowBytes,
            bitmap.Pixels.data() + static_cast<std::size_t>(y) * rowBytes);
    for (std::size_t i = 3; i < bitmap.Pixels.size(); i += 4) bitmap.Pixels[i] = 255; // the screen is opaque
    return bitmap;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    if (!gl::ContextReady()) {
        Log::Error("Renderer: no screenshot to " + path + " without a graphics context");
        return false;
    }
    return CaptureFrame().SavePng(path);
}

} // namespace engine
