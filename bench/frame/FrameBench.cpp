// One frame of a busy scene: objects whose component moves them a little every frame,
// and running tweens (endless yoyo pulses, as on gates, labels and lamps).
//   bench_frame                      all cases
//   bench_frame --benchmark_filter=Frame/1000/1000
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

// Drifts sideways and back, like a passenger shuffling in a queue.
struct Drifter : engine::Component {
    float Phase = 0.0f;
    void Update() override {
        Phase += engine::Time::DeltaTime();
        glm::vec3 p = GetTransform().LocalPosition();
        p.x += (Phase - static_cast<float>(static_cast<int>(Phase)) < 0.5f ? 0.01f : -0.01f);
        GetTransform().SetLocalPosition(p);
    }
};

// A scene of `objects` game objects; the first `movers` carry a Drifter and the first
// `tweened` run an endless yoyo scale pulse of slightly different lengths.
struct BusyScene {
    BusyScene(int objects, int movers, int tweened) : Scene("bench") {
        engine::Time::Reset();
        engine::Time::SetFixedStep(true);
        for (int i = 0; i < objects; ++i) {
            engine::GameObject& go = Scene.CreateGameObject("object");
            go.GetTransform().SetLocalPosition(glm::vec3(static_cast<float>(i % 40), 0.0f, static_cast<float>(i / 40)));
            if (i < movers) go.AddComponent<Drifter>().Phase = 0.001f * static_cast<float>(i);
            if (i < tweened)
                engine::Tweens::Scale(go.GetTransform(), 1.2f, 0.15f + 0.0005f * static_cast<float>(i))
                    .SetEase(engine::Ease::InOutCubic)
                    .SetLoops(-1, engine::LoopType::Yoyo);
        }
        Scene.RunFrames(2); // every tween has started, every component has run Start
    }
    ~BusyScene() { engine::Time::Reset(); }
    engine::Scene Scene;
};

void Frame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const int movers = static_cast<int>(state.range(1));
    const int tweened = static_cast<int>(state.range(2));
    BusyScene busy(objects, movers, tweened);
    for (auto _ : state) busy.Scene.RunFrame();
    state.counters["objects"] = objects;
    state.counters["tweens"] = busy.Scene.GetSystem<engine::TweenManager>().ActiveCount();
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Arguments: objects, objects with an updating component, objects with a running tween.
BENCHMARK(Frame)
    ->ArgNames({"objects", "movers", "tweened"})
    ->Args({1000, 1000, 0})
    ->Args({1000, 0, 1000})
    ->Args({1000, 1000, 1000})
    ->Unit(benchmark::kMicrosecond);

// Churn: every frame 100 short tweens are made (a ticket's pop, a label's pulse) and
// as many finish, on top of the busy scene.
void FrameWithTweenChurn(benchmark::State& state) {
    BusyScene busy(1000, 1000, 1000);
    std::vector<engine::Transform*> targets;
    for (const auto& go : busy.Scene.Objects()) targets.push_back(&go->GetTransform());
    std::size_t next = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            engine::Transform& t = *targets[next++ % targets.size()];
            engine::Tweens::MoveY(t, 0.5f, 0.1f).SetLoops(2, engine::LoopType::Yoyo);
        }
        busy.Scene.RunFrame();
    }
    state.counters["tweens"] = busy.Scene.GetSystem<engine::TweenManager>().ActiveCount();
}
BENCHMARK(FrameWithTweenChurn)->Unit(benchmark::kMicrosecond);

// A UI's worth of sequences: 200 looping sequences of three steps each.
void FrameWithSequences(benchmark::State& state) {
    BusyScene busy(1000, 1000, 0);
    int made = 0;
    for (const auto& go : busy.Scene.Objects()) {
        if (made++ == 200) break;
        engine::Transform& t = go->GetTransform();
        engine::SequenceHandle s = engine::Tweens::Sequence();
        s.Append(engine::Tweens::Scale(t, 1.25f, 0.1f))
            .Append(engine::Tweens::Scale(t, 0.75f, 0.2f))
            .Append(engine::Tweens::Scale(t, 1.0f, 0.1f))
            .AppendInterval(0.2f)
            .SetLoops(-1);
    }
    busy.Scene.RunFrames(2);
    for (auto _ : state) busy.Scene.RunFrame();
    state.counters["sequences"] = busy.Scene.GetSystem<engine::TweenManager>().ActiveCount();
}
BENCHMARK(FrameWithSequences)->Unit(benchmark::kMicrosecond);

} // namespace
