#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/SequenceHandle.h"
#include "game/core/Enums.h"
#include "game/ui/UIPanel.h"

namespace engine {
class UIText;
}

namespace game {

// A one-line message in the middle of the screen that pops in (grows from nothing in
// 1 s) or shrinks away (from full size to nothing in 1 s); the panel hides when the
// animation ends. A new message cuts the running one short, and the cut one then never
// hides the panel.
class MessageBroadcastPanel : public UIPanel {
public:
    engine::Ref<engine::UIText> TextMessage;

    using UIPanel::Initialize;
    void Initialize(game::UIManager& uiManager) override;

    // Shrink -> Shrink(message), Pop -> Pop(message); any other value shows nothing.
    void OutputMessage(const std::string& message, MessageAnimation animation);
    void Pop(const std::string& message);
    void Shrink(const std::string& message);

    // The animation of the message shown last is running.
    bool IsAnimating() const { return mSequence.IsActive(); }

private:
    void Animate(const std::string& message, float fromScale, float toScale);

    engine::SequenceHandle mSequence;
};

} // namespace game
