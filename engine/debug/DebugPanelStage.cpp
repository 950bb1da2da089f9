/*
 * Lets posted panel actions run in the input stage and no other.
 */
#include "engine/debug/DebugPanelStage.h"

#include "engine/platform/DebugPanel.h"

namespace engine {

void DebugPanelStage::RunStage(FrameStage stage) {
    if (stage == FrameStage::Input) DebugPanel::Get().RunPosted();
}

} // namespace engine
