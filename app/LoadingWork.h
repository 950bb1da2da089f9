#pragma once
#include <cstddef>
#include <functional>
#include <vector>

namespace app {

// Work done on the main thread while the loading screen counts: one step between two
// loading frames, so the screen keeps counting while the game scene is built and drawn
// for the first time behind it. The loading screen lets the game scene replace it once
// its count is over and no step is left.
//
//     LoadingWork work;
//     work.Add([&] { game.Build(options, view); });
//     work.Add([&] { game.Scene->GetSystem<engine::Renderer>().Render(); });
//     while (...) { loading.RunFrame(delta); work.RunStep(); window.SwapBuffers(); }
class LoadingWork {
public:
    void Add(std::function<void()> step);
    // A step done a part at a time: run once a loading frame, as a step of its own each time
    // (after the steps added meanwhile), until it returns true.
    void AddUntilDone(std::function<bool()> step);
    // Runs the next step, if one is left; true when none is left afterwards.
    bool RunStep();
    bool Done() const { return mNext >= mSteps.size(); }
    // Stops: the steps not run yet are dropped (a step found the rest cannot go on).
    void Stop() { mNext = mSteps.size(); }

private:
    std::vector<std::function<void()>> mSteps;
    std::size_t mNext = 0;
};

} // namespace app
