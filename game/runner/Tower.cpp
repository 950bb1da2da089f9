/*
 * Counts a tower's value down as tickets hit it and sinks the block once nothing is left. Every
 * change of Value ends in ShowValue, which keeps the label in step.
 */
#include "game/runner/Tower.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/runner/CollectableMoney.h"

namespace game {

void Tower::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    if (game::CollectableMoney* money = CollectableMoney.Get()) money->Initialize(gameManager);
    ShowValue();
}

void Tower::SetValue(int value) {
    Value = value;
    ShowValue();
}

void Tower::UpdateValue(int value) {
    // A value of 5 hit by 3 leaves 2; another 3 gives -1, which is stored and shown as 0. mSunk
    // lets the count, the collider change and the sinking happen only once.
    Value -= value;
    if (Value <= 0) {
        Value = 0;
        if (!mSunk) {
            mSunk = true;
            if (game::GameManager* hub = GameManager()) ++hub->Statistics.TowersSunk;
            if (engine::Collider* own = Collider()) own->SetEnabled(false);
            engine::Tweens::LocalMoveY(Transform(), SunkHeight, SinkDuration).SetEase(engine::Ease::Linear);
        }
    }
    ShowValue();
}

void Tower::InteractedWithPlayer() {
    if (game::GameManager* hub = GameManager()) hub->LevelCompleted();
}

void Tower::ShowValue() {
    if (engine::TextLabel* label = ValueText.Get()) label->Text = std::to_string(Value);
}

} // namespace game
