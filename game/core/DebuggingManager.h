#pragma once
#include "game/core/CustomBehaviour.h"

namespace game {

// Second in the start-up order, right after the remote values are read: switches the
// tester's debug options panel on when the remote flag "IsTweakerOn" says so (or when a
// developer's run forces it, engine::DebugPanel::SetForcedOn). Otherwise the panel is
// never available in this run. The panel goes again with this manager's scene.
class DebuggingManager : public CustomBehaviour {
public:
    // Stores the hub; starts the panel (with a fresh DebugOptions) when it is allowed.
    void Initialize(game::GameManager& gameManager) override;
    // This manager started the panel.
    bool StartedPanel() const { return mStartedPanel; }

protected:
    void OnDestroy() override;

private:
    bool mStartedPanel = false;
};

} // namespace game
