// CPU cost of merging small meshes for one draw (what the renderer does each frame for
// crowds of small pieces): N passenger-sized pieces of about 50 vertices, each placed by
// its own matrix, with and without dropping the triangles turned away from the viewer.
#include <benchmark/benchmark.h>

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBatch.h"

namespace {

void BM_MeshBatchMerge(benchmark::State& state) {
    const auto pieces = static_cast<int>(state.range(0));
    const bool cull = state.range(1) != 0;
    const auto mesh = engine::Mesh::Sphere(0.2f, 8, 5);
    std::vector<glm::mat4> placements;
    for (int i = 0; i < pieces; ++i)
        placements.push_back(glm::translate(glm::mat4(1.0f), glm::vec3(i % 30, 0.0f, i / 30)));
    const glm::vec3 viewer(15.0f, 17.0f, -11.0f);
    engine::MeshBatch batch;
    for (auto _ : state) {
        batch.Clear();
        for (const glm::mat4& m : placements)
            batch.Add(*mesh, m, glm::vec4(0.9f, 0.6f, 0.4f, 1.0f), glm::vec3(0.0f), glm::vec4(1, 1, 0, 0), cull ? &viewer : nullptr);
        benchmark::DoNotOptimize(batch.Indices().data());
    }
    state.counters["vertices"] = static_cast<double>(batch.Vertices().size());
    state.counters["triangles"] = static_cast<double>(batch.Indices().size() / 3);
}
BENCHMARK(BM_MeshBatchMerge)->ArgNames({"pieces", "cull"})->Args({1800, 0})->Args({1800, 1})->Unit(benchmark::kMicrosecond);

} // namespace
