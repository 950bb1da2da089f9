/*
 * Passes a level-end step's settings down to its stands and labels, and its result up to the level
 * end. GenerateStands makes this step the parent of its stands, which is how a sinking stand
 * reaches OnPassed.
 */
#include "game/levelend/LevelEndStep.h"

#include <cstdio>

#include "engine/core/Transform.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/levelend/LevelEnd.h"
#include "game/levelend/LevelEndStand.h"

namespace game {

std::string LevelEndStep::MultiplierText(float value) {
    char buffer[32];
    // Seven significant digits hide float rounding, and %g drops trailing zeros: 1.7f prints as
    // x1.7, 2.0f as x2.
    std::snprintf(buffer, sizeof buffer, "x%.7g", static_cast<double>(value));
    return buffer;
}

void LevelEndStep::SetText(float value) {
    const std::string text = MultiplierText(value);
    for (const auto& ref : Texts)
        if (engine::TextLabel* label = ref.Get()) label->Text = text;
}

void LevelEndStep::GenerateStands(int value) {
    game::GameManager* hub = GameManager();
    for (const auto& ref : Stands) {
        game::LevelEndStand* stand = ref.Get();
        if (!stand) continue;
        if (hub) stand->Initialize(*hub);
        stand->Limit = value;
        stand->SetParent(*this);
        stand->UpdateLimitText();
    }
}

void LevelEndStep::OnPassed() {
    game::LevelEnd* end = LevelEnd.Get();
    // The comparison is strict, so steps passed out of order never lower the result. The first
    // step's 1.1 equals the starting value and changes nothing.
    if (!end || !(Multiplier > end->Multiplier)) return;
    end->Multiplier = Multiplier;
    end->SetLastPassedStepNumber(Number);
}

void LevelEndStep::OnBulletHit() {
    for (const auto& ref : Texts) {
        engine::TextLabel* label = ref.Get();
        if (!label) continue;
        engine::Transform& t = label->GetTransform();
        // Each pulse starts from normal size: up to 1.2 and back, 0.1 s each way.
        t.SetLocalScale(glm::vec3(1.0f));
        engine::Tweens::Scale(t, 1.2f, 0.1f).SetEase(engine::Ease::Linear).SetLoops(2, engine::LoopType::Yoyo);
    }
}

} // namespace game
