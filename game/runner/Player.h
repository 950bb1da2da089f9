#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/CustomBehaviour.h"
#include "game/core/Enums.h"
#include "game/runner/PlayerStateMachine.h"

namespace engine {
class Animator;
class Collider;
} // namespace engine

namespace game {

class PlayerManager;
class PoolManager;
class CameraManager;
class IncrementalManager;

class RightHand;
class Ticket;
class MiniGameHands;
class Milestone;
class PlayerSwipeController;

// The runner character of a level layout. It runs forward along world +z, throws
// tickets ahead with its right hand and reacts to what it runs into. It holds the three
// throwing values and their formulas:
//   FireRate    = 1.5 + 0.1 * GateFireRate, clamped to 0..8 (throws per second of the
//                 hand's one-second throwing cycle)
//   FireRange   = 7 + 0.2 * GateRange, clamped to 0..15 (units beyond TicketSpawnPos)
//   TicketPower = level of the TicketPower upgrade
// GateFireRate and GateRange are the sums of the gates taken in this level; a new
// layout brings a new character, so they start at zero every level.
class Player : public CustomBehaviour {
public:
    static constexpr float MinFireRate = 0.0f;
    static constexpr float MaxFireRate = 8.0f;
    static constexpr float MinFireRange = 0.0f;
    static constexpr float MaxFireRange = 15.0f;
    static constexpr float LevelEndSpeed = 3.5f;
    static constexpr float AfterMilestoneSpeed = 3.0f;
    static constexpr float MiniGameSpeed = 0.5f;
    static constexpr float GlideSeconds = 0.5f;

    std::unique_ptr<game::PlayerStateMachine> PlayerStateMachine; // made in initialisation
    float Speed = 5.0f;                               // units per second, forward
    engine::Ref<engine::Transform> CameraTransform;   // what the runner camera follows
    engine::Ref<game::RightHand> RightHand;           // the throwing hand
    engine::Ref<engine::Transform> TicketSpawnPos;    // tickets fly FireRange beyond its z
    engine::Ref<engine::GameObject> NormalHands;      // the running hands, hidden in the mini game
    engine::Ref<game::MiniGameHands> MiniGameHands;
    float FireRate = 0.0f;
    float FireRange = 0.0f;
    int TicketPower = 0;
    float GateRange = 0.0f;
    float GateFireRate = 0.0f;
    std::vector<engine::Ref<game::Ticket>> LeftHandTickets; // models that show the level, never thrown
    bool isMiniGame = false;
    bool HandsPlacedToMiniGame = false;
    engine::Ref<game::Milestone> ActiveMilestone;
    engine::Ref<game::PlayerSwipeController> PlayerSwipeController;

    // Base initialisation, subscription to the upgrade purchases, then the set-up.
    void Initialize(game::GameManager& gameManager) override;
    // State machine (Idle), hands, left-hand tickets, then the three formulas.
    void InitializeCustomOptions();

    // Only in runner mode: Run, then the fire rate.
    void StartGame();
    void Idle();
    void Win();
    void Die();
    void Fail();

    // One frame forward at Speed (scaled time).
    void MoveForward();

    void IncreaseInLevelFireRate(float value);
    void IncreaseInLevelRange(float value);
    // FireRate, written to the hand's "FireRate" parameter (its throwing speed).
    void UpdateFireRate();
    void UpdateRange();
    // TicketPower from the upgrade, shown on the left-hand tickets at once.
    void UpdatePower();

    // The level-end line: faster, still throwing.
    void SetPlayerToLevelEnd();
    // A milestone trigger, in runner mode only. Entering (not yet in the mini game): the
    // character stops, stops throwing and glides to the milestone's start spot in 0.5 s of
    // unscaled time; 0.1 s after the glide the hands are placed and steering is slow, and
    // 1 s after it the mini game starts. Leaving: speed 3, throwing again, the milestone
    // done, fire rate and range as the gates made them.
    void SwitchMode(game::Milestone& milestone);
    // The mini game's throwing starts: a slow creep forward, slow steering.
    void StartMiniGame(game::Milestone& milestone);

    // The formulas on their own.
    static float FireRateFor(float gateFireRate);
    static float FireRangeFor(float gateRange);

    // The animator on the character's own object, and the throwing hand's.
    engine::Animator* CharacterAnimator();
    engine::Animator* HandAnimator();
    CharacterStates CurrentState() const;

protected:
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

private:
    void OnIncrementalPurchased(IncrementalTypes type, int level);
    void SetSwipeSpeed(float speed);
    void EnterMiniGame(game::Milestone& milestone);
    void LeaveMiniGame(game::Milestone& milestone);

    engine::Ref<engine::Animator> mCharacterAnimator;
    engine::Ref<engine::Animator> mHandAnimator;
    engine::Subscriptions mSubscriptions;
    engine::Ref<game::PlayerManager> mPlayerManager;
    engine::Ref<game::PoolManager> mPoolManager;
    engine::Ref<game::CameraManager> mCameraManager;
    engine::Ref<game::IncrementalManager> mIncrementalManager;
};

} // namespace game
