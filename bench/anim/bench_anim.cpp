// One frame of animators: 500 animated objects, each posing six child transforms with a
// looping one-second clip that carries one event. The reported time per iteration is the
// time of one scene frame, which here is nothing but the animators' updates.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

constexpr int AnimatorCount = 500;
constexpr int ChildrenPerAnimator = 6;

std::shared_ptr<engine::AnimatorController> MakeController() {
    auto clip = std::make_shared<engine::AnimationClip>("Throw", 1.0f, true);
    for (int i = 0; i < ChildrenPerAnimator; ++i) {
        const std::string path = "Bone" + std::to_string(i);
        clip->AddPositionTrack(path).AddKey(0.0f, {0, 0, 0}).AddKey(0.5f, {0, 1, 0}).AddKey(1.0f, {0, 0, 0});
        clip->AddRotationTrack(path, engine::Interpolation::Smooth)
            .AddEulerKey(0.0f, {0, 0, 0})
            .AddEulerKey(0.5f, {0, 90, 0})
            .AddEulerKey(1.0f, {0, 0, 0});
    }
    clip->AddEvent(0.5f, "Fire");
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddTrigger("Idle").AddTrigger("Run").AddFloat("FireRate", 1.5f);
    c->AddState("Idle", clip);
    c->AddState("Run", clip).SpeedParameter = "FireRate";
    c->AddTransition("Idle", "Run").WhenTrigger("Run");
    c->AddTransition("Run", "Idle").WhenTrigger("Idle");
    return c;
}

struct Crowd {
    engine::Scene Scene{"BenchAnim"};
    std::vector<engine::Animator*> Animators;
    std::vector<engine::Subscription> Bindings;
    long long Fired = 0;

    Crowd() {
        engine::Time::Reset();
        engine::Time::SetFixedStep(true);
        auto controller = MakeController();
        for (int i = 0; i < AnimatorCount; ++i) {
            engine::GameObject& root = Scene.CreateGameObject("Hand" + std::to_string(i));
            for (int b = 0; b < ChildrenPerAnimator; ++b)
                Scene.CreateGameObject("Bone" + std::to_string(b), &root.GetTransform());
            auto& a = root.AddComponent<engine::Animator>();
            a.Controller = controller;
            a.SetTrigger("Run");
            Bindings.push_back(a.BindEvent("Fire", [this] { ++Fired; }));
            Animators.push_back(&a);
        }
        Scene.RunFrames(2); // bind, resolve the bones, take the Run transition
    }
};

void BM_AnimatorFrame(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state) crowd.Scene.RunFrames(1);
    const double frames = static_cast<double>(state.iterations());
    state.counters["animators"] = AnimatorCount;
    state.counters["transforms"] = AnimatorCount * ChildrenPerAnimator;
    state.counters["events/frame"] = static_cast<double>(crowd.Fired) / frames;
}
BENCHMARK(BM_AnimatorFrame)->Unit(benchmark::kMicrosecond);

// The same frame with a parameter written to every animator first, as the game does
// when the fire rate changes.
void BM_AnimatorFrameWithParameterWrites(benchmark::State& state) {
    Crowd crowd;
    float rate = 1.5f;
    for (auto _ : state) {
        rate = rate > 3.0f ? 1.5f : rate + 0.01f;
        for (engine::Animator* a : crowd.Animators) a->SetFloat("FireRate", rate);
        crowd.Scene.RunFrames(1);
    }
}
BENCHMARK(BM_AnimatorFrameWithParameterWrites)->Unit(benchmark::kMicrosecond);

} // namespace
