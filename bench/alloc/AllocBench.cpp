// Heap allocations per warm frame. The program's operator new and delete count every
// allocation (the engine's recycler of Bullet's memory takes its new blocks through them),
// and Detour is handed the same counting allocator; a warm frame
// is one after the scene has run long enough to have made its buffers (600 frames).
//   BM_RunnerFrameAllocations    the runner's first level in play, headless (2 s to warm
//                                up: the level is short)
//   BM_AirportFrameAllocations/N the idle airport in play, headless, with N extra
//                                passengers on its route (0: the game's own trickle)
//   BM_AirportDrawnAllocations   the idle airport drawn offscreen (540 x 960), the draw
//                                included; skipped where no OpenGL ES context can be made
//   BM_RunnerDrawnAllocations    the runner's first level the same way
// Drawn ones also report letters_made: letters FreeType rendered in the timed frames.
// Counters: allocs/frame (mean), max_in_a_frame, frames_with_allocs (of the timed ones), and
// recycled_kb: the memory the small-block recycler has cut into blocks by the end (from the
// reserve the game scene sets aside, and past it from the heap), so a crowd's growth shows.
// SKYPORT_ALLOC_TRACE=N prints the call stacks of the first N allocations made in timed
// frames to standard error (for finding them; build with frame pointers for good stacks).
#include <benchmark/benchmark.h>

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <DetourAlloc.h>

#include "bench/common/HeadlessGame.h"
#include "engine/core/BlockRecycler.h"
#include "bench/common/OffscreenGame.h"
#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "game/airport/PassengerSpawnerManager.h"
#include "game/core/GameManager.h"

namespace {

std::atomic<long long> gAllocations{0};
std::atomic<bool> gTracing{false};
std::atomic<int> gTraceLeft{0};

void Counted() {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (!gTracing.load(std::memory_order_relaxed) || gTraceLeft.load() <= 0) return;
    gTracing = false; // the trace itself must not recurse
    --gTraceLeft;
    void* frames[24];
    const int depth = backtrace(frames, 24);
    static const char line[] = "--- allocation in a warm frame:\n";
    [[maybe_unused]] const auto written = write(2, line, sizeof line - 1);
    backtrace_symbols_fd(frames, depth, 2);
    gTracing = true;
}

void* Allocate(std::size_t size, std::size_t alignment = 0) {
    Counted();
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (std::max<std::size_t>(size, 1) + alignment - 1) / alignment * alignment)
                  : std::malloc(std::max<std::size_t>(size, 1));
    return p;
}

void* DetourAlloc(std::size_t size, dtAllocHint) { return Allocate(size); }
void DetourFree(void* p) { std::free(p); }

// Detour allocates through these from the start of the program.
[[maybe_unused]] const bool gLibrariesCounted = [] {
    dtAllocSetCustom(DetourAlloc, DetourFree);
    return true;
}();

// Counts the allocations of each timed frame.
class FrameCounter {
public:
    explicit FrameCounter(benchmark::State& state) : mState(state) {
        if (const char* trace = std::getenv("SKYPORT_ALLOC_TRACE")) gTraceLeft = std::atoi(trace);
    }
    template <class Frame>
    void Run(Frame&& frame) {
        for (auto _ : mState) {
            const long long before = gAllocations.load();
            gTracing = true;
            frame();
            gTracing = false;
            const long long made = gAllocations.load() - before;
            mTotal += made;
            mMax = std::max(mMax, made);
            mFramesWith += made > 0 ? 1 : 0;
        }
        const double n = static_cast<double>(std::max<benchmark::IterationCount>(mState.iterations(), 1));
        mState.counters["allocs/frame"] = static_cast<double>(mTotal) / n;
        mState.counters["max_in_a_frame"] = static_cast<double>(mMax);
        mState.counters["frames_with_allocs"] = static_cast<double>(mFramesWith);
        mState.counters["recycled_kb"] = static_cast<double>(engine::BlockRecycler::Shared().RunBytes()) / 1024.0;
    }

private:
    benchmark::State& mState;
    long long mTotal = 0;
    long long mMax = 0;
    long long mFramesWith = 0;
};

constexpr int kWarmFrames = 600;

void BM_RunnerFrameAllocations(benchmark::State& state) {
    bench::HeadlessGame game(game::GameMode::Runner);
    if (!game.built.Ok) {
        state.SkipWithError(game.built.Error.c_str());
        return;
    }
    game.built.GameManager->StartGame();
    // The first level runs for about 12 s before its end: 2 s to warm up, 6 s counted.
    game.scene.RunFrames(120);
    FrameCounter(state).Run([&] {
        engine::Input::BeginFrame();
        game.scene.RunFrame();
    });
}
BENCHMARK(BM_RunnerFrameAllocations)->Iterations(360)->Unit(benchmark::kMicrosecond);

void BM_AirportFrameAllocations(benchmark::State& state) {
    bench::HeadlessGame game(game::GameMode::Idle);
    if (!game.built.Ok) {
        state.SkipWithError(game.built.Error.c_str());
        return;
    }
    game.built.GameManager->StartGame();
    game.built.GameManager->PassengerSpawnerManager->AddExtraPassengers(static_cast<int>(state.range(0)));
    game.scene.RunFrames(kWarmFrames);
    FrameCounter(state).Run([&] {
        engine::Input::BeginFrame();
        game.scene.RunFrame();
    });
}
BENCHMARK(BM_AirportFrameAllocations)->ArgName("passengers")->Arg(0)->Arg(300)->Iterations(600)->Unit(benchmark::kMicrosecond);

// Letters FreeType has rendered for the UI so far.
std::uint64_t LettersMade() { return engine::Font::Default().SizedRenderCount() + engine::Font::Icons().SizedRenderCount(); }

// A drawn game in `mode`, started and run `warmFrames` frames, then its timed frames as
// the main loop runs them. FreeType's own memory is not counted (it is C's): the letters it
// rendered in them show how often it was asked.
void DrawnAllocations(benchmark::State& state, game::GameMode mode, int warmFrames) {
    bench::OffscreenGame game(mode);
    if (!game.Ok()) {
        state.SkipWithError(game.Error().c_str());
        return;
    }
    game.built.GameManager->StartGame();
    game.Frames(warmFrames);
    const std::uint64_t lettersBefore = LettersMade();
    FrameCounter(state).Run([&] {
        game.window->PollEvents();
        game.scene->RunFrame();
        game.window->SwapBuffers();
    });
    state.counters["letters_made"] = static_cast<double>(LettersMade() - lettersBefore);
}

void BM_AirportDrawnAllocations(benchmark::State& state) { DrawnAllocations(state, game::GameMode::Idle, kWarmFrames); }
BENCHMARK(BM_AirportDrawnAllocations)->Iterations(300)->Unit(benchmark::kMicrosecond);

// As the headless runner: 2 s to warm up, 6 s counted.
void BM_RunnerDrawnAllocations(benchmark::State& state) { DrawnAllocations(state, game::GameMode::Runner, 120); }
BENCHMARK(BM_RunnerDrawnAllocations)->Iterations(360)->Unit(benchmark::kMicrosecond);

} // namespace

// GCC pairs operator delete with operator new: these pair with malloc on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* p = Allocate(size, static_cast<std::size_t>(alignment))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    if (void* p = Allocate(size, static_cast<std::size_t>(alignment))) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
