#pragma once
#include "engine/core/SceneSystem.h"

namespace engine {

// Runs what the debug options panel's view posted while it drew the last frame
// (DebugPanel::RunPosted) at the start of the next frame, where the input of a frame is
// handled: the game sees a tester's change as it sees a tap on a button, never in the
// middle of drawing.
class DebugPanelStage : public SceneSystem {
public:
    explicit DebugPanelStage(Scene& /*scene*/) {}
    void RunStage(FrameStage stage) override;
    int Order() const override { return -100; } // before the UI's pointer events
};

} // namespace engine
