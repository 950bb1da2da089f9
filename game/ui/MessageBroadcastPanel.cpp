/*
 * Shows a short message by scaling its label up or down for one second and then hides the panel.
 * Pop and Shrink differ only in the scales they hand to Animate, which owns the single running
 * sequence.
 */
#include "game/ui/MessageBroadcastPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIText.h"

namespace game {

void MessageBroadcastPanel::Initialize(game::UIManager& uiManager) {
    UIPanel::Initialize(uiManager);
    mSequence = {};
}

void MessageBroadcastPanel::OutputMessage(const std::string& message, MessageAnimation animation) {
    switch (animation) {
    case MessageAnimation::Shrink: Shrink(message); break;
    case MessageAnimation::Pop: Pop(message); break;
    default: break;
    }
}

void MessageBroadcastPanel::Pop(const std::string& message) { Animate(message, 0.0f, 1.0f); }

void MessageBroadcastPanel::Shrink(const std::string& message) { Animate(message, 1.0f, 0.0f); }

void MessageBroadcastPanel::Animate(const std::string& message, float fromScale, float toScale) {
    // The running message stops where it is; its completion never comes.
    mSequence.Kill(false);
    ShowPanel();
    mSequence = engine::Tweens::Sequence();
    mSequence.SetTarget(*this);
    if (engine::UIText* label = TextMessage.Get()) {
        engine::Transform& transform = label->GetTransform();
        // The start scale is set before the tween is made, as the tween is given only its end
        // value: Pop runs from 0 to 1, Shrink from 1 to 0.
        transform.SetLocalScale(glm::vec3(fromScale));
        label->Text = message;
        mSequence.Append(engine::Tweens::Scale(transform, toScale, 1.0f));
    } else {
        // With no label an empty second takes the animation's place, so the completion below still
        // hides the panel.
        mSequence.AppendInterval(1.0f);
    }
    mSequence.OnComplete([this] { HidePanel(); });
}

} // namespace game
