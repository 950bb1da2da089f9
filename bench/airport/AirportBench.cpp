// One frame of the idle airport with N passengers walking (100, 300, 1000), built from the
// shipped airport data the way the game builds it: the crowd step, the passengers'
// per-frame animation update, the units' routines, the trigger checks of every passenger
// against the waiting zones and boarding points, tweens. Next to it, in the same run, a
// bare DetourCrowd holding the same agents on a mesh built from the same floor, stepped
// with the same time: the ratio of the two is the overhead of the game and the engine.
//
// Walkers go to random points of the floor and get a new one when they arrive, so the
// whole crowd keeps walking; they cross the waiting zones (and are listed there) but the
// units are locked, so nobody is taken out of the crowd. The frame is the fixed 1/60 s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include "content/AirportBuilder.h"
#include "content/AirportData.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/MemorySettings.h"
#include "engine/platform/Services.h"
#include "game/airport/Area.h"
#include "game/airport/AreaManager.h"
#include "game/airport/Unit.h"
#include "game/airport/Passenger.h"
#include "game/airport/PassengerSpawnerManager.h"
#include "game/core/GameManager.h"
#include "game/pool/PoolManager.h"
#include "game/save/IncrementalManager.h"
#include "game/save/JsonConverter.h"
#include "game/save/PlayerManager.h"
#include "game/save/RewardManager.h"

namespace {

const content::AirportData& Airport() {
    static const content::AirportDataResult data = content::LoadAirportData(content::AirportDataPath());
    return data.Data;
}

// The airport part of the game scene with the managers it talks to.
class IdleAirport {
public:
    explicit IdleAirport(int walkers) : mRandom(5) {
        engine::Time::Reset();
        engine::Time::SetFixedStep(true);
        engine::Services::InstallSettings(&mSettings);
        engine::AppSettings::NavAvoidancePredictionTime = 0.5f;
        engine::AppSettings::NavMaxPathIterationsPerFrame = 5000;
        auto& hub = mScene.CreateGameObject("GameManager").AddComponent<game::GameManager>();
        hub.JsonConverter = &Add<game::JsonConverter>(hub, "JsonConverter");
        auto& pool = Add<game::PoolManager>(hub, "PoolManager");
        pool.PoolPrefabs = {{"Passenger", game::ObjectTypes::Passenger}, {"RewardSign", game::ObjectTypes::RewardSign},
            {"Luggage", game::ObjectTypes::Luggage}};
        hub.PoolManager = &pool;
        hub.PlayerManager = &Add<game::PlayerManager>(hub, "PlayerManager");
        hub.IncrementalManager = &Add<game::IncrementalManager>(hub, "IncrementalManager");
        hub.RewardManager = &Add<game::RewardManager>(hub, "RewardManager");
        hub.AreaManager = &Add<game::AreaManager>(hub, "AreaManager");
        hub.PassengerSpawnerManager = &Add<game::PassengerSpawnerManager>(hub, "PassengerSpawnerManager");
        content::BuildAirport(mScene, Airport(), *hub.AreaManager, *hub.PassengerSpawnerManager);
        hub.RewardManager->FinalPassengerCount = 0;
        hub.Startup();
        // The units keep checking their zones every frame but take no one, so that every
        // walker keeps walking for the whole run.
        for (const auto& area : hub.AreaManager->AirportArea.AreaList)
            for (const auto& unit : area->UnitList) unit->SetUnitState(game::UnitState::Locked, true);

        mWalkers.reserve(static_cast<std::size_t>(walkers));
        for (int i = 0; i < walkers; ++i) {
            auto* p = pool.SpawnItem<game::Passenger>(game::ObjectTypes::Passenger, RandomPoint(), &pool.GetTransform(), true);
            p->Spawned(false);
            p->NavMeshAgent->SetEnabled(true);
            p->NavMeshAgent->SetDestination(RandomPoint());
            mWalkers.push_back(p->NavMeshAgent.Get());
        }
        mScene.RunFrames(2); // everyone placed and searching
    }
    ~IdleAirport() { engine::Services::InstallSettings(nullptr); }

    void Frame() {
        mScene.RunFrame();
        for (engine::NavMeshAgent* agent : mWalkers)
            if (agent->Enabled() && !agent->PathPending() && agent->RemainingDistance() < 0.5f)
                agent->SetDestination(RandomPoint());
    }

    engine::Scene& Scene() { return mScene; }
    const std::vector<engine::NavMeshAgent*>& Walkers() const { return mWalkers; }

    glm::vec3 RandomPoint() {
        const content::BoxData& floor = Airport().Floor;
        std::uniform_real_distribution<float> x(floor.Center.x - floor.Size.x * 0.45f, floor.Center.x + floor.Size.x * 0.45f);
        // Short of the boarding points: a walker that reached one would board and leave.
        std::uniform_real_distribution<float> z(floor.Center.z - floor.Size.z * 0.45f, BoardingDepth() - 3.0f);
        return {x(mRandom), 0.0f, z(mRandom)};
    }

private:
    static float BoardingDepth() {
        float nearest = 1e9f;
        for (const content::UnitLayoutData& gate : Airport().Areas.back().Units)
            if (gate.Plane) nearest = std::min(nearest, gate.Plane->BoardingPoint.z);
        return nearest;
    }

    template <class T>
    T& Add(game::GameManager& hub, const char* name) {
        return mScene.CreateGameObject(name, &hub.GetTransform()).AddComponent<T>();
    }

    engine::MemorySettings mSettings;
    engine::Scene mScene{"scnGame"};
    std::vector<engine::NavMeshAgent*> mWalkers;
    std::mt19937 mRandom;
};

// The same agents in a crowd of Detour's own, on a mesh of the same floor and obstacles.
class BareCrowd {
public:
    explicit BareCrowd(IdleAirport& airport) : mAirport(airport), mMesh(nullptr, nullptr) {
        engine::NavMeshGeometry geometry;
        for (engine::NavMeshSource* source : airport.Scene().FindObjectsOfType<engine::NavMeshSource>())
            source->CollectInto(geometry);
        engine::NavigationSettings settings = airport.Scene().GetSystem<engine::NavigationSystem>().Settings;
        std::string error;
        mMesh = engine::NavMeshBuilder::Build(geometry, settings, error);
        mCrowd = dtAllocCrowd();
        mCrowd->init(settings.MaxAgents, settings.MaxAgentRadius, mMesh.get());
        dtObstacleAvoidanceParams avoidance = *mCrowd->getObstacleAvoidanceParams(2);
        avoidance.horizTime = 0.5f; // the game's prediction time
        mCrowd->setObstacleAvoidanceParams(2, &avoidance);
        const dtNavMeshQuery* query = mCrowd->getNavMeshQuery();
        const dtQueryFilter* filter = mCrowd->getFilter(0);
        const float extents[3] = {2.0f, 4.0f, 2.0f};
        for (engine::NavMeshAgent* agent : airport.Walkers()) {
            dtCrowdAgentParams p{};
            p.radius = agent->Radius;
            p.height = settings.AgentHeight;
            p.maxAcceleration = agent->Acceleration;
            p.maxSpeed = agent->Speed;
            p.collisionQueryRange = std::max(agent->Radius * 8.0f, 1.0f);
            p.pathOptimizationRange = agent->Radius * 30.0f;
            p.separationWeight = 2.0f;
            p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                            DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
            p.obstacleAvoidanceType = 2;
            const glm::vec3 at = agent->GetTransform().Position();
            const int index = mCrowd->addAgent(&at.x, &p);
            if (index < 0) continue;
            mAgents.push_back(index);
            NewTarget(index);
        }
        (void)query;
        (void)filter;
        (void)extents;
    }
    ~BareCrowd() { dtFreeCrowd(mCrowd); }

    // One crowd step, then new targets for whoever arrived (as the game side does).
    void Update() {
        mCrowd->update(engine::Time::FixedDeltaTime, nullptr);
        for (int index : mAgents) {
            const dtCrowdAgent* ag = mCrowd->getAgent(index);
            if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && dtVdist2D(ag->npos, ag->targetPos) < 0.5f) NewTarget(index);
        }
    }

private:
    void NewTarget(int index) {
        const float extents[3] = {2.0f, 4.0f, 2.0f};
        const glm::vec3 to = mAirport.RandomPoint();
        dtPolyRef ref = 0;
        float nearest[3];
        mCrowd->getNavMeshQuery()->findNearestPoly(&to.x, extents, mCrowd->getFilter(0), &ref, nearest);
        if (ref) mCrowd->requestMoveTarget(index, ref, nearest);
    }

    IdleAirport& mAirport;
    engine::NavMeshBuilder::MeshPtr mMesh;
    dtCrowd* mCrowd = nullptr;
    std::vector<int> mAgents;
};

void BM_IdleAirportFrame(benchmark::State& state) {
    IdleAirport airport(static_cast<int>(state.range(0)));
    for (auto _ : state) airport.Frame();
    state.counters["agents"] = static_cast<double>(airport.Scene().GetSystem<engine::NavigationSystem>().AgentCount());
}
BENCHMARK(BM_IdleAirportFrame)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_BareCrowdUpdate(benchmark::State& state) {
    IdleAirport airport(static_cast<int>(state.range(0)));
    BareCrowd crowd(airport);
    for (auto _ : state) crowd.Update();
}
BENCHMARK(BM_BareCrowdUpdate)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
