// Frame cost of the renderer: a portrait 540 x 960 offscreen window (SDL offscreen
// driver, Mesa llvmpipe here) drawing a runner-like scene of N luggage pieces with blob
// shadows, a label on every tenth piece and a running particle effect; and the same
// scene headless, where the renderer must cost nothing. Times are per frame, GPU work
// included (glFinish).
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Texture.h"

namespace {

using namespace engine;

// Fills the scene that both benchmarks below run, so their times differ by the drawing and not by
// the content. With 0 pieces the camera, track and confetti remain, which gives the base cost.
void BuildTrack(Scene& scene, int pieces) {
    GameObject& cam = scene.CreateGameObject("Main Camera");
    cam.Tag = Camera::MainCameraTag;
    cam.AddComponent<Camera>();
    cam.GetTransform().SetPosition({0, 7.5f, -8});
    cam.GetTransform().LookAt({0, 0, 6});

    auto floor = Material::Create("Floor");
    floor->SetTexture("_BaseMap", Texture::Checker(64, 2, Color::Hex("#E3EAF2"), Color::Hex("#CBD6E2")));
    floor->SetTextureScale("_BaseMap", {4, 40});
    GameObject& ground = scene.CreateGameObject("Track");
    ground.GetTransform().SetPosition({0, 0, 40});
    ground.AddComponent<MeshRenderer>(Mesh::Plane({4.4f, 100}), floor);

    const char* colours[] = {"#4D9DE0", "#3BB273", "#E1BC29", "#E15554", "#7768AE", "#F28C28"};
    std::shared_ptr<Material> materials[6];
    // The six materials and the one mesh are made once and shared by all pieces; piece 7 takes
    // material 7 % 6 = 1.
    for (int i = 0; i < 6; ++i) materials[i] = Material::Create("Luggage", Color::Hex(colours[i]));
    const auto luggage = Mesh::RoundedBox({0.6f, 0.4f, 0.3f}, 0.06f);
    for (int i = 0; i < pieces; ++i) {
        GameObject& go = scene.CreateGameObject("Luggage");
        // Ten across, rows going away along the track and up the screen.
        go.GetTransform().SetPosition({-2.0f + 0.45f * static_cast<float>(i % 10), 0.2f, 1.0f + 0.5f * static_cast<float>(i / 10)});
        // A fixed pattern instead of random angles, so each run draws the same picture: pieces 0
        // to 3 turn by 0, 37, 74 and 21 degrees (111 % 90).
        go.GetTransform().SetEulerAngles({0, static_cast<float>(i * 37 % 90), 0});
        go.AddComponent<MeshRenderer>(luggage, materials[i % 6]).CastShadow = true;
        // True for the first piece of each row of ten, so 300 pieces carry 30 labels; piece 20
        // reads "3".
        if (i % 10 == 0) {
            GameObject& label = scene.CreateGameObject("Level", &go.GetTransform());
            label.GetTransform().SetLocalPosition({0, 0.5f, 0});
            auto& text = label.AddComponent<TextLabel>(std::to_string(i / 10 + 1), 0.4f);
            text.OutlineWidth = 0.08f;
            text.Billboard = true;
        }
    }
    GameObject& fx = scene.CreateGameObject("Confetti");
    fx.GetTransform().SetPosition({0, 1, 5});
    auto& ps = fx.AddComponent<ParticleSystem>();
    // With a lifetime of one second this levels off at about 100 live particles; the first frames
    // have fewer.
    ps.EmissionRate = 100;
    ps.StartLifetime = 1.0f;
    ps.StartSize = FloatRange(0.1f, 0.3f);
}

void BM_RenderFrame(benchmark::State& state) {
    // The last argument 0 keeps a driver already set in the environment. It has to be set before
    // the window opens, when SDL chooses its driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions options;
    options.VSync = false;
    options.MultisampleCount = static_cast<int>(state.range(1));
    std::unique_ptr<Window> window = Window::Open(options);
    if (!window) {
        state.SkipWithError("no OpenGL ES 3.0 context");
        return;
    }
    // The clock is shared by all benchmarks in the process, so each starts it afresh. The fixed
    // step advances the particles equally per frame however slow the machine is.
    Time::Reset();
    Time::SetFixedStep(true);
    {
        // The inner block destroys the scene while the window is still open.
        Scene scene("Bench");
        BuildTrack(scene, static_cast<int>(state.range(0)));
        Renderer& renderer = scene.GetSystem<Renderer>();
        scene.RunFrames(5); // atlas, uploads
        // Waits for the warm-up frames' queued GPU work, which the first timed frame would
        // otherwise pay for.
        glFinish();
        for (auto _ : state) {
            window->PollEvents();
            scene.RunFrame();
            // GL calls may return before the drawing is done; without this wait the loop would
            // time little more than their submission.
            glFinish();
            window->SwapBuffers();
        }
        const RenderStats& s = renderer.Stats();
        state.counters["draws"] = s.DrawCalls;
        state.counters["drawn"] = s.MeshesDrawn;
        state.counters["culled"] = s.MeshesCulled;
        state.counters["triangles"] = s.Triangles;
        // A rate counter is divided by the elapsed time: 120 frames in 2 seconds give 60.
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
}
// The two runs with 300 pieces differ only in multisampling. Real time is used because llvmpipe
// draws on worker threads, which the main thread's CPU time leaves out.
BENCHMARK(BM_RenderFrame)
    ->ArgNames({"pieces", "msaa"})
    ->Args({0, 0})
    ->Args({100, 0})
    ->Args({300, 0})
    ->Args({600, 0})
    ->Args({1000, 0})
    ->Args({300, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same scene with no window: the null renderer.
void BM_HeadlessFrame(benchmark::State& state) {
    Time::Reset();
    Time::SetFixedStep(true);
    Scene scene("Bench");
    BuildTrack(scene, static_cast<int>(state.range(0)));
    scene.GetSystem<Renderer>();
    scene.RunFrames(5);
    for (auto _ : state) scene.RunFrame();
}
BENCHMARK(BM_HeadlessFrame)->ArgNames({"pieces"})->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
