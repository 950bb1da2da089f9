// Cost of one navigation frame in the idle airport: a crowd of passengers walking between
// random points of a 60 x 60 m floor with counters and walls on it, with the game's
// settings (0.5 s avoidance horizon, 5000 path iterations per frame). Each iteration is one
// frame (1/60 s): path searches, steering, avoidance, movement and the transforms. Agents
// that arrive get a new destination, so the whole crowd keeps walking.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavigationSystem.h"

namespace {

using namespace engine;

class Airport {
public:
    // `walkingPercent` of the agents keep walking; the others stand where they were put
    // (waiting in queues).
    explicit Airport(int agentCount, NavAvoidanceQuality quality = NavAvoidanceQuality::Good, int walkingPercent = 100)
        : mRandom(7) {
        mNav.Settings.AvoidancePredictionTime = 0.5f;
        mNav.Settings.MaxPathIterationsPerFrame = 5000;
        AddBox({0, -0.1f, 0}, {60, 0.2f, 60}, true);
        for (int row = 0; row < 3; ++row)     // rows of desks
            for (int col = 0; col < 4; ++col)
                AddBox({-21.0f + 14.0f * static_cast<float>(col), 0.5f, -15.0f + 15.0f * static_cast<float>(row)},
                    {6, 1, 2}, false);
        AddBox({0, 1.5f, 22}, {40, 3, 0.4f}, false);  // a wall with gaps at both ends
        AddBox({-22, 1.5f, 8}, {0.4f, 3, 12}, false); // and two short ones
        AddBox({22, 1.5f, -8}, {0.4f, 3, 12}, false);
        mNav.Build();
        mAgents.reserve(agentCount);
        for (int i = 0; i < agentCount; ++i) {
            GameObject& go = mScene.CreateGameObject("Passenger");
            go.GetTransform().SetPosition(RandomPoint());
            NavMeshAgent& agent = go.AddComponent<NavMeshAgent>();
            agent.Radius = 0.3f;
            agent.AvoidanceQuality = quality;
            if (i % 100 >= walkingPercent) continue;
            agent.SetDestination(RandomPoint());
            mAgents.push_back(&agent);
        }
    }

    // One frame, then new destinations for whoever arrived.
    void Frame() {
        mScene.RunFrames(1);
        for (NavMeshAgent* agent : mAgents)
            if (!agent->PathPending() && (!agent->HasPath() || agent->Velocity() == glm::vec3(0.0f)))
                agent->SetDestination(RandomPoint());
    }

    NavigationSystem& Nav() { return mNav; }
    int Walking() const {
        int n = 0;
        for (const NavMeshAgent* agent : mAgents) n += agent->HasPath() ? 1 : 0;
        return n;
    }

private:
    void AddBox(const glm::vec3& center, const glm::vec3& size, bool walkable) {
        GameObject& go = mScene.CreateGameObject("Box");
        go.GetTransform().SetPosition(center);
        auto& source = go.AddComponent<NavMeshSource>();
        source.SetBox({0, 0, 0}, size);
        source.Walkable = walkable;
    }
    glm::vec3 RandomPoint() {
        std::uniform_real_distribution<float> coordinate(-28.0f, 28.0f);
        return {coordinate(mRandom), 0.0f, coordinate(mRandom)};
    }

    Scene mScene;
    NavigationSystem& mNav = mScene.GetSystem<NavigationSystem>();
    std::vector<NavMeshAgent*> mAgents;
    std::mt19937 mRandom;
};

void BM_CrowdFrame(benchmark::State& state) {
    Time::SetFixedStep(true);
    Airport airport(static_cast<int>(state.range(0)), static_cast<NavAvoidanceQuality>(state.range(1)),
        static_cast<int>(state.range(2)));
    for (int i = 0; i < 120; ++i) airport.Frame(); // everyone under way
    long iterations = 0;
    long frames = 0;
    for (auto _ : state) {
        airport.Frame();
        iterations += airport.Nav().PathIterationsLastFrame();
        ++frames;
    }
    state.counters["agents"] = static_cast<double>(airport.Nav().AgentCount());
    state.counters["with_path"] = static_cast<double>(airport.Walking());
    state.counters["path_iters/frame"] = frames ? static_cast<double>(iterations) / static_cast<double>(frames) : 0.0;
    state.counters["polygons"] = airport.Nav().PolygonCount();
}
// Arguments: agents, avoidance quality (0 None, 1 Low, 2 Medium, 3 Good: the default,
// 4 High), percentage of the agents walking (the rest stand).
BENCHMARK(BM_CrowdFrame)
    ->ArgNames({"agents", "quality", "walking"})
    ->Args({300, 3, 100})
    ->Args({1000, 3, 100})
    ->Args({1000, 3, 20})
    ->Args({1000, 4, 100})
    ->Args({1000, 2, 100})
    ->Args({1000, 1, 100})
    ->Args({1000, 0, 100})
    ->Unit(benchmark::kMillisecond);

// Start-up cost of the mesh of the airport floor above.
void BM_BuildMesh(benchmark::State& state) {
    for (auto _ : state) {
        Airport airport(0);
        benchmark::DoNotOptimize(airport.Nav().PolygonCount());
    }
}
BENCHMARK(BM_BuildMesh)->Unit(benchmark::kMillisecond);

// A 60 x 12 m hall with `pillars` small obstacles standing free on the floor, built with
// each partition (0 watershed, 1 monotone): watershed time grows fast with free-standing
// obstacles.
void BM_BuildPillarHall(benchmark::State& state) {
    const int pillars = static_cast<int>(state.range(0));
    Scene scene;
    GameObject& floor = scene.CreateGameObject("Floor");
    floor.AddComponent<NavMeshSource>().SetBox({0, -0.1f, 0}, {60, 0.2f, 12});
    for (int i = 0; i < pillars; ++i) {
        GameObject& pillar = scene.CreateGameObject("Pillar");
        const float x = -27.5f + 2.0f * static_cast<float>(i % 28);
        const float z = -4.0f + 2.0f * static_cast<float>(i / 28);
        pillar.GetTransform().SetPosition({x, 0.5f, z});
        auto& source = pillar.AddComponent<NavMeshSource>();
        source.SetBox({0, 0, 0}, {0.3f, 1, 0.3f});
        source.Walkable = false;
    }
    auto& nav = scene.GetSystem<NavigationSystem>();
    nav.Settings.Partition = static_cast<NavMeshPartition>(state.range(1));
    for (auto _ : state) benchmark::DoNotOptimize(nav.Build());
    state.counters["polygons"] = nav.PolygonCount();
}
BENCHMARK(BM_BuildPillarHall)
    ->ArgNames({"pillars", "partition"})
    ->Args({28, 0})
    ->Args({112, 0})
    ->Args({28, 1})
    ->Args({112, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
