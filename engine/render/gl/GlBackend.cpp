#include "engine/render/gl/GlBackend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Letterbox.h"
#include "engine/render/Camera.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBatch.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/render/gl/Shaders.h"

namespace engine::gl {

namespace {

// The program that draws a range: a picture of the white texture is plain colour.
int DynamicVariant(const Texture* image, DynamicMode mode) {
    if (mode == DynamicMode::Picture && image == Texture::White().get()) return static_cast<int>(DynamicMode::Color);
    return static_cast<int>(mode);
}

// One attribute of an interleaved vertex: its location, components and type, and where it
// lies in the vertex (bytes are normalised to 0..1).
struct VertexAttribute {
    GLuint Location;
    GLint Components;
    GLenum Type;
    std::size_t Offset;
};

// Points the bound vertex array's attributes into the bound buffer, `stride` bytes a vertex.
void SetVertexLayout(GLsizei stride, std::initializer_list<VertexAttribute> attributes) {
    for (const VertexAttribute& a : attributes) {
        glEnableVertexAttribArray(a.Location);
        glVertexAttribPointer(a.Location, a.Components, a.Type, a.Type == GL_UNSIGNED_BYTE ? GL_TRUE : GL_FALSE, stride,
            reinterpret_cast<const void*>(a.Offset));
    }
}

} // namespace

// The GL objects, made for one context generation.
struct GlBackend::Objects {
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

    bool Make();

    ~Objects() {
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

// GL state we know of, to skip repeated binds.
struct GlBackend::State {
    GLuint Program = 0;
    GLuint Vao = 0;
    GLuint BoundTexture = 0;
    std::uint32_t MaterialId = 0;
    int Cull = -1; // -1 unknown, 0 off, 1 on
    GLenum FrontFace = 0;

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

bool GlBackend::Objects::Make() {
    Generation = gl::Generation();
    bool compiled = true;
    for (int textured = 0; textured < 2; ++textured) {
        const char* defines = textured ? gl::BaseMapDefine : "";
        Standard[textured] = gl::CompileProgram("standard", gl::StandardVertexShader,
            gl::LitSource(gl::FragmentHeader, defines, gl::StandardFragmentBody).c_str());
        Merged[textured] = gl::CompileProgram("merged", gl::LitSource(gl::VertexHeader, "", gl::MergedVertexBody).c_str(),
            gl::VariantSource(gl::MergedFragmentShader, defines).c_str());
        compiled = compiled && Standard[textured] && Merged[textured];
    }
    for (int mode = 0; mode < DynamicModes; ++mode) {
        const std::string define = "#define MODE " + std::to_string(mode) + "\n";
        Dynamic[mode] = gl::CompileProgram(
            "dynamic", gl::DynamicVertexShader, gl::VariantSource(gl::DynamicFragmentShader, define.c_str()).c_str());
        compiled = compiled && Dynamic[mode];
    }
    Sky = gl::CompileProgram("sky", gl::SkyVertexShader, gl::SkyFragmentShader);
    Upscale = gl::CompileProgram("upscale", gl::UpscaleVertexShader, gl::UpscaleFragmentShader);
    if (!compiled || !Sky || !Upscale) {
        Broken = true; // the reason is in the error log; draw nothing rather than garbage
        return false;
    }
    const auto standard = [](GLuint program) {
        const auto s = [program](const char* name) { return glGetUniformLocation(program, name); };
        return StandardUniforms{s("uViewProjection"), s("uScaleOffset"), s("uBaseMap"), s("uLit"), s("uLightDirection"),
            s("uLightColor"), s("uAmbientSky"), s("uAmbientGround"), s("uCameraPosition"), s("uFogColor"), s("uFogRange")};
    };
    for (int textured = 0; textured < 2; ++textured) {
        S[textured] = standard(Standard[textured]);
        M[textured] = standard(Merged[textured]);
    }
    for (int mode = 0; mode < DynamicModes; ++mode)
        D[mode] = {glGetUniformLocation(Dynamic[mode], "uViewProjection"), glGetUniformLocation(Dynamic[mode], "uTexture")};
    UpscaleTexture = glGetUniformLocation(Upscale, "uTexture");
    K = {glGetUniformLocation(Sky, "uCameraRotation"), glGetUniformLocation(Sky, "uTanHalf"),
        glGetUniformLocation(Sky, "uTop"), glGetUniformLocation(Sky, "uHorizon")};

    const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &SkyVao);
    glGenBuffers(1, &SkyVbo);
    glBindVertexArray(SkyVao);
    glBindBuffer(GL_ARRAY_BUFFER, SkyVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    SetVertexLayout(2 * sizeof(float), {{0, 2, GL_FLOAT, 0}});

    glGenBuffers(1, &InstanceVbo);

    // Merged small meshes: the standard program's per-instance colour and emission come
    // per vertex; the placement attributes stay off (identity, set before drawing).
    glGenVertexArrays(1, &BatchVao);
    glGenBuffers(1, &BatchVbo);
    glGenBuffers(1, &BatchIbo);
    glBindVertexArray(BatchVao);
    glBindBuffer(GL_ARRAY_BUFFER, BatchVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, BatchIbo);
    using B = MeshBatch::Vertex;
    SetVertexLayout(sizeof(B), {{0, 3, GL_FLOAT, offsetof(B, Position)}, {1, 3, GL_FLOAT, offsetof(B, Normal)},
                                   {2, 2, GL_FLOAT, offsetof(B, Uv)}, {10, 4, GL_UNSIGNED_BYTE, offsetof(B, Color)},
                                   {11, 3, GL_UNSIGNED_BYTE, offsetof(B, Emission)}});

    glGenVertexArrays(1, &DynamicVao);
    glGenBuffers(1, &DynamicVbo);
    glBindVertexArray(DynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, DynamicVbo);
    using D = DynamicVertex;
    SetVertexLayout(sizeof(D), {{0, 3, GL_FLOAT, offsetof(D, Position)}, {1, 2, GL_FLOAT, offsetof(D, Uv)},
                                   {2, 4, GL_UNSIGNED_BYTE, offsetof(D, Color)},
                                   {3, 4, GL_UNSIGNED_BYTE, offsetof(D, OutlineColor)},
                                   {4, 1, GL_FLOAT, offsetof(D, Outline)}, {5, 1, GL_FLOAT, offsetof(D, Weight)}});
    glBindVertexArray(0);
    return true;
}

// The still layer's picture: colour and depth in the formats of where the scene is drawn
// (the window, or the scene's target below a render scale of 1), so that copies between
// the two are straight copies of the pixels.
struct GlBackend::StillTarget {
    std::uint64_t Generation = 0;
    GLuint Fbo = 0, Color = 0, Depth = 0;
    int Width = 0, Height = 0;
    GLenum DepthFormat = 0;
    bool Filled = false;
    bool Refused = false; // this context cannot keep one
    // The window's depth format, asked once per context (WindowDepthFormat).
    GLenum WindowDepth = 0;
    std::uint64_t WindowDepthGeneration = 0;

    ~StillTarget() { Release(); }
    void Release() {
        if (Fbo && gl::Alive(Generation)) {
            glDeleteFramebuffers(1, &Fbo);
            glDeleteRenderbuffers(1, &Color);
            glDeleteRenderbuffers(1, &Depth);
        }
        Fbo = Color = Depth = 0;
        Width = Height = 0;
        Filled = false;
    }

    // Made for the current context at this size and depth format; false when it cannot be.
    bool Ensure(int width, int height, GLenum depthFormat) {
        if (Fbo && Generation == gl::Generation() && Width == width && Height == height && DepthFormat == depthFormat)
            return true;
        if (Generation != gl::Generation()) Fbo = Color = Depth = 0; // they went with their context
        Release();
        Generation = gl::Generation();
        glGenFramebuffers(1, &Fbo);
        glGenRenderbuffers(1, &Color);
        glGenRenderbuffers(1, &Depth);
        glBindRenderbuffer(GL_RENDERBUFFER, Color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, Depth);
        glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, Fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, Color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER,
            depthFormat == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, Depth);
        Width = width;
        Height = height;
        DepthFormat = depthFormat;
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!complete) Release();
        return complete;
    }
};

// The overlay's kept picture: a colour texture of the picture's size, transparent where no
// kept piece is, its colours premultiplied by their cover.
struct GlBackend::OverlayTarget {
    std::uint64_t Generation = 0;
    GLuint Fbo = 0, Color = 0;
    int Width = 0, Height = 0;
    bool Refused = false; // this context cannot keep one
    std::vector<DynamicVertex> Quads; // the cover's, kept with their memory

    ~OverlayTarget() { Release(); }
    void Release() {
        if (Fbo && gl::Alive(Generation)) {
            glDeleteFramebuffers(1, &Fbo);
            glDeleteTextures(1, &Color);
        }
        Fbo = Color = 0;
        Width = Height = 0;
    }
    // Made for the current context at this size; false when it cannot be (the binding of
    // the framebuffer is left to the caller).
    bool Ensure(int width, int height) {
        if (Fbo && Generation == gl::Generation() && Width == width && Height == height) return true;
        if (Generation != gl::Generation()) Fbo = Color = 0; // they went with their context
        Release();
        Generation = gl::Generation();
        glGenFramebuffers(1, &Fbo);
        glGenTextures(1, &Color);
        glBindTexture(GL_TEXTURE_2D, Color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, Fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Color, 0);
        Width = width;
        Height = height;
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!complete) Release();
        return complete;
    }
};

GlBackend::GlBackend()
    : mState(std::make_unique<State>()), mStill(std::make_unique<StillTarget>()), mOverlay(std::make_unique<OverlayTarget>()) {
    // A scene made while another one is on screen (the game's, behind the loading screen)
    // holds the programs from the start, so they outlive the scene that made them.
    mObjects = Shared().lock();
}

GlBackend::~GlBackend() = default;

std::weak_ptr<GlBackend::Objects>& GlBackend::Shared() {
    static std::weak_ptr<Objects> shared;
    return shared;
}

bool GlBackend::Ready() { return gl::ContextReady(); }

bool GlBackend::Prepare() {
    if (mObjects && mObjects->Generation == gl::Generation()) return !mObjects->Broken;
    // One set for the context, shared by the renderers of its scenes (they draw one at a
    // time); it goes with the last of them.
    if (std::shared_ptr<Objects> made = Shared().lock(); made && made->Generation == gl::Generation()) {
        mObjects = std::move(made);
        return !mObjects->Broken;
    }
    mObjects = std::make_shared<Objects>();
    Shared() = mObjects;
    return mObjects->Make();
}

void GlBackend::BeginFrame(const Letterbox& picture, const glm::vec4& barColor) {
    glDisable(GL_SCISSOR_TEST);
    if (picture.HasBars()) {
        glClearColor(barColor.r, barColor.g, barColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(picture.X, picture.Y, picture.Width, picture.Height);
    }
    glViewport(picture.X, picture.Y, picture.Width, picture.Height);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlBackend::EndFrame() {
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
}

void GlBackend::Clear(const glm::vec4& color) {
    glClearColor(color.r, color.g, color.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

glm::ivec2 GlBackend::SceneTargetSize(const Letterbox& picture, float renderScale) {
    const float scale = std::clamp(renderScale, Renderer::MinRenderScale, 1.0f);
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.Width) * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.Height) * scale)));
    return {std::min(width, std::max(picture.Width, 1)), std::min(height, std::max(picture.Height, 1))};
}

bool GlBackend::BeginSceneTarget(const Letterbox& picture, float& renderScale) {
    const glm::ivec2 size = SceneTargetSize(picture, renderScale);
    const int width = size.x, height = size.y;
    if (width >= picture.Width && height >= picture.Height) return false;
    Objects& g = *mObjects;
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
            renderScale = 1.0f;
            return false;
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    return true;
}

void GlBackend::EndSceneTarget(const Letterbox& picture, RenderStats& stats) {
    Objects& g = *mObjects;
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
    ++stats.DrawCalls;
    glEnable(GL_DEPTH_TEST);
}

void GlBackend::BeginScene() { *mState = State{}; }

bool GlBackend::HasStillPicture() const { return mStill->Filled && mStill->Generation == gl::Generation(); }

namespace {

// The depth format of the window's picture, for copies of its depth; 0 when it has none a
// renderbuffer can match.
GLenum WindowDepthFormat() {
    GLint depth = 0, stencil = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depth);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencil);
    if (depth == 24) return stencil == 8 ? GL_DEPTH24_STENCIL8 : stencil == 0 ? GL_DEPTH_COMPONENT24 : 0;
    if (depth == 16 && stencil == 0) return GL_DEPTH_COMPONENT16;
    return 0;
}

} // namespace

bool GlBackend::PrepareStill(const Letterbox& picture, bool targeted) {
    StillTarget& t = *mStill;
    if (t.Refused && t.Generation == gl::Generation()) return false;
    const Objects& g = *mObjects;
    const int width = targeted ? g.SceneWidth : picture.Width;
    const int height = targeted ? g.SceneHeight : picture.Height;
    if (!targeted && t.WindowDepthGeneration != gl::Generation()) {
        t.WindowDepth = WindowDepthFormat();
        t.WindowDepthGeneration = gl::Generation();
    }
    const GLenum depth = targeted ? GL_DEPTH_COMPONENT24 : t.WindowDepth;
    const bool made = depth != 0 && t.Ensure(width, height, depth);
    glBindFramebuffer(GL_FRAMEBUFFER, targeted ? g.SceneFbo : 0);
    if (!made) {
        t.Refused = true;
        t.Generation = gl::Generation();
        Log::Warning("Renderer: no still picture can be kept here; the whole scene is drawn every frame");
    }
    return made;
}

void GlBackend::DrawStill(const RenderFrame& frame, const MeshBuilder& meshes, RenderStats& stats) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    DrawMerged(frame, meshes.StillBatch(), meshes.StillRuns(), stats);
}

void GlBackend::CopyStill(const Letterbox& picture, bool targeted, bool save) {
    StillTarget& t = *mStill;
    const Objects& g = *mObjects;
    const GLuint scene = targeted ? g.SceneFbo : 0;
    // Where the scene is drawn: the picture's rectangle of the window, or all of its target.
    const int x = targeted ? 0 : picture.X, y = targeted ? 0 : picture.Y;
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, save ? scene : t.Fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, save ? t.Fbo : scene);
    if (save)
        glBlitFramebuffer(x, y, x + t.Width, y + t.Height, 0, 0, t.Width, t.Height,
            GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    else
        glBlitFramebuffer(0, 0, t.Width, t.Height, x, y, x + t.Width, y + t.Height,
            GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, scene);
    if (!targeted && picture.HasBars()) glEnable(GL_SCISSOR_TEST);
    if (save) t.Filled = true;
}

void GlBackend::DrawSky(const RenderFrame& frame, RenderStats& stats) {
    Objects& g = *mObjects;
    const Camera& camera = *frame.View;
    const glm::mat3 rotation = glm::mat3_cast(camera.GetTransform().Rotation());
    const float tanHalf = std::tan(glm::radians(camera.FieldOfView) * 0.5f);
    const glm::vec2 spread{tanHalf * camera.Aspect(), tanHalf};
    // Below the horizon the sky is its horizon colour, which the clear has painted already:
    // a view whose four corners all look down (the idle camera's) needs no sky pass. How
    // high a direction points is linear across the picture, so no pixel between the
    // corners looks up either.
    bool looksUp = false;
    for (const float x : {-1.0f, 1.0f})
        for (const float y : {-1.0f, 1.0f}) looksUp = looksUp || (rotation * glm::vec3(glm::vec2(x, y) * spread, 1.0f)).y > 0.0f;
    if (!looksUp) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL); // drawn at the far plane, behind everything
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(g.Sky);
    glUniformMatrix3fv(g.K.CameraRotation, 1, GL_FALSE, glm::value_ptr(rotation));
    glUniform2f(g.K.TanHalf, spread.x, spread.y);
    glUniform3f(g.K.Top, frame.SkyTop.r, frame.SkyTop.g, frame.SkyTop.b);
    glUniform3f(g.K.Horizon, frame.SkyHorizon.r, frame.SkyHorizon.g, frame.SkyHorizon.b);
    glBindVertexArray(g.SkyVao);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glDepthMask(GL_TRUE);
    ++stats.DrawCalls;
}

namespace {

// Sets a mesh program's per-frame values.
void SetFrameUniforms(const auto& s, const RenderFrame& frame) {
    glUniformMatrix4fv(s.ViewProjection, 1, GL_FALSE, glm::value_ptr(frame.ViewProjection));
    glUniform3fv(s.LightDirection, 1, glm::value_ptr(frame.LightDirection));
    glUniform3fv(s.LightColor, 1, glm::value_ptr(frame.LightColor));
    glUniform3fv(s.AmbientSky, 1, glm::value_ptr(frame.AmbientSky));
    glUniform3fv(s.AmbientGround, 1, glm::value_ptr(frame.AmbientGround));
    glUniform3fv(s.CameraPosition, 1, glm::value_ptr(frame.CameraPosition));
    glUniform3f(s.FogColor, frame.SkyHorizon.r, frame.SkyHorizon.g, frame.SkyHorizon.b);
    glUniform2f(s.FogRange, frame.FogRange.x, frame.FogRange.y);
    glUniform1i(s.BaseMap, 0);
}

} // namespace

void GlBackend::DrawOpaque(const RenderFrame& frame, const MeshBuilder& meshes, RenderStats& stats) {
    Objects& g = *mObjects;
    State& state = *mState;
    // Every instanced mesh's values go up in one buffer.
    const std::vector<InstanceData>& instances = meshes.Instances();
    glBindBuffer(GL_ARRAY_BUFFER, g.InstanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
        instances.empty() ? nullptr : instances.data(), GL_STREAM_DRAW);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    for (int textured = 0; textured < 2; ++textured) {
        state.UseProgram(g.Standard[textured]);
        SetFrameUniforms(g.S[textured], frame);
    }
    const std::vector<RenderFrame::Solid>& opaque = frame.Opaque;
    for (std::size_t first = 0; first < opaque.size();) {
        const RenderFrame::Solid& head = opaque[first];
        std::size_t end = first + 1;
        while (end < opaque.size() && opaque[end].MaterialId == head.MaterialId && opaque[end].Shape == head.Shape &&
               opaque[end].Mirrored == head.Mirrored)
            ++end;
        DrawMeshes(*head.Renderer, first, end - first, head.Mirrored, stats);
        first = end;
    }
    DrawMerged(frame, meshes.Batch(), meshes.Runs(), stats);
    // A software rasteriser can start on the solid scene now, while the labels, shadows
    // and effects are being built.
    glFlush();
}

void GlBackend::DrawMerged(const RenderFrame& frame, const MeshBatch& batch, const std::vector<MeshBuilder::Run>& runs,
    RenderStats& stats) {
    if (batch.Empty()) return;
    Objects& g = *mObjects;
    State& state = *mState;
    glBindVertexArray(g.BatchVao);
    state.Vao = g.BatchVao;
    glBindBuffer(GL_ARRAY_BUFFER, g.BatchVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.Vertices().size() * sizeof(MeshBatch::Vertex)),
        batch.Vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.Indices().size() * sizeof(std::uint32_t)),
        batch.Indices().data(), GL_STREAM_DRAW);
    for (int textured = 0; textured < 2; ++textured) {
        state.UseProgram(g.Merged[textured]);
        SetFrameUniforms(g.M[textured], frame);
    }
    state.SetFrontFace(GL_CCW); // mirrored pieces were turned round
    const Texture* white = Texture::White().get();
    for (const MeshBuilder::Run& run : runs) {
        if (run.IndexCount == 0) continue;
        const int textured = run.Of.Map != white ? 1 : 0;
        state.UseProgram(g.Merged[textured]);
        glUniform1f(g.M[textured].Lit, run.Of.Lit ? 1.0f : 0.0f);
        state.BindTexture(gl::Prepare(*run.Of.Map));
        state.SetCull(!run.Of.DoubleSided);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.IndexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(run.FirstIndex * sizeof(std::uint32_t)));
        ++stats.DrawCalls;
        stats.Triangles += static_cast<int>(run.IndexCount / 3);
    }
    state.MaterialId = 0; // the last material's program, texture transform and culling are gone
}

void GlBackend::DrawMeshes(
    const MeshRenderer& r, std::size_t firstInstance, std::size_t count, bool mirrored, RenderStats& stats) {
    Objects& g = *mObjects;
    State& state = *mState;
    const Material& material = *r.GetSharedMaterial();
    if (state.MaterialId != material.Id()) {
        state.MaterialId = material.Id();
        const std::shared_ptr<Texture> map = material.GetTexture(Material::BaseMap);
        const int textured = map ? 1 : 0;
        state.UseProgram(g.Standard[textured]);
        const glm::vec4 st = material.BaseMapScaleOffset();
        glUniform4fv(g.S[textured].ScaleOffset, 1, glm::value_ptr(st));
        glUniform1f(g.S[textured].Lit, material.Lit ? 1.0f : 0.0f);
        if (map) state.BindTexture(gl::Prepare(*map));
        state.SetCull(!material.DoubleSided);
    }
    state.SetFrontFace(mirrored ? GL_CW : GL_CCW);

    gl::MeshBuffers& buffers = gl::Prepare(*r.GetMesh());
    state.Vao = buffers.Vao;
    gl::BindInstances(buffers, g.InstanceVbo, firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, buffers.IndexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    ++stats.DrawCalls;
    stats.MeshesDrawn += static_cast<int>(count);
    stats.Triangles += buffers.IndexCount / 3 * static_cast<int>(count);
}

void GlBackend::DrawTransparent(const RenderFrame& frame, RenderStats& stats) {
    Objects& g = *mObjects;
    State& state = *mState;
    // The sky (or the opaque pass) left another program, vertex array and culling behind.
    state.Program = 0;
    state.Vao = 0;
    state.Cull = -1;

    // Everything built on the CPU goes up in one buffer.
    const std::vector<DynamicVertex>& vertices = frame.World.Vertices();
    glBindBuffer(GL_ARRAY_BUFFER, g.DynamicVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(DynamicVertex)),
        vertices.empty() ? nullptr : vertices.data(), GL_STREAM_DRAW);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_DEPTH_TEST);

    const auto drawRange = [&](const DynamicRange& r) {
        const int variant = DynamicVariant(r.Image, r.Mode);
        state.UseProgram(g.Dynamic[variant]);
        if (state.Vao != g.DynamicVao) {
            glBindVertexArray(g.DynamicVao);
            state.Vao = g.DynamicVao;
        }
        state.SetCull(false);
        state.SetFrontFace(GL_CCW);
        if (variant != static_cast<int>(DynamicMode::Color)) state.BindTexture(gl::Prepare(*r.Image));
        glDrawArrays(GL_TRIANGLES, r.First, r.Count);
        ++stats.DrawCalls;
        state.MaterialId = 0; // the program, texture and culling of the last material are gone
    };

    // Dynamic programs' per-frame values.
    for (int mode = 0; mode < DynamicModes; ++mode) {
        state.UseProgram(g.Dynamic[mode]);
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

    // The standard programs still hold this frame's values from the opaque pass.
    for (const RenderFrame::Draw& d : frame.Transparent) {
        if (!d.Renderer) {
            drawRange(frame.World.Ranges()[d.Range]);
            continue;
        }
        DrawMeshes(*d.Renderer, d.Range, 1, d.Mirrored, stats);
    }
}

namespace {

// Drawing over the whole picture in screen space: no depth, both faces, blended over what
// is there, the colour weighed by `sourceColor` (GL_SRC_ALPHA, or GL_ONE when premultiplied).
void ScreenSpaceState(GLenum sourceColor) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(sourceColor, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

} // namespace

void GlBackend::DrawOverlay(const DynamicGeometry& overlay, int width, int height, RenderStats& stats) {
    if (overlay.Ranges().empty()) return;
    Objects& g = *mObjects;
    ScreenSpaceState(GL_SRC_ALPHA);
    // Pixels from the bottom-left corner to clip space.
    const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height));
    for (int mode = 0; mode < DynamicModes; ++mode) {
        glUseProgram(g.Dynamic[mode]);
        glUniformMatrix4fv(g.D[mode].ViewProjection, 1, GL_FALSE, glm::value_ptr(pixels));
        glUniform1i(g.D[mode].Texture, 0);
    }
    GLuint program = 0;
    const std::vector<DynamicVertex>& vertices = overlay.Vertices();
    glBindVertexArray(g.DynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.DynamicVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(DynamicVertex)), vertices.data(),
        GL_STREAM_DRAW);
    for (const DynamicRange& r : overlay.Ranges()) {
        const int variant = DynamicVariant(r.Image, r.Mode);
        if (program != g.Dynamic[variant]) {
            program = g.Dynamic[variant];
            glUseProgram(program);
        }
        if (variant != static_cast<int>(DynamicMode::Color)) glBindTexture(GL_TEXTURE_2D, gl::Prepare(*r.Image));
        glDrawArrays(GL_TRIANGLES, r.First, r.Count);
        ++stats.DrawCalls;
        ++stats.OverlayDrawCalls;
    }
    stats.OverlayQuads = static_cast<int>(vertices.size() / 6);
    glEnable(GL_DEPTH_TEST);
}

bool GlBackend::DrawKeptOverlay(const DynamicGeometry& kept, bool rebuild, const std::vector<glm::vec4>& cover,
    const Letterbox& picture, int width, int height, RenderStats& stats) {
    OverlayTarget& t = *mOverlay;
    if (t.Refused && t.Generation == gl::Generation()) return false;
    const bool have = t.Fbo && t.Generation == gl::Generation() && t.Width == width && t.Height == height;
    if (!rebuild && !have) return false; // the picture went with its context
    if (rebuild) {
        if (!t.Ensure(width, height)) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            t.Refused = true;
            t.Generation = gl::Generation();
            Log::Warning("Renderer: no overlay picture can be kept here; the whole overlay is drawn every frame");
            return false;
        }
        // The kept pieces into the picture, as they would go over the scene: the overlay's
        // blending gives colours premultiplied by their cover over a transparent start.
        glBindFramebuffer(GL_FRAMEBUFFER, t.Fbo);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, width, height);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        DrawOverlay(kept, width, height, stats);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(picture.X, picture.Y, picture.Width, picture.Height);
        if (picture.HasBars()) glEnable(GL_SCISSOR_TEST);
    }
    // Laid over the picture texel on pixel, in the cover's rectangles (each pixel once).
    std::vector<DynamicVertex>& v = t.Quads;
    v.clear();
    const glm::vec2 texel(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    for (const glm::vec4& r : cover) {
        const auto corner = [&](float x, float y) {
            return DynamicVertex{{x, y, 0.0f}, glm::vec2(x, y) * texel, {255, 255, 255, 255}, {0, 0, 0, 0}, 0.0f, 0.0f};
        };
        const DynamicVertex a = corner(r.x, r.y), b = corner(r.z, r.y), c = corner(r.z, r.w), d = corner(r.x, r.w);
        v.insert(v.end(), {a, b, c, a, c, d});
    }
    if (v.empty()) return true;
    Objects& g = *mObjects;
    ScreenSpaceState(GL_ONE); // its colours are premultiplied already
    const int picture0 = static_cast<int>(DynamicMode::Picture);
    glUseProgram(g.Dynamic[picture0]);
    const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height));
    glUniformMatrix4fv(g.D[picture0].ViewProjection, 1, GL_FALSE, glm::value_ptr(pixels));
    glUniform1i(g.D[picture0].Texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t.Color);
    glBindVertexArray(g.DynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.DynamicVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(DynamicVertex)), v.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
    ++stats.DrawCalls;
    ++stats.OverlayDrawCalls;
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    return true;
}

void GlBackend::ReadPixels(const Letterbox& picture, int width, int height, Bitmap& bitmap) const {
    bitmap.Width = width;
    bitmap.Height = height;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(picture.X, picture.Y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL counts rows from the bottom; pictures from the top.
    bitmap.Pixels.resize(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes, rowBytes,
            bitmap.Pixels.data() + static_cast<std::size_t>(y) * rowBytes);
    for (std::size_t i = 3; i < bitmap.Pixels.size(); i += 4) bitmap.Pixels[i] = 255; // the screen is opaque
}

} // namespace engine::gl
