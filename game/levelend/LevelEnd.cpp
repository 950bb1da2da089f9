/*
 * Builds the run-out at the end of a level and guards its completion. Initialize runs the base
 * part and then places one step per cost entry, handing each its floor tint, label, multiplier and
 * stand limits, followed by the finish piece. Afterwards the steps and stands report back here:
 * steps raise the best multiplier, and stands call CompleteLevel, which lets one call through.
 */
#include "game/levelend/LevelEnd.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameManager.h"
#include "game/levelend/LevelEndStep.h"
#include "game/runner/FinishLine.h"

namespace game {

void LevelEnd::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    GenerateLevelEnd();
}

bool LevelEnd::CompleteLevel() {
    if (mCompleted) return false;
    // The flag is set before the manager is told, so a second touch during that call is already
    // refused.
    mCompleted = true;
    if (game::GameManager* hub = GameManager()) hub->LevelCompleted();
    return true;
}

void LevelEnd::GenerateLevelEnd() {
    game::GameManager* hub = GameManager();
    engine::Scene& scene = GetScene();
    const glm::vec3 start = Transform().Position();
    const glm::vec3 forward{0.0f, 0.0f, 1.0f};
    const glm::quat identity{1.0f, 0.0f, 0.0f, 0.0f};
    engine::MaterialPropertyBlock block; // one block, reused for every floor

    for (std::size_t i = 0; i < CostList.size(); ++i) {
        const float fi = static_cast<float>(i);
        engine::GameObject* copy = scene.Instantiate(LevelEndStepPrefab, &Transform());
        game::LevelEndStep* step = copy ? copy->GetComponent<game::LevelEndStep>() : nullptr;
        if (!step) {
            engine::Log::Error("LevelEnd: step template \"" + LevelEndStepPrefab + "\" does not make a level-end step");
            // A copy without a step component is removed and building ends here: earlier steps
            // stay, but no finish piece follows.
            if (copy) scene.DestroyImmediate(*copy);
            return;
        }
        copy->GetTransform().SetPositionAndRotation(start + forward * (StepLenght * fi), identity);
        step->LevelEnd = this;

        // The tint depends on StepCount, not on the length of CostList: with 10 steps, index 3
        // takes the gradient at 0.3.
        const float t = (1.0f / static_cast<float>(StepCount)) * fi;
        block.SetColor("_Color", StepColorGradient.Evaluate(t));
        if (engine::MeshRenderer* ground = step->Ground.Get()) ground->SetPropertyBlock(block);

        // With the default amounts, index 3 gives 1.1 + 0.2 x 3 = 1.7.
        const float m = BaseMultiplier + MultiplierInreaseAmount * fi;
        step->SetText(m);
        step->Number = static_cast<int>(i);
        step->Multiplier = m;
        mSteps.emplace_back(step);
        // This comes before GenerateStands, which initialises the stands through the step's own
        // manager.
        if (hub) step->Initialize(*hub);
        step->GenerateStands(CostList[i]);
    }

    engine::GameObject* finish = scene.Instantiate(LevelEndFinishPrefab, &Transform());
    if (!finish) {
        engine::Log::Error("LevelEnd: finish template \"" + LevelEndFinishPrefab + "\" is not in the scene");
        return;
    }
    // The distance also comes from StepCount: 1.2 x 10 puts the finish 12 units from the start,
    // however many steps were built.
    finish->GetTransform().SetPositionAndRotation(start + forward * (StepLenght * static_cast<float>(StepCount)), identity);
    mFinish = finish;
    // The finish piece ends the run of a character that sank every stand: its finish
    // line, when it has one, is set up here like any finish line of the layout.
    if (hub)
        for (game::FinishLine* line : finish->GetComponentsInChildren<game::FinishLine>()) line->Initialize(*hub);
    if (game::LevelEndStep* piece = finish->GetComponent<game::LevelEndStep>()) mSteps.emplace_back(piece);
}

} // namespace game
