// The idle airport's frame next to a bare DetourCrowd update, each pair measured in the
// same run, frame after frame (one iteration runs one of each), on scenes built as the
// game builds them (content::BuildGameScene), so the game's rules hold (passengers ignore
// one another in physics, buttons ignore everything).
//
//   BM_CrowdRatio/N     N extra passengers sent along the airport's route by the game's
//                       spawner (as `skyport --passengers N`), 10 s into their walk: most of
//                       them queue for the x-ray lanes, some are served and walk on. Next
//                       to it a bare DetourCrowd of N agents that all keep walking to random
//                       points of the same navigation mesh, with the agent parameters of
//                       the game (its "Good" avoidance).
//   BM_WalkingRatio/N   N passengers that all keep walking to random points (the units are
//                       locked, so nobody queues): the game's overhead on a busy crowd.
//   BM_SpawnPassenger/N one more passenger brought in by the spawner with N in the
//                       airport ("spawn_ms"); it goes back to the pool untimed by the
//                       benchmark clock ("despawn_ms" is measured on its own).
// Counters: game_ms and bare_ms are the mean milliseconds per frame of each side,
// ratio = game_ms / bare_ms, in_crowd the agents of the game's crowd. The frame is the
// fixed 1/60 s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include "bench/common/HeadlessGame.h"
#include "content/AirportData.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavigationSystem.h"
#include "game/airport/Area.h"
#include "game/airport/AreaManager.h"
#include "game/airport/Passenger.h"
#include "game/airport/PassengerSpawnerManager.h"
#include "game/airport/Unit.h"
#include "game/core/GameManager.h"
#include "game/pool/PoolManager.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

const content::AirportData& Airport() {
    static const content::AirportDataResult data = content::LoadAirportData(content::AirportDataPath());
    return data.Data;
}

// Random points of the airport floor short of the boarding points (a walker that reached
// one would board and leave).
class FloorPoints {
public:
    explicit FloorPoints(unsigned seed) : mRandom(seed) {}
    glm::vec3 Next() {
        const content::BoxData& floor = Airport().Floor;
        float boarding = 1e9f;
        for (const content::UnitLayoutData& gate : Airport().Areas.back().Units)
            if (gate.Plane) boarding = std::min(boarding, gate.Plane->BoardingPoint.z);
        std::uniform_real_distribution<float> x(floor.Center.x - floor.Size.x * 0.45f, floor.Center.x + floor.Size.x * 0.45f);
        std::uniform_real_distribution<float> z(floor.Center.z - floor.Size.z * 0.45f, boarding - 3.0f);
        return {x(mRandom), 0.0f, z(mRandom)};
    }

private:
    std::mt19937 mRandom;
};

// The game scene in idle mode with `passengers` extra passengers on the airport's route,
// run until all of them came in and `warmFrames` more.
struct RouteAirport : bench::HeadlessGame {
    RouteAirport(int passengers, int warmFrames) : HeadlessGame(game::GameMode::Idle) {
        if (!built.Ok) return;
        game::PassengerSpawnerManager& spawner = *built.GameManager->PassengerSpawnerManager;
        spawner.AddExtraPassengers(passengers);
        for (int i = 0; i < 100000 && spawner.ExtraPassengersToCome() > 0; ++i) scene.RunFrame();
        scene.RunFrames(warmFrames);
    }
};

// The game scene in idle mode with every unit locked and `walkers` passengers that keep
// walking to random points of the floor.
struct WalkingAirport : bench::HeadlessGame {
    explicit WalkingAirport(int walkers) : HeadlessGame(game::GameMode::Idle), points(5) {
        if (!built.Ok) return;
        for (const auto& area : built.GameManager->AreaManager->AirportArea.AreaList)
            for (const auto& unit : area->UnitList) unit->SetUnitState(game::UnitState::Locked, true);
        game::PoolManager& pool = *built.GameManager->PoolManager;
        for (int i = 0; i < walkers; ++i) {
            auto* p = pool.SpawnItem<game::Passenger>(game::ObjectTypes::Passenger, points.Next(), &pool.GetTransform(), true);
            p->Spawned(false);
            p->NavMeshAgent->SetEnabled(true);
            p->NavMeshAgent->SetDestination(points.Next());
            agents.push_back(p->NavMeshAgent.Get());
        }
        scene.RunFrames(2); // everyone placed and searching
    }
    void Frame() {
        scene.RunFrame();
        for (engine::NavMeshAgent* agent : agents)
            if (agent->Enabled() && !agent->PathPending() && agent->RemainingDistance() < 0.5f)
                agent->SetDestination(points.Next());
    }
    FloorPoints points;
    std::vector<engine::NavMeshAgent*> agents;
};

// `count` agents of Detour's own crowd on a mesh of the scene's floor and obstacles, with
// the game's agent parameters, each walking to random points of the floor.
class BareCrowd {
public:
    BareCrowd(engine::Scene& scene, int count) : mMesh(nullptr, nullptr), mPoints(9) {
        engine::NavMeshGeometry geometry;
        for (engine::NavMeshSource* source : scene.FindObjectsOfType<engine::NavMeshSource>())
            if (source->Enabled()) source->CollectInto(geometry);
        const engine::NavigationSettings settings = scene.GetSystem<engine::NavigationSystem>().Settings;
        std::string error;
        mMesh = engine::NavMeshBuilder::Build(geometry, settings, error);
        mCrowd = dtAllocCrowd();
        mCrowd->init(settings.MaxAgents, settings.MaxAgentRadius, mMesh.get());
        // The game's "Good" avoidance (engine::NavigationSystem) with its 0.5 s horizon.
        dtObstacleAvoidanceParams avoidance{};
        avoidance.velBias = 0.5f;
        avoidance.weightDesVel = 2.0f;
        avoidance.weightCurVel = 0.75f;
        avoidance.weightSide = 0.75f;
        avoidance.weightToi = 2.5f;
        avoidance.horizTime = 0.5f;
        avoidance.gridSize = 33;
        avoidance.adaptiveDivs = 7;
        avoidance.adaptiveRings = 2;
        avoidance.adaptiveDepth = 3;
        mCrowd->setObstacleAvoidanceParams(2, &avoidance);
        const float radius = Airport().RadiusWithLuggage;
        for (int i = 0; i < count; ++i) {
            dtCrowdAgentParams p{};
            p.radius = radius;
            p.height = settings.AgentHeight;
            p.maxAcceleration = 8.0f;
            p.maxSpeed = Airport().AgentSpeed;
            p.collisionQueryRange = std::max(radius * 8.0f, 1.0f);
            p.pathOptimizationRange = radius * 30.0f;
            p.separationWeight = 2.0f;
            p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                            DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
            p.obstacleAvoidanceType = 2;
            float at[3];
            if (!Nearest(mPoints.Next(), at)) continue;
            const int index = mCrowd->addAgent(at, &p);
            if (index < 0) continue;
            mAgents.push_back(index);
            NewTarget(index);
        }
        for (int i = 0; i < 120; ++i) Update(); // everyone under way
    }
    ~BareCrowd() { dtFreeCrowd(mCrowd); }
    BareCrowd(const BareCrowd&) = delete;
    BareCrowd& operator=(const BareCrowd&) = delete;

    // One crowd step, then new targets for whoever arrived (as the game side does).
    void Update() {
        mCrowd->update(engine::Time::FixedDeltaTime, nullptr);
        for (int index : mAgents) {
            const dtCrowdAgent* ag = mCrowd->getAgent(index);
            if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && dtVdist2D(ag->npos, ag->targetPos) < 0.5f) NewTarget(index);
        }
    }
    int Count() const { return static_cast<int>(mAgents.size()); }

private:
    bool Nearest(const glm::vec3& point, float* out, dtPolyRef* ref = nullptr) {
        const float extents[3] = {2.0f, 4.0f, 2.0f};
        dtPolyRef found = 0;
        mCrowd->getNavMeshQuery()->findNearestPoly(&point.x, extents, mCrowd->getFilter(0), &found, out);
        if (ref) *ref = found;
        return found != 0;
    }
    void NewTarget(int index) {
        float nearest[3];
        dtPolyRef ref = 0;
        if (Nearest(mPoints.Next(), nearest, &ref)) mCrowd->requestMoveTarget(index, ref, nearest);
    }

    engine::NavMeshBuilder::MeshPtr mMesh;
    dtCrowd* mCrowd = nullptr;
    FloorPoints mPoints;
    std::vector<int> mAgents;
};

// Runs `frame` and the bare crowd's update alternately; the benchmark's time is the game's.
template <class Frame>
void RatioLoop(benchmark::State& state, engine::Scene& scene, Frame&& frame, BareCrowd& crowd) {
    double gameMs = 0.0, bareMs = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        frame();
        const double game = MsSince(start);
        const Clock::time_point bareStart = Clock::now();
        crowd.Update();
        bareMs += MsSince(bareStart);
        gameMs += game;
        state.SetIterationTime(game / 1000.0);
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["game_ms"] = gameMs / n;
    state.counters["bare_ms"] = bareMs / n;
    state.counters["ratio"] = bareMs > 0.0 ? gameMs / bareMs : 0.0;
    state.counters["in_crowd"] = scene.GetSystem<engine::NavigationSystem>().AgentCount();
    state.counters["bare_agents"] = crowd.Count();
}

void BM_CrowdRatio(benchmark::State& state) {
    const int passengers = static_cast<int>(state.range(0));
    RouteAirport airport(passengers, 600);
    if (!airport.built.Ok) {
        state.SkipWithError(airport.built.Error.c_str());
        return;
    }
    BareCrowd crowd(airport.scene, passengers);
    RatioLoop(state, airport.scene, [&] { airport.scene.RunFrame(); }, crowd);
}
BENCHMARK(BM_CrowdRatio)->ArgName("passengers")->Arg(300)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WalkingRatio(benchmark::State& state) {
    const int walkers = static_cast<int>(state.range(0));
    WalkingAirport airport(walkers);
    if (!airport.built.Ok) {
        state.SkipWithError(airport.built.Error.c_str());
        return;
    }
    BareCrowd crowd(airport.scene, walkers);
    RatioLoop(state, airport.scene, [&] { airport.Frame(); }, crowd);
}
BENCHMARK(BM_WalkingRatio)->ArgName("passengers")->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SpawnPassenger(benchmark::State& state) {
    RouteAirport airport(static_cast<int>(state.range(0)), 300);
    if (!airport.built.Ok) {
        state.SkipWithError(airport.built.Error.c_str());
        return;
    }
    game::GameManager& hub = *airport.built.GameManager;
    game::PassengerSpawnerManager& spawner = *hub.PassengerSpawnerManager;
    double despawnMs = 0.0;
    int frame = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        game::Passenger* passenger = spawner.SpawnExtraPassenger();
        state.SetIterationTime(MsSince(start) / 1000.0);
        if (!passenger) {
            state.SkipWithError("the spawner brought no passenger");
            break;
        }
        const Clock::time_point back = Clock::now();
        hub.PoolManager->DeSpawnItem(engine::Ref<game::PoolObject>(passenger));
        despawnMs += MsSince(back);
        // The scene goes on now and then, so that the pool and the crowd settle as in play.
        if (++frame % 64 == 0) airport.scene.RunFrame();
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["despawn_ms"] = despawnMs / n;
    state.counters["in_crowd"] = airport.scene.GetSystem<engine::NavigationSystem>().AgentCount();
}
BENCHMARK(BM_SpawnPassenger)->ArgName("passengers")->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
