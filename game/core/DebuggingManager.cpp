/*
 * Starts the debug panel and its options at most once, if the remote flag or a forced run allows
 * it, and takes them down in reverse order on destruction.
 */
#include "game/core/DebuggingManager.h"

#include "engine/platform/DebugPanel.h"
#include "game/core/DebugOptions.h"
#include "game/core/GameManager.h"
#include "game/core/RemoteConfigManager.h"

namespace game {

void DebuggingManager::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    // The flag is read here, so the remote manager must already be initialised; without one, only
    // ForcedOn can allow the panel.
    const game::RemoteConfigManager* remote = gameManager.RemoteConfigManager.Get();
    engine::DebugPanel& panel = engine::DebugPanel::Get();
    const bool allowed = (remote && remote->IsTweakerOn()) || panel.ForcedOn();
    if (!allowed || mStartedPanel) return;
    panel.Start();
    DebugOptions::Start(panel);
    mStartedPanel = true;
}

void DebuggingManager::OnDestroy() {
    if (!mStartedPanel) return;
    mStartedPanel = false;
    engine::DebugPanel& panel = engine::DebugPanel::Get();
    DebugOptions::Stop(panel);
    panel.Stop();
}

} // namespace game
