#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/effects/Gradient.h"
#include "game/core/CustomBehaviour.h"

namespace game {

class LevelEndStep;

// The stepped run-out at the end of a level. It builds one numbered step per entry of
// CostList along world +z, StepLenght apart, tinted along StepColorGradient and labelled
// with its multiplier (1.1, then MultiplierInreaseAmount more per step), then the finish
// piece StepLenght x StepCount from the start. Tickets sink the stands of the steps; the
// best multiplier of a passed step is the level's reward multiplier.
class LevelEnd : public CustomBehaviour {
public:
    static constexpr float BaseMultiplier = 1.1f;

    float StepLenght = 1.2f;
    int StepCount = 10;
    float MultiplierInreaseAmount = 0.2f;
    engine::Gradient StepColorGradient;
    std::string LevelEndStepPrefab;   // template of a numbered step
    std::string LevelEndFinishPrefab; // template of the closing piece
    std::vector<int> CostList;        // ticket limit of the stands of step i
    float Multiplier = BaseMultiplier; // best multiplier reached; never decreases

    int LastPassedStepNumber() const { return mLastPassedStepNumber; }
    void SetLastPassedStepNumber(int number) { mLastPassedStepNumber = number; }

    // Base initialisation, then GenerateLevelEnd.
    void Initialize(game::GameManager& gameManager) override;
    void GenerateLevelEnd();

    // A stand was touched: raises the level's completion the first time only, so that a
    // character touching two stands in one step completes the level once. False after.
    bool CompleteLevel();
    bool IsCompleted() const { return mCompleted; }

    // Hooks with no effect.
    void OnActivated() {}
    void OnReset() {}
    void OnLevelEndFinished() {}

    // The built steps in build order, then the finish piece (when its template has a step).
    const std::vector<engine::Ref<game::LevelEndStep>>& Steps() const { return mSteps; }
    engine::GameObject* FinishPiece() const { return mFinish.Get(); }

private:
    int mLastPassedStepNumber = 0;
    bool mCompleted = false;
    std::vector<engine::Ref<game::LevelEndStep>> mSteps;
    engine::Ref<engine::GameObject> mFinish;
};

} // namespace game
