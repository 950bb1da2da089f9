/*
 * Drives the hands' throwing cycle against the current milestone. Activate must come first, as it
 * sets the milestone and stack size that the rest reads; StartShoot then fixes the interval and
 * starts ShootRoutine, which restarts itself each cycle and launches Shoot as a separate routine.
 * RunnerLuggages is shared by both routines, and a piece's parent tells held from thrown: held
 * pieces hang under LuggageSpawnPos, thrown ones under the milestone. Update meanwhile feeds the
 * crosshair from the time since the last volley left.
 */
#include "game/levelend/MiniGameHands.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/StateMachines.h"
#include "game/levelend/TargetPlace.h"
#include "game/pool/PoolManager.h"
#include "game/runner/Milestone.h"
#include "game/runner/Player.h"
#include "game/runner/RunnerLuggage.h"
#include "game/save/IncrementalManager.h"
#include "game/save/PlayerManager.h"
#include "game/feedback/VibrationsManager.h"

namespace game {

namespace {

constexpr const char* ThrowTrigger = "Throw";

game::Player* CurrentPlayer(game::PlayerManager* players) {
    return players ? players->CurrentPlayer.Get() : nullptr;
}

} // namespace

void MiniGameHands::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mVibrationsManager = gameManager.VibrationsManager;
    mPlayerManager = gameManager.PlayerManager;
    mIncrementalManager = gameManager.IncrementalManager;
    mPoolManager = gameManager.PoolManager;
    // Room for as much luggage as the pool keeps ready: the first mini game of a session
    // fills the hands without growing the list.
    if (const game::PoolManager* pool = mPoolManager.Get()) RunnerLuggages.reserve(pool->PrewarmOf(ObjectTypes::RunnerLuggage));
}

int MiniGameHands::UpgradeLevel(IncrementalTypes type) const {
    game::IncrementalManager* upgrades = mIncrementalManager.Get();
    game::IncrementalData* data = upgrades ? upgrades->GetIncrementalData(type) : nullptr;
    return data ? data->Level : 1;
}

float MiniGameHands::ShootInterval(float throwRate, int luggageRateLevel) {
    // At 2 % per level, a rate of 1.0 at level 6 gives 1 + 5 x -0.02 = 0.9 s. A rate of 0, used
    // when there is no milestone, ends up at the 0.3 s minimum.
    const float interval =
        throwRate * (1.0f + static_cast<float>(luggageRateLevel - 1) * -Constants::LUGGAGE_RATE_DROP_PER_LEVEL);
    // A high upgrade level would drive the interval to zero or below (an endless cycle
    // and an infinite animation speed); the cycle never runs shorter than its own steps.
    return std::max(interval, MinShootInterval);
}

void MiniGameHands::Activate(game::Milestone& milestone) {
    mCurrentMilestone = &milestone;
    // CreateLuggages reads Level, so it is set first. It stays fixed until the next Activate, even
    // if the milestone's throw count changes.
    Level = milestone.GetThrowCount();
    GetGameObject().SetActive(true);
    CreateLuggages();
}

void MiniGameHands::Deactivate() {
    GetGameObject().SetActive(false);
    isShooting = false;
    StopRoutine(mRoutine);
    DestroyLuggagges();
}

void MiniGameHands::StartShoot() {
    game::Milestone* milestone = mCurrentMilestone.Get();
    const float rate = milestone ? milestone->GetThrowRate() : 0.0f;
    // The upgrade level is read once here, so a rate upgrade bought while shooting takes effect at
    // the next StartShoot.
    mShootInterval = ShootInterval(rate, UpgradeLevel(IncrementalTypes::LuggageRate));
    // The interval is at least 0.3 s, so the division is finite and the speed stays at or below
    // about 3.3.
    const float speed = 1.0f / mShootInterval;
    if (engine::Animator* left = LHAnimator.Get()) left->Speed = speed;
    if (engine::Animator* right = RHAnimator.Get()) right->Speed = speed;
    isShooting = true;
    // Stopping the old cycle first keeps a repeated call from running two cycles side by side.
    StopRoutine(mRoutine);
    mRoutine = StartRoutine(ShootRoutine());
}

void MiniGameHands::StopShoot() {
    isShooting = false;
    // The held stack and the milestone are kept, so StartShoot can resume without another
    // Activate.
    StopRoutine(mRoutine);
}

engine::Routine MiniGameHands::ShootRoutine() {
    const float t = mShootInterval;
    Throw();
    co_await engine::WaitSeconds{ThrowDelay};
    // The crosshair time restarts when the stack leaves, not when the animation begins, so the
    // fill nears 1 as the next volley is due.
    mRemainingTime = 0.0f;
    // A volley takes one frame per piece; as its own routine it does not lengthen the cycle.
    StartRoutine(Shoot());
    co_await engine::WaitSeconds{NewStackDelay};
    CreateLuggages();
    // The rest of the interval: 0.9 - 0.2 - 0.1 leaves 0.6 s, and the shortest interval leaves
    // about nothing.
    co_await engine::WaitSeconds{t - ThrowDelay - NewStackDelay};
    // The handle is replaced on every cycle so that StopShoot and Deactivate stop the one now
    // running.
    mRoutine = StartRoutine(ShootRoutine());
}

engine::Routine MiniGameHands::Shoot() {
    game::Milestone* milestone = mCurrentMilestone.Get();
    game::TargetPlace* place = milestone ? milestone->TargetPlace.Get() : nullptr;
    // Nothing leaves the hands in this case; the pieces remain in RunnerLuggages.
    if (!place || !place->CanPlace) co_return;

    // The stack held when the shot began; a stack created while it runs stays in the hands.
    const std::vector<engine::Ref<game::RunnerLuggage>> stack = RunnerLuggages;
    std::vector<game::RunnerLuggage*> thrown;
    for (std::size_t i = 0;; ++i) {
        // Milestone, place and spots are looked up again each frame, because they can change or
        // disappear while the routine waits.
        milestone = mCurrentMilestone.Get();
        place = milestone ? milestone->TargetPlace.Get() : nullptr;
        const game::TargetObjects* spots = place ? place->TargetsFor(milestone->GetThrowCount()) : nullptr;
        // Done when every spot has its piece, and also when the hands hold fewer pieces
        // than the layout has spots (a stack from a lower tier): no fault, fewer land.
        if (!spots || i >= spots->Targets.size() || i >= stack.size()) {
            VibrationsManager::PlayThrough(mVibrationsManager.Get(), engine::HapticTypes::LightImpact);
            // Thrown pieces leave the list together at the end, along with dead references.
            // Removing by identity rather than by position spares a stack that was added during
            // the volley.
            std::erase_if(RunnerLuggages, [&thrown](const engine::Ref<game::RunnerLuggage>& ref) {
                return !ref || std::find(thrown.begin(), thrown.end(), ref.Get()) != thrown.end();
            });
            co_return;
        }
        game::RunnerLuggage* luggage = stack[i].Get();
        engine::Transform* spot = spots->Targets[i].Get();
        if (luggage && spot) {
            // The new parent marks the piece as thrown, so SortLuggages and DestroyLuggagges leave
            // it alone from here on.
            luggage->GetTransform().SetParent(&milestone->GetTransform(), true);
            luggage->Place(spot->Position());
            // A missing piece or spot is skipped and its index used up, so later pieces keep their
            // own spots.
            thrown.push_back(luggage);
        }
        co_await engine::NextFrame{};
    }
}

void MiniGameHands::CreateLuggages() {
    Idle();
    game::PoolManager* pool = mPoolManager.Get();
    engine::Transform* spawn = LuggageSpawnPos.Get();
    if (!pool || !spawn) return;
    // Read for every stack, so a power upgrade shows from the next stack on.
    const int power = UpgradeLevel(IncrementalTypes::LuggagePower);
    for (int k = 0; k < Level; ++k) {
        auto* luggage = pool->SpawnItem<game::RunnerLuggage>(ObjectTypes::RunnerLuggage, spawn->Position(), spawn, true);
        if (!luggage) return;
        luggage->Level = power;
        luggage->UpdateColorByLevel();
        RunnerLuggages.emplace_back(luggage);
        engine::Transform& t = luggage->GetTransform();
        t.SetLocalPosition(glm::vec3(0.0f));
        t.SetLocalEulerAngles(glm::vec3(0.0f));
        // Pieces start invisible at the spawn point and grow to full size between 0.2 s and 0.6 s;
        // SortLuggages below spreads them out before that.
        t.SetLocalScale(glm::vec3(0.0f));
        luggage->SetLuggageToMiniGame();
        engine::Tweens::Scale(t, 1.0f, 0.4f).SetEase(engine::Ease::OutBack).SetDelay(0.2f);
    }
    SortLuggages();
}

void MiniGameHands::SortLuggages() {
    engine::Transform* spawn = LuggageSpawnPos.Get();
    for (std::size_t i = 0; i < RunnerLuggages.size(); ++i) {
        game::RunnerLuggage* luggage = RunnerLuggages[i].Get();
        // A piece already on its way to the platform keeps flying.
        if (!luggage || luggage->GetTransform().Parent() != spawn) continue;
        // The height follows the list index: index 3 sits at 0.15 x 3 = 0.45.
        luggage->GetTransform().SetLocalPosition({0.0f, StackSpacing * static_cast<float>(i), 0.0f});
    }
}

void MiniGameHands::DestroyLuggagges() {
    game::PoolManager* pool = mPoolManager.Get();
    engine::Transform* spawn = LuggageSpawnPos.Get();
    for (const auto& ref : RunnerLuggages) {
        game::RunnerLuggage* luggage = ref.Get();
        if (!luggage || !pool) continue;
        // A piece of a shot cut short is already on its way to the platform: it stays.
        if (spawn && luggage->GetTransform().Parent() != spawn) continue;
        pool->DeSpawnItem(luggage);
        luggage->GetTransform().SetParent(&pool->GetTransform(), true);
    }
    // The references to pieces in flight are dropped too, so the hands no longer track them.
    RunnerLuggages.clear();
}

void MiniGameHands::Idle() {
    if (engine::Animator* right = RHAnimator.Get()) right->SetTrigger(StateMachines::IDLE);
    if (engine::Animator* left = LHAnimator.Get()) left->SetTrigger(StateMachines::IDLE);
}

void MiniGameHands::Throw() {
    if (engine::Animator* right = RHAnimator.Get()) right->SetTrigger(ThrowTrigger);
    if (engine::Animator* left = LHAnimator.Get()) left->SetTrigger(ThrowTrigger);
}

void MiniGameHands::CalculateAimOffset() {
    game::Milestone* milestone = mCurrentMilestone.Get();
    game::Player* player = CurrentPlayer(mPlayerManager.Get());
    engine::Transform* aim = milestone ? milestone->AimPoint.Get() : nullptr;
    if (!aim || !player) return;
    // MoveAimOffset depends on this value: without an earlier call the offset is zero and the aim
    // point lands on the player.
    AimOffset = aim->Position() - player->GetTransform().Position();
}

void MiniGameHands::MoveAimOffset() {
    game::Milestone* milestone = mCurrentMilestone.Get();
    game::Player* player = CurrentPlayer(mPlayerManager.Get());
    engine::Transform* aim = milestone ? milestone->AimPoint.Get() : nullptr;
    if (!aim || !player) return;
    // The aim point keeps its recorded distance: aim at z 20 and player at z 8 store 12, so a
    // player at z 9 puts the aim at 21.
    aim->SetPosition(player->GetTransform().Position() + AimOffset);
}

void MiniGameHands::Update() {
    if (!isShooting) return;
    // Despite its name the value counts up. StartShoot has set a positive interval before
    // isShooting turns true, so the ratio below is well defined.
    mRemainingTime += engine::Time::DeltaTime();
    if (game::Milestone* milestone = mCurrentMilestone.Get()) milestone->SetCrosshairFill(mRemainingTime / mShootInterval);
}

} // namespace game
