// Spawn/despawn throughput of the object pool against plain create/destroy of the same
// template. Each iteration hands out a batch of copies and takes them all back, in a
// scene that also holds a number of unrelated objects (the airport, a level).
//   bench_pool --benchmark_counters_tabular=true
// Compare items_per_second of BM_PoolSpawnDespawn with BM_CreateDestroy for equal
// arguments: the ratio is the pool's gain.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Scene.h"
#include "game/core/GameManager.h"
#include "game/pool/PoolManager.h"
#include "game/pool/PoolObject.h"

namespace {

// A pooled kind about the size of a piece of luggage: a root with its component and two
// child parts.
class Piece : public game::PoolObject {};

engine::GameObject& BuildPiece(engine::Scene& scene) {
    auto& root = scene.CreateGameObject("Piece");
    root.AddComponent<Piece>();
    scene.CreateGameObject("Body", &root.GetTransform());
    scene.CreateGameObject("Handle", &root.GetTransform());
    return root;
}

struct BenchScene {
    explicit BenchScene(int background) {
        scene.RegisterTemplate("Piece", BuildPiece);
        for (int i = 0; i < background; ++i) scene.CreateGameObject("Scenery").AddComponent<Piece>();
        auto& hub = scene.CreateGameObject("GameManager").AddComponent<game::GameManager>();
        pool = &scene.CreateGameObject("PoolManager").AddComponent<game::PoolManager>();
        pool->PoolPrefabs = {{"Piece", game::ObjectTypes::Passenger}};
        hub.PoolManager = pool;
        hub.Startup();
    }
    engine::Scene scene{"bench"};
    game::PoolManager* pool = nullptr;
};

void BM_PoolSpawnDespawn(benchmark::State& state) {
    const auto batch = static_cast<std::size_t>(state.range(0));
    BenchScene bench(static_cast<int>(state.range(1)));
    std::vector<Piece*> live(batch);
    for (auto _ : state) {
        for (std::size_t i = 0; i < batch; ++i)
            live[i] = bench.pool->SpawnItem<Piece>(game::ObjectTypes::Passenger, {1.0f, 0.0f, 2.0f}, nullptr, true);
        for (Piece* piece : live) bench.pool->DeSpawnItem(piece);
        benchmark::DoNotOptimize(live.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * batch));
    state.counters["objects"] = static_cast<double>(bench.scene.Objects().size());
}

void BM_CreateDestroy(benchmark::State& state) {
    const auto batch = static_cast<std::size_t>(state.range(0));
    BenchScene bench(static_cast<int>(state.range(1)));
    std::vector<engine::GameObject*> live(batch);
    for (auto _ : state) {
        for (std::size_t i = 0; i < batch; ++i) {
            live[i] = bench.scene.Instantiate("Piece");
            live[i]->GetTransform().SetPosition({1.0f, 0.0f, 2.0f});
        }
        for (engine::GameObject* object : live) bench.scene.DestroyImmediate(*object);
        benchmark::DoNotOptimize(live.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * batch));
    state.counters["objects"] = static_cast<double>(bench.scene.Objects().size());
}

// Create now, destroy at the end of the frame: how the game would do it without a pool.
void BM_CreateDestroyDeferred(benchmark::State& state) {
    const auto batch = static_cast<std::size_t>(state.range(0));
    BenchScene bench(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        for (std::size_t i = 0; i < batch; ++i) {
            engine::GameObject* object = bench.scene.Instantiate("Piece");
            object->GetTransform().SetPosition({1.0f, 0.0f, 2.0f});
            bench.scene.Destroy(*object);
        }
        bench.scene.RunFrame();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * batch));
}

// Frames alone, to subtract from the deferred variant.
void BM_EmptyFrame(benchmark::State& state) {
    BenchScene bench(static_cast<int>(state.range(1)));
    for (auto _ : state) bench.scene.RunFrame();
}

void Args(benchmark::internal::Benchmark* b) {
    for (int background : {0, 1000})
        for (int batch : {16, 128}) b->Args({batch, background});
}

BENCHMARK(BM_PoolSpawnDespawn)->Apply(Args);
BENCHMARK(BM_CreateDestroy)->Apply(Args);
BENCHMARK(BM_CreateDestroyDeferred)->Apply(Args);
BENCHMARK(BM_EmptyFrame)->Apply(Args);

} // namespace
