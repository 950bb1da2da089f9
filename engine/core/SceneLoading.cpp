/*
 * Holds a pending reload as a flag and a list of callbacks, which the game fills and the scene
 * runner takes in one go between frames.
 */
#include "engine/core/SceneLoading.h"

#include <utility>
#include <vector>

namespace engine {

namespace {
bool gReloadRequested = false;
std::vector<std::function<void()>> gBetweenScenes;
} // namespace

void SceneLoading::RequestReload(std::function<void()> betweenScenes) {
    gReloadRequested = true;
    if (betweenScenes) gBetweenScenes.push_back(std::move(betweenScenes));
}

bool SceneLoading::ReloadRequested() { return gReloadRequested; }

std::optional<SceneLoading::Request> SceneLoading::TakeReloadRequest() {
    if (!gReloadRequested) return std::nullopt;
    Request request;
    std::vector<std::function<void()>> work;
    // The pending state is emptied before any callback runs, so a callback that requests another
    // reload creates a new request instead of extending this one.
    work.swap(gBetweenScenes);
    gReloadRequested = false;
    if (!work.empty())
        request.BetweenScenes = [work = std::move(work)] {
            for (const std::function<void()>& w : work) w();
        };
    return request;
}

void SceneLoading::Reset() {
    gReloadRequested = false;
    gBetweenScenes.clear();
}

} // namespace engine
