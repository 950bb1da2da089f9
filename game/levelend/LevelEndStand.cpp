/*
 * Runs a stand from its first ticket hit to its end. Each hit raises the counter, redraws the
 * label, stacks luggage for newly reached lines and pulses the pipe; reaching the limit sinks the
 * stand and reports to the parent step. A character's touch instead completes the level. Both
 * endings set mDone, and whichever comes first blocks the other and later hits.
 */
#include "game/levelend/LevelEndStand.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/levelend/LevelEnd.h"
#include "game/levelend/LevelEndStep.h"
#include "game/pool/PoolManager.h"
#include "game/runner/LuggageGroup.h"
#include "game/runner/LuggageHolder.h"
#include "game/runner/RunnerLuggage.h"
#include "game/runner/Ticket.h"

namespace game {

void LevelEndStand::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mPoolManager = gameManager.PoolManager;
    if (game::LuggageGroup* group = LuggageGroup.Get()) group->Initialize(gameManager);
}

void LevelEndStand::SetParent(game::LevelEndStep& step) { Parent = &step; }

void LevelEndStand::SetLimit(int limit) {
    Limit = limit;
    UpdateLimitText();
}

void LevelEndStand::UpdateLimitText() {
    if (engine::TextLabel* label = LimitText.Get())
        label->Text = std::to_string(TicketCounter) + "/" + std::to_string(Limit);
}

int LevelEndStand::LinesFor(int counter, int limit) {
    // Counter 9 of limit 20 gives 9 / 20 x 5 = 2.25, so two lines.
    const float x = std::floor(static_cast<float>(counter) / static_cast<float>(limit) * 5.0f);
    if (std::isnan(x) || x <= 0.0f) return 0; // a limit of 0 with no tickets yet
    // The cap is tested before the cast because a positive counter over a limit of 0 gives
    // infinity, which must not be converted to int.
    return x >= static_cast<float>(MaxLuggageLines) ? MaxLuggageLines : static_cast<int>(x);
}

game::RunnerLuggage* LevelEndStand::CreateLuggageByLevel(int value) {
    game::PoolManager* pool = mPoolManager.Get();
    if (!pool) return nullptr;
    const glm::vec3 at = LuggagePosition ? LuggagePosition->Position() : Transform().Position();
    auto* luggage = pool->SpawnItem<game::RunnerLuggage>(ObjectTypes::RunnerLuggage, at, &pool->GetTransform(), true);
    if (luggage) luggage->Activate(value);
    return luggage;
}

void LevelEndStand::InteractedWithBullet(int value) {
    if (mDone) return;
    TicketCounter += value;
    UpdateLimitText();

    game::LuggageGroup* group = LuggageGroup.Get();
    // Above the group's upper limit hits still count towards sinking, but add no luggage.
    if (group && TicketCounter <= group->UpperLuggageLimit) {
        const int lines = LinesFor(TicketCounter, Limit);
        for (int k = mLastActivatedLine; k < lines; ++k) {
            game::RunnerLuggage* luggage = CreateLuggageByLevel(value);
            game::LuggageHolder* holder = group->LuggageHolder.Get();
            if (luggage && holder) holder->AddLuggage(*luggage);
        }
        // The line counts as reached even when no piece could be made, so later hits do not try it
        // again. The max keeps the number from falling.
        mLastActivatedLine = std::max(mLastActivatedLine, lines);
    }

    engine::Tweens::Kill(Transform(), false);
    if (engine::Transform* pipe = Pipe.Get()) {
        engine::Tweens::Kill(*pipe, false);
        // A killed pulse can leave the pipe partly enlarged; starting again from 1 keeps quick
        // hits from adding up.
        pipe->SetLocalScale(glm::vec3(1.0f));
        engine::Tweens::Scale(*pipe, 1.1f, 0.1f).SetEase(engine::Ease::Linear).SetLoops(2, engine::LoopType::Yoyo);
    }
    // This check stays last: the sink is a tween on the stand's transform, and the Kill above
    // would cancel it if it had already started.
    if (TicketCounter >= Limit) Deactivate();
}

void LevelEndStand::Deactivate() {
    if (mDone) return;
    mDone = true;
    if (engine::Collider* collider = Collider()) collider->SetEnabled(false);
    engine::Tweens::LocalMoveY(Transform(), SinkDepth, SinkDuration).SetEase(engine::Ease::Linear);
    if (game::LevelEndStep* step = Parent.Get()) step->OnPassed();
}

void LevelEndStand::InteractedWithPlayer() {
    if (mDone) return;
    mDone = true;
    if (engine::Collider* collider = Collider()) collider->SetEnabled(false);
    game::LevelEndStep* step = Parent.Get();
    // Going through the level end makes several touched stands complete the level once. The
    // manager is called directly when the stand has no step or level end.
    if (game::LevelEnd* end = step ? step->LevelEnd.Get() : nullptr)
        end->CompleteLevel();
    else if (game::GameManager* hub = GameManager())
        hub->LevelCompleted();
}

void LevelEndStand::BulletInteraction(game::Ticket& ticket) {
    ticket.SwallowInto(Pipe ? Pipe->Position() : Transform().Position());
}

} // namespace game
