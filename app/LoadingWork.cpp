#include "app/LoadingWork.h"

#include <functional>
#include <utility>

namespace app {

void LoadingWork::Add(std::function<void()> step) { mSteps.push_back(std::move(step)); }

bool LoadingWork::RunStep() {
    if (!Done()) {
        // Taken out first: a step may add steps after it, or stop the work.
        std::function<void()> step = std::move(mSteps[mNext++]);
        step();
    }
    return Done();
}

} // namespace app
