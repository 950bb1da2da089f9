// Cost of one frame of physics in a busy runner scene: hundreds of moving trigger
// colliders (tickets, luggage, passengers moved by their transforms) over a ground box
// with a few dozen dynamic bodies resting or tumbling on it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

// Counts the trigger contacts the crates hear about.
class EnterCounter : public Component {
public:
    int* Count = nullptr;
    void OnTriggerEnter(Collider&) override { ++*Count; }
};

struct BusyScene {
    std::unique_ptr<Scene> World = std::make_unique<Scene>("Bench");
    std::vector<Transform*> Movers;
    std::vector<glm::vec3> Homes;
    int Enters = 0;

    BusyScene(int movers, int bodies, bool kinematicMovers) {
        Time::Reset();
        Time::SetFixedStep(true);
        GameObject& ground = World->CreateGameObject("Ground");
        ground.GetTransform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
        ground.AddComponent<BoxCollider>().SetSize(glm::vec3(60.0f, 1.0f, 60.0f));

        // Dynamic crates on a grid, dropped from a little height so some tumble.
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(bodies))));
        for (int i = 0; i < bodies; ++i) {
            GameObject& crate = World->CreateGameObject("Crate");
            crate.Layer = Layers::RunnerLuggage;
            crate.GetTransform().SetPosition(glm::vec3(
                static_cast<float>(i % side) * 2.0f - side, 0.5f + 0.3f * static_cast<float>(i % 3),
                static_cast<float>(i / side) * 2.0f - side));
            crate.AddComponent<BoxCollider>();
            crate.AddComponent<Rigidbody>();
            crate.AddComponent<EnterCounter>().Count = &Enters;
        }
        // Trigger spheres sweeping small circles low over the ground, through the crates.
        for (int i = 0; i < movers; ++i) {
            GameObject& ticket = World->CreateGameObject("Ticket");
            const glm::vec3 home(static_cast<float>(i % 25) * 2.0f - 25.0f, 0.8f,
                static_cast<float>(i / 25) * 2.0f - 20.0f);
            ticket.GetTransform().SetPosition(home);
            if (kinematicMovers) ticket.AddComponent<Rigidbody>().SetIsKinematic(true);
            auto& sphere = ticket.AddComponent<SphereCollider>();
            sphere.SetRadius(0.4f);
            sphere.SetIsTrigger(true);
            Movers.push_back(&ticket.GetTransform());
            Homes.push_back(home);
        }
        World->RunFrames(30); // let the crates settle
    }

    void MoveAndStep() {
        const float t = static_cast<float>(Time::TimePrecise());
        for (std::size_t i = 0; i < Movers.size(); ++i) {
            const float phase = t * 3.0f + static_cast<float>(i);
            Movers[i]->SetPosition(Homes[i] + glm::vec3(std::cos(phase), 0.0f, std::sin(phase)));
        }
        World->RunFrame();
    }
};

void ReportWorld(benchmark::State& state, BusyScene& s) {
    PhysicsWorld& w = s.World->GetSystem<PhysicsWorld>();
    state.counters["colliders"] = static_cast<double>(w.ColliderCount());
    state.counters["bodies"] = static_cast<double>(w.BodyCount());
    state.counters["contacts"] = static_cast<double>(w.ContactCount());
    state.counters["enters/frame"] =
        benchmark::Counter(static_cast<double>(s.Enters), benchmark::Counter::kAvgIterations);
    state.SetLabel("time per frame (one 1/60 s step)");
}

// The reference case: 500 kinematic trigger bodies moving every frame, 50 dynamic crates.
void BM_FrameKinematicTriggers(benchmark::State& state) {
    BusyScene s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
    s.Enters = 0;
    for (auto _ : state) s.MoveAndStep();
    ReportWorld(state, s);
}
BENCHMARK(BM_FrameKinematicTriggers)->Args({500, 50})->Args({100, 50})->Args({1000, 50})->Unit(benchmark::kMicrosecond);

// The same triggers without rigid bodies (plain colliders moved by their transforms).
void BM_FrameStaticTriggers(benchmark::State& state) {
    BusyScene s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
    s.Enters = 0;
    for (auto _ : state) s.MoveAndStep();
    ReportWorld(state, s);
}
BENCHMARK(BM_FrameStaticTriggers)->Args({500, 50})->Unit(benchmark::kMicrosecond);

// Nothing moves: what a frame costs for a scene at rest (the change-count checks).
void BM_FrameAtRest(benchmark::State& state) {
    BusyScene s(static_cast<int>(state.range(0)), 0, false);
    for (auto _ : state) s.World->RunFrame();
    ReportWorld(state, s);
}
BENCHMARK(BM_FrameAtRest)->Args({500})->Unit(benchmark::kMicrosecond);

// A landing test: a box cast straight down through the busy scene.
void BM_BoxCastDown(benchmark::State& state) {
    BusyScene s(500, 50, true);
    const std::uint32_t mask = Layers::GetMask({"Ground", "RunnerLuggage"});
    float sum = 0.0f;
    for (auto _ : state) {
        const auto hit = Physics::BoxCast(*s.World, glm::vec3(0.0f, 6.0f, 0.0f), glm::vec3(0.25f),
            glm::vec3(0.0f, -1.0f, 0.0f), glm::quat(1, 0, 0, 0), 200.0f, mask, QueryTriggers::Ignore);
        sum += hit ? hit->Distance : 0.0f;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_BoxCastDown)->Unit(benchmark::kMicrosecond);

} // namespace
