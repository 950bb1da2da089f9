/*
 * Moves the runner character, switches it between running and the throwing mini game, and keeps
 * its throwing values up to date. Update hands control to the state machine, and MoveForward turns
 * Speed into distance, so changing Speed is how the modes stop and restart the character.
 * Milestone triggers alternate between entering and leaving: entering stops the character, glides
 * it to its place and starts the throwing through delayed calls, and leaving restores the running
 * set-up. Gate bonuses and purchased upgrades are stored apart from the values derived from them,
 * which the Update... methods recompute.
 */
#include "game/runner/Player.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/camera/CameraManager.h"
#include "game/core/Animations.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/TAGS.h"
#include "game/levelend/MiniGameHands.h"
#include "game/pool/PoolManager.h"
#include "engine/tween/Tweens.h"
#include "game/runner/IInteractable.h"
#include "game/runner/Milestone.h"
#include "game/runner/PlayerSwipeController.h"
#include "game/runner/RightHand.h"
#include "game/runner/RunnerLuggage.h"
#include "game/runner/Ticket.h"
#include "game/save/IncrementalManager.h"
#include "game/save/PlayerManager.h"

namespace game {

void Player::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mPlayerManager = gameManager.PlayerManager;
    mPoolManager = gameManager.PoolManager;
    mCameraManager = gameManager.CameraManager;
    mIncrementalManager = gameManager.IncrementalManager;
    // A repeated Initialize would otherwise react more than once to the same purchase.
    mSubscriptions.Clear();
    if (game::IncrementalManager* upgrades = gameManager.IncrementalManager.Get())
        mSubscriptions += upgrades->OnIncrementalPurchased.Subscribe(
            [this](IncrementalTypes type, int cost) { OnIncrementalPurchased(type, cost); });
    InitializeCustomOptions();
}

void Player::InitializeCustomOptions() {
    // A fresh machine is built at each set-up and put into Idle at once, so Update has a state to
    // execute from the first frame.
    PlayerStateMachine = std::make_unique<game::PlayerStateMachine>(*this);
    PlayerStateMachine->ChangeStateTo(CharacterStates::Idle, false);

    game::GameManager* hub = GameManager();
    if (hub) {
        if (game::PlayerSwipeController* steering = PlayerSwipeController.Get()) steering->Initialize(*hub);
        if (game::RightHand* hand = RightHand.Get()) hand->Initialize(*hub);
        if (game::MiniGameHands* hands = MiniGameHands.Get()) hands->Initialize(*hub);
        for (const engine::Ref<game::Ticket>& ticket : LeftHandTickets) {
            if (game::Ticket* t = ticket.Get()) {
                t->Initialize(*hub);
                t->Activate(TicketPower);
            }
        }
    }
    // These run last because they reach into the parts set up above: the fire rate goes to the
    // right hand's animator, and UpdatePower activates the tickets again with the level read from
    // the upgrades.
    UpdateFireRate();
    UpdateRange();
    UpdatePower();
}

// --- states

void Player::StartGame() {
    game::PlayerManager* players = mPlayerManager.Get();
    // In other game modes the call is ignored and the character keeps its state.
    if (!players || players->CurrentGameMode != GameMode::Runner) return;
    if (PlayerStateMachine) PlayerStateMachine->ChangeStateTo(CharacterStates::Run, false);
    UpdateFireRate();
}

void Player::Idle() {
    if (PlayerStateMachine) PlayerStateMachine->ChangeStateTo(CharacterStates::Idle, false);
}

void Player::Win() {
    if (PlayerStateMachine) PlayerStateMachine->ChangeStateTo(CharacterStates::Win, false);
}

void Player::Die() {
    if (PlayerStateMachine) PlayerStateMachine->ChangeStateTo(CharacterStates::Die, false);
}

void Player::Fail() {
    if (PlayerStateMachine) PlayerStateMachine->ChangeStateTo(CharacterStates::Fail, false);
}

CharacterStates Player::CurrentState() const {
    return PlayerStateMachine ? PlayerStateMachine->CurrentStateType() : CharacterStates::Idle;
}

void Player::OnDestroy() {
    mSubscriptions.Clear(); // the upgrade manager's purchases, while it exists
    // Luggage still held by the mini-game hands goes back to the pool, not down with the layout.
    game::PoolManager* pool = mPoolManager.Get();
    game::MiniGameHands* hands = MiniGameHands.Get();
    if (!pool || !hands) return;
    for (const engine::Ref<game::RunnerLuggage>& held : hands->RunnerLuggages) {
        game::RunnerLuggage* luggage = held.Get();
        // Pieces already being destroyed cannot be reused, so they are left out.
        if (!luggage || luggage->GetGameObject().IsBeingDestroyed()) continue;
        luggage->GetTransform().SetParent(&pool->GetTransform(), true);
        pool->DeSpawnItem(luggage);
    }
}

void Player::Update() {
    if (PlayerStateMachine) PlayerStateMachine->Execute();
}

// --- movement

void Player::MoveForward() {
    // Speed is in units per second: 5 at a frame time of 0.02 s moves the character by 0.1. A
    // speed of 0 holds it in place without a change of state.
    Transform().Translate(glm::vec3(0.0f, 0.0f, 1.0f) * Speed * engine::Time::DeltaTime());
    // In the mini game the hands' aim point travels with the character.
    if (isMiniGame && HandsPlacedToMiniGame)
        if (game::MiniGameHands* hands = MiniGameHands.Get()) hands->MoveAimOffset();
}

void Player::SetPlayerToLevelEnd() {
    if (game::CameraManager* camera = mCameraManager.Get())
        camera->TranslateCamera(CameraTypes::LevelEnd);
    Speed = LevelEndSpeed;
}

// --- milestones

void Player::SetSwipeSpeed(float speed) {
    if (game::PlayerSwipeController* steering = PlayerSwipeController.Get()) steering->SwipeSpeed = speed;
}

void Player::SwitchMode(game::Milestone& milestone) {
    game::PlayerManager* players = mPlayerManager.Get();
    if (!players || players->CurrentGameMode != GameMode::Runner) return;
    // The flag alone decides the direction, so the first trigger enters and the next one leaves. A
    // milestone therefore needs both contacts, or the following milestone's first trigger would be
    // taken as a departure.
    if (isMiniGame)
        LeaveMiniGame(milestone);
    else
        EnterMiniGame(milestone);
}

void Player::EnterMiniGame(game::Milestone& milestone) {
    isMiniGame = true;
    ActiveMilestone = &milestone;
    // Forward speed and steering both drop to zero so that neither works against the glide below.
    Speed = 0.0f;
    SetSwipeSpeed(0.0f);
    if (game::CameraManager* camera = mCameraManager.Get())
        camera->TranslateCamera(CameraTypes::MiniGame);
    if (engine::GameObject* hands = NormalHands.Get()) hands->SetActive(false);
    if (game::RightHand* hand = RightHand.Get()) hand->Idle();
    // Activate shifts the platform along z, so it runs before the start position is read. Read
    // earlier, a start point that hangs under the platform would send the character to the place
    // it had before the shift.
    milestone.Activate();
    if (game::MiniGameHands* hands = MiniGameHands.Get()) hands->Activate(milestone);

    engine::Transform& t = Transform();
    // Only x and z are taken from the start point and the character keeps its height. Without a
    // start point the target is its present position, and the delayed steps still follow.
    glm::vec3 spot = t.Position();
    if (engine::Transform* start = milestone.PlayerStartPos.Get()) {
        spot.x = start->Position().x;
        spot.z = start->Position().z;
    }
    // The callbacks run later, so they hold a reference that can be checked again; if it is empty
    // by then, the mini game does not start.
    engine::Ref<game::Milestone> target = &milestone;
    engine::Tweens::Move(t, spot, GlideSeconds)
        .SetUpdate(engine::UpdateType::Unscaled)
        .OnComplete([this, target] {
            // Both delays count from the end of the glide: aiming is ready after 0.1 s and
            // throwing begins after 1 s. In between the player can already steer slowly while
            // Speed is still 0.
            InvokeUnscaled(0.1f, [this] {
                SetSwipeSpeed(0.1f);
                if (game::MiniGameHands* hands = MiniGameHands.Get()) hands->CalculateAimOffset();
                // Set only after the aim offset is calculated, because from here on MoveForward
                // moves that offset along with the character.
                HandsPlacedToMiniGame = true;
            });
            InvokeUnscaled(1.0f, [this, target] {
                if (game::Milestone* m = target.Get()) StartMiniGame(*m);
            });
        });
}

void Player::LeaveMiniGame(game::Milestone& milestone) {
    Speed = AfterMilestoneSpeed;
    isMiniGame = false;
    // From here MoveForward no longer carries the hands' aim point along.
    HandsPlacedToMiniGame = false;
    SetSwipeSpeed(0.5f);
    if (game::CameraManager* camera = mCameraManager.Get())
        camera->TranslateCamera(CameraTypes::Runner);
    if (engine::GameObject* hands = NormalHands.Get()) hands->SetActive(true);
    if (game::RightHand* hand = RightHand.Get()) hand->Throw();
    // The hands stop before the milestone closes, since Deactivate there reads the final count
    // from the panel.
    if (game::MiniGameHands* hands = MiniGameHands.Get()) hands->Deactivate();
    milestone.Deactivate();
    // The rate and range are derived again from the gate totals, which also gives the hand's
    // animator its rate now that the normal hands are back.
    UpdateFireRate();
    UpdateRange();
}

void Player::StartMiniGame(game::Milestone& /*milestone*/) {
    Speed = MiniGameSpeed;
    SetSwipeSpeed(0.1f);
    if (game::MiniGameHands* hands = MiniGameHands.Get()) hands->StartShoot();
}

// --- throwing values

float Player::FireRateFor(float gateFireRate) {
    // A gate total of 5 adds 0.5 to the base rate, and a negative total lowers it until the
    // minimum holds.
    return std::clamp(Constants::TICKET_BASE_FIRE_RATE + 0.1f * gateFireRate, MinFireRate, MaxFireRate);
}

float Player::FireRangeFor(float gateRange) {
    // Range counts twice as much per gate point as fire rate: a total of 5 adds 1.0 before the
    // limits apply.
    return std::clamp(Constants::TICKET_BASE_RANGE + 0.2f * gateRange, MinFireRange, MaxFireRange);
}

void Player::IncreaseInLevelFireRate(float value) {
    // The running total itself is not limited, only the rate derived from it. Once the total is
    // past the cap, a negative gate first uses up the excess before the rate drops.
    GateFireRate += value;
    UpdateFireRate();
}

void Player::IncreaseInLevelRange(float value) {
    GateRange += value;
    UpdateRange();
}

void Player::UpdateFireRate() {
    FireRate = FireRateFor(GateFireRate);
    if (engine::Animator* hand = HandAnimator()) hand->SetFloat(Animations::FIRE_RATE, FireRate);
}

void Player::UpdateRange() { FireRange = FireRangeFor(GateRange); }

void Player::UpdatePower() {
    game::IncrementalManager* upgrades = mIncrementalManager.Get();
    // Without upgrade data the ticket power keeps its present value, and the tickets are still
    // activated with it.
    if (game::IncrementalData* power = upgrades ? upgrades->GetIncrementalData(IncrementalTypes::TicketPower) : nullptr)
        TicketPower = power->Level;
    for (const engine::Ref<game::Ticket>& ticket : LeftHandTickets)
        if (game::Ticket* t = ticket.Get()) t->Activate(TicketPower);
}

void Player::OnIncrementalPurchased(IncrementalTypes type, int /*cost*/) {
    if (type == IncrementalTypes::TicketPower) UpdatePower();
}

// --- contacts

void Player::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.GetGameObject();
    if (object.CompareTag(TAGS::INTERACTABLE)) {
        // The search includes parents because the collider may sit on a child of the object that
        // carries the behaviour.
        if (IInteractable* interactable = object.GetComponentInParent<IInteractable>())
            interactable->InteractedWithPlayer();
        else
            engine::Log::Error("Player: \"" + object.Name() + "\" is tagged Interactable but neither it nor a parent "
                               "carries an interactable");
    } else if (object.CompareTag(TAGS::MILESTONE)) {
        // Done before the mode switch, as a second contact with the same trigger would flip the
        // mode back.
        other.SetEnabled(false); // each milestone trigger fires once
        if (game::Milestone* milestone = object.GetComponentInParent<game::Milestone>())
            SwitchMode(*milestone);
        else
            engine::Log::Error("Player: \"" + object.Name() + "\" is tagged Milestone but belongs to no milestone");
    } else if (object.CompareTag(TAGS::LEVEL_END)) {
        SetPlayerToLevelEnd();
    }
}

// --- animators

engine::Animator* Player::CharacterAnimator() {
    // The animator is looked up on first use and then kept. While none is found, each call
    // searches again, so one that appears later is still picked up.
    if (engine::Animator* a = mCharacterAnimator.Get()) return a;
    mCharacterAnimator.Reset(GetComponent<engine::Animator>());
    return mCharacterAnimator.Get();
}

engine::Animator* Player::HandAnimator() {
    if (engine::Animator* a = mHandAnimator.Get()) return a;
    game::RightHand* hand = RightHand.Get();
    // This animator sits on the right hand's object, not on the character, so without a hand the
    // result is null and UpdateFireRate only stores the rate.
    mHandAnimator.Reset(hand ? hand->GetComponent<engine::Animator>() : nullptr);
    return mHandAnimator.Get();
}

} // namespace game
