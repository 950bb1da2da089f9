/*
 * Plays the game by feeding made-up touches into the input system and by calling the hub's own
 * start and reset methods. BeforeFrame runs a loop of three phases: Menu waits and starts the
 * game, Playing hands each frame to Steer or PlayIdle, and Finished waits and returns to the menu.
 * The step to Finished comes from the hub's level-completed event and not from BeforeFrame. Both
 * play methods share one finger, whose state lives in the members that FingerDown, FingerMove and
 * FingerUp keep.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "game/core/GameManager.h"
#include "game/runner/Player.h"
#include "game/runner/PlayerSwipeController.h"
#include "game/save/IncrementalManager.h"
#include "game/save/PlayerManager.h"

namespace app {

namespace {
constexpr float WeaveAmplitude = 1.4f;  // world units either side of the centre
constexpr float WeaveRate = 1.3f;       // radians per second
// Caps how far the finger travels in one frame, so a large error is worked off over several
// frames.
constexpr float MaxFingerStep = 30.0f;  // pixels per frame
constexpr float DragSeconds = 2.5f;     // a drag lasts this long, then the finger lifts
constexpr double IdleTapSeconds = 1.5;     // between taps on the idle airport
constexpr double IdlePurchaseSeconds = 5.0; // between looks at the idle upgrades
} // namespace

Autoplay::Autoplay(game::GameManager& hub) : mHub(&hub) {
    mSubscriptions += hub.OnLevelCompleted.Subscribe([this] {
        ++mLevelsCompleted;
        mPhase = Phase::Finished;
        mPhaseStart = engine::Time::UnscaledTimePrecise();
    });
    mPhaseStart = engine::Time::UnscaledTimePrecise();
}

Autoplay::~Autoplay() = default;

void Autoplay::BeforeFrame() {
    game::GameManager* hub = mHub.Get();
    if (!hub) return;
    const double now = engine::Time::UnscaledTimePrecise();
    switch (mPhase) {
    case Phase::Menu:
        if (now - mPhaseStart >= MenuSeconds) {
            // The phase is set before the call, so a level-completed event raised inside StartGame
            // would not be overwritten with Playing.
            mPhase = Phase::Playing;
            mPhaseStart = now;
            hub->StartGame(); // the play button
        }
        break;
    case Phase::Playing:
        if (hub->PlayerManager && hub->PlayerManager->CurrentGameMode == game::GameMode::Idle) PlayIdle();
        else Steer();
        break;
    case Phase::Finished:
        // A drag may still be under way when the level ends; it is lifted here so that no touch
        // stays held into the menu.
        if (mFingerDown) FingerUp();
        if (now - mPhaseStart >= FinishedSeconds) {
            mPhase = Phase::Menu;
            mPhaseStart = now;
            hub->ResetToMainMenu(); // the replay button
        }
        break;
    }
}

// One touch action per frame at most: down, up or move. A lift therefore takes a frame of its own,
// and the next frame puts the finger down in the middle again.
void Autoplay::Steer() {
    game::GameManager* hub = mHub.Get();
    game::PlayerManager* players = hub ? hub->PlayerManager.Get() : nullptr;
    game::Player* player = players ? players->CurrentPlayer.Get() : nullptr;
    if (!player) return;
    const double now = engine::Time::UnscaledTimePrecise();
    const glm::vec2 screen = engine::Screen::Size();

    if (!mFingerDown) {
        FingerDown({screen.x * 0.5f, screen.y * 0.3f});
        return;
    }
    if (now - mFingerDownSince >= DragSeconds) {
        FingerUp();
        return;
    }
    // Pixels that bring the character to its point on the weave: one unit sideways takes
    // (1 / (frame time * SwipeSpeed)) pixels.
    const float target = WeaveAmplitude * std::sin(static_cast<float>(now - mPhaseStart) * WeaveRate);
    // World units moved per pixel. With a gain of 0.05, a target of 1.4 and the character at 0,
    // the finger needs 28 pixels; at 0.04 it would need 35 and is held to 30.
    const float gain = engine::Time::FixedDeltaTime *
                       (player->PlayerSwipeController ? player->PlayerSwipeController->SwipeSpeed : 1.0f);
    // The gain is a divisor below, so zero must not get past this point.
    if (gain <= 0.0f) return;
    const float pixels = std::clamp((target - player->GetTransform().Position().x) / gain, -MaxFingerStep, MaxFingerStep);
    const float x = mFinger.x + pixels;
    // On a screen 540 wide the finger starts at 270; nine full steps bring it to exactly 540,
    // still allowed, and the tenth lifts it.
    if (x < 0.0f || x > screen.x) {
        FingerUp(); // out of room: lift and start again from the middle
        return;
    }
    FingerMove({x, mFinger.y});
}

void Autoplay::PlayIdle() {
    game::GameManager* hub = mHub.Get();
    const double now = engine::Time::UnscaledTimePrecise();
    // Also lifts a drag left over from Steer if the mode turned idle while the finger was down.
    if (mFingerDown) {
        FingerUp();
    } else if (now - mLastIdleTap >= IdleTapSeconds) {
        mLastIdleTap = now;
        const glm::vec2 screen = engine::Screen::Size();
        FingerDown({screen.x * 0.5f, screen.y * 0.55f}); // lifted again next frame: a tap
    }
    if (now - mLastIdlePurchase < IdlePurchaseSeconds || !hub->IncrementalManager || !hub->PlayerManager) return;
    // Stamped before the outcome is known, so a look that buys nothing also waits the full
    // interval.
    mLastIdlePurchase = now;
    game::IncrementalManager& upgrades = *hub->IncrementalManager;
    std::vector<game::IdleIncrementalData>* list = upgrades.GetIdleIncrementalDataList();
    if (!list) return;
    const game::IdleIncrementalData* cheapest = nullptr;
    // The strict comparison keeps the earlier entry when two cost the same. If the cheapest cannot
    // be paid for, neither can the rest, so one check is enough.
    for (const game::IdleIncrementalData& data : *list)
        if (!game::IncrementalManager::IsMaxLevel(data) &&
            (!cheapest || game::IncrementalManager::GetCost(data) < game::IncrementalManager::GetCost(*cheapest)))
            cheapest = &data;
    if (!cheapest) return;
    const int cost = game::IncrementalManager::GetCost(*cheapest);
    if (hub->PlayerManager->CanPurchase(static_cast<float>(cost))) upgrades.IdleIncrementalPurchased(cheapest->Type, cost);
}

void Autoplay::FingerDown(const glm::vec2& position) {
    // The id changes only here; the moves and the lift that follow reuse it and so belong to the
    // same touch.
    ++mFingerId;
    mFinger = position;
    mFingerDown = true;
    mFingerDownSince = engine::Time::UnscaledTimePrecise();
    engine::Input::FeedTouch(mFingerId, engine::TouchAction::Down, position);
}

void Autoplay::FingerMove(const glm::vec2& position) {
    mFinger = position;
    engine::Input::FeedTouch(mFingerId, engine::TouchAction::Move, position);
}

void Autoplay::FingerUp() {
    mFingerDown = false;
    engine::Input::FeedTouch(mFingerId, engine::TouchAction::Up, mFinger);
}

} // namespace app
