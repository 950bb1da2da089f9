#include "app/LoadingWork.h"

#include <functional>
#include <utility>

namespace app {

void LoadingWork::Add(std::function<void()> step) { mSteps.push_back(std::move(step)); }

void LoadingWork::AddUntilDone(std::function<bool()> step) {
    // RunStep holds this step's own copy while it runs, so the part may move on into the next.
    Add([this, step = std::move(step)]() mutable {
        if (!step()) AddUntilDone(std::move(step));
    });
}

bool LoadingWork::RunStep() {
    if (!Done()) {
        // Taken out first: a step may add steps after it, or stop the work.
        std::function<void()> step = std::move(mSteps[mNext++]);
        step();
    }
    return Done();
}

} // namespace app
