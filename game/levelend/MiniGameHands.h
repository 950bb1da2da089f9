#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/core/CustomBehaviour.h"
#include "game/core/Enums.h"

namespace engine {
class Animator;
} // namespace engine

namespace game {

class VibrationsManager;

class PlayerManager;
class IncrementalManager;
class PoolManager;

class Milestone;
class RunnerLuggage;

// The character's hands in the milestone mini game. They hold a stack of luggage (as
// many as the milestone's throw count when they were activated) and, once shooting,
// repeat one cycle per interval: the throw animation starts, 0.2 s later the stack flies
// off to the target spots (one piece per frame, in order), 0.1 s after that a new stack
// appears in the hands.
//   Inactive -> Activate -> Holding -> StartShoot -> Shooting -> Deactivate -> Inactive
// The interval is the tier's throw rate, 2 % shorter for every LuggageRate upgrade level
// above 1; both hand animators play at 1 / interval.
class MiniGameHands : public CustomBehaviour {
public:
    void Initialize(game::GameManager& gameManager) override;
    static constexpr float ThrowDelay = 0.2f;       // throw animation start -> stack leaves
    static constexpr float NewStackDelay = 0.1f;    // stack leaves -> new stack appears
    static constexpr float StackSpacing = 0.15f;    // height between held pieces
    static constexpr float MinShootInterval = ThrowDelay + NewStackDelay;

    engine::Ref<engine::Animator> LHAnimator;
    engine::Ref<engine::Animator> RHAnimator;
    engine::Ref<engine::Transform> LuggageSpawnPos;
    std::vector<engine::Ref<game::RunnerLuggage>> RunnerLuggages; // held, in creation order
    int Level = 0;           // pieces per stack
    bool isShooting = false;
    glm::vec3 AimOffset{0.0f};

    void Activate(game::Milestone& milestone);
    void Deactivate();
    void StartShoot();
    void StopShoot();
    void CreateLuggages();
    void SortLuggages();
    void DestroyLuggagges();
    void Idle();
    void Throw();
    void CalculateAimOffset();
    void MoveAimOffset();

    // The cycle length for a base rate and a LuggageRate level.
    static float ShootInterval(float throwRate, int luggageRateLevel);

    float ShootIntervalSeconds() const { return mShootInterval; }
    float RemainingTime() const { return mRemainingTime; }
    game::Milestone* CurrentMilestone() const { return mCurrentMilestone.Get(); }

protected:
    void Update() override;

private:
    engine::Routine ShootRoutine();
    engine::Routine Shoot();
    // Level of a runner upgrade; 1 when the scene has no such upgrade.
    int UpgradeLevel(IncrementalTypes type) const;

    engine::Ref<game::Milestone> mCurrentMilestone;
    float mRemainingTime = 0.0f;
    engine::RoutineHandle mRoutine;
    float mShootInterval = 1.0f;
    engine::Ref<game::PlayerManager> mPlayerManager;
    engine::Ref<game::IncrementalManager> mIncrementalManager;
    engine::Ref<game::PoolManager> mPoolManager;
    engine::Ref<game::VibrationsManager> mVibrationsManager;
};

} // namespace game
