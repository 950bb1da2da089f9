#include "content/play/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/core/Scene.h"
#include "game/core/GameManager.h"
#include "game/levelend/LevelEnd.h"
#include "game/runner/Door.h"
#include "game/runner/DoorGroup.h"
#include "game/runner/DoorGroups.h"
#include "game/runner/Level.h"
#include "game/runner/LevelManager.h"
#include "game/runner/LevelPrefab.h"
#include "game/runner/LuggageStand.h"
#include "game/runner/LuggageStands.h"
#include "game/runner/SawStatic.h"
#include "game/runner/Player.h"
#include "game/runner/PlayerSwipeController.h"
#include "game/save/PlayerManager.h"
#include "game/ui/CustomButton.h"
#include "game/ui/HudPanel.h"
#include "game/tutorial/TutorialPanel.h"
#include "game/airport/Plane.h"
#include "game/airport/PlaneUpgradeButton.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/IdleIncrementalButton.h"
#include "game/ui/IdleIncrementalPanel.h"
#include "game/ui/IncrementalButton.h"
#include "game/ui/IncrementalPanel.h"
#include "game/ui/IdlePassengerInfoPanel.h"
#include "game/ui/LevelFinishedPanel.h"
#include "game/ui/MainMenuPanel.h"
#include "game/ui/UIManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace content {

namespace {
constexpr float GateLookAhead = 9.0f;   // a gate set this close ahead is steered for
constexpr float StandLookAhead = 9.0f;  // a stand this close ahead: its side, within ticket range
constexpr float StandLane = 1.5f;       // |x| that both hits the stand with tickets and touches it
constexpr float SawLookAhead = 3.0f;    // a saw this close ahead (or just passed) is dodged
constexpr float SawBehind = 0.6f;
constexpr float SawClearance = 1.0f;    // sideways room kept from a saw's centre
constexpr float LevelEndLane = 0.8f;    // on the steps: the middle of the right lane
constexpr float MaxFingerStep = 30.0f;  // pixels per frame
constexpr float DragSeconds = 2.5f;     // a drag lasts this long, then the finger lifts
constexpr double IdleTapSeconds = 1.5;     // between taps on the idle airport
constexpr double IdlePurchaseSeconds = 5.0; // between looks at what the airport can buy
constexpr double PanSeconds = 0.5;
constexpr double TutorialSeconds = 2.0;     // the tutorial's cards are read before play          // between the drags that take the view to a plane
} // namespace

Autoplay::Autoplay(game::GameManager& hub) : mHub(&hub) {
    mPlayerManager = hub.PlayerManager;
    mLevelManager = hub.LevelManager;
    mUIManager = hub.UIManager;
    mSubscriptions += hub.OnLevelCompleted.Subscribe([this] {
        ++mLevelsCompleted;
        mBroughtPassengers = true;
    });
}

Autoplay::~Autoplay() = default;

namespace {
// The panel in a slot when it is on screen (its object active and its group open).
template <class T>
T* Shown(game::UIManager& ui, game::Panels slot) {
    T* panel = ui.GetPanel<T>(slot);
    return panel && panel->GetGameObject().ActiveInHierarchy() && panel->IsShown() ? panel : nullptr;
}

bool OnScreen(game::CustomButton* button) {
    return button && button->IsActiveAndEnabled() && button->IsInteractable();
}
} // namespace

void Autoplay::BeforeFrame() {
    game::GameManager* hub = mHub.Get();
    if (!hub) return;
    if (mPressing) {
        // The press of the last frame is lifted where it went down.
        FingerUp();
        mPressing = false;
        return;
    }
    if (!mSwipe.empty()) {
        FingerMove(mSwipe.front());
        mSwipe.erase(mSwipe.begin());
        if (mSwipe.empty()) FingerUp();
        return;
    }
    Decide();
}

void Autoplay::Decide() {
    game::GameManager* hub = mHub.Get();
    game::UIManager* ui = hub->UIManager.Get();
    if (!ui) return;
    const double now = engine::Time::UnscaledTimePrecise();
    // Each screen is looked at for a moment before its button is pressed, as a player
    // reads it; the clock restarts whenever another screen comes up.
    const auto lookedLongEnough = [&](const void* screen) {
        if (mLooking != screen) {
            mLooking = screen;
            mLookingSince = now;
        }
        return now - mLookingSince >= LookSeconds;
    };

    if (auto* tutorial = Shown<game::TutorialPanel>(*ui, game::Panels::Tutorial)) {
        if (mFingerDown) FingerUp();
        // The cards and the play button slide in first; then play, as a reader would.
        // Once pressed, the cards slide away before the game starts: no second press.
        const bool pressed = mPressed.Get() == tutorial->ButtonPlay.Get() && mClicksOfPressed > 0;
        if (!pressed && lookedLongEnough(tutorial) && now - mLookingSince >= TutorialSeconds)
            Press(tutorial->ButtonPlay.Get());
        return;
    }
    if (auto* info = Shown<game::IdlePassengerInfoPanel>(*ui, game::Panels::IdlePassengerInfo)) {
        if (mFingerDown) FingerUp();
        if (lookedLongEnough(info))
            Press(info->ButtonContinue.Get(), [this] {
                if (!mBroughtPassengers) return;
                mBroughtPassengers = false;
                ++mCycles; // the level's passengers are in the airport and its money is paid
            });
        return;
    }
    if (auto* finish = Shown<game::LevelFinishedPanel>(*ui, game::Panels::Finish)) {
        if (mFingerDown) FingerUp();
        if (!lookedLongEnough(finish)) return;
        const engine::CanvasGroup* success = finish->SuccessCanvas.Get();
        if (success && success->Alpha > 0.0f) Press(finish->ButtonContinue.Get());
        else Press(finish->ButtonReplay.Get());
        return;
    }
    if (auto* menu = Shown<game::MainMenuPanel>(*ui, game::Panels::MainMenu)) {
        if (mFingerDown) FingerUp();
        if (!lookedLongEnough(menu)) return;
        // Between levels: the cheapest runner upgrade it can afford, once a visit, then play.
        if (!mShoppedOnMenu) {
            mShoppedOnMenu = true;
            if (BuyCheapestRunnerUpgrade()) return;
        }
        if (OnScreen(menu->ButtonPlay.Get())) Press(menu->ButtonPlay.Get());
        else Swipe(); // the swipe mechanic: the menu starts on a swipe
        return;
    }
    auto* hud = Shown<game::HudPanel>(*ui, game::Panels::Hud);
    if (!hud) return;
    mShoppedOnMenu = false;
    mLooking = hud;
    const bool idle = hub->PlayerManager && hub->PlayerManager->CurrentGameMode == game::GameMode::Idle;
    if (!idle) {
        mIdleSince = -1.0;
        Steer();
        return;
    }
    if (mIdleSince < 0.0) mIdleSince = now;
    if (now - mIdleSince >= IdleSeconds && OnScreen(hud->ButtonExitIdle.Get())) {
        if (mFingerDown) FingerUp();
        if (Press(hud->ButtonExitIdle.Get())) mIdleSince = -1.0;
        return;
    }
    PlayIdle();
}

bool Autoplay::Press(game::CustomButton* button, std::function<void()> clicked) {
    if (!OnScreen(button)) return false;
    const engine::RectTransform* rect = button->GetComponent<engine::RectTransform>();
    if (!rect) return false;
    // A press that did not reach the button (something lay over it) is counted.
    if (mPressed && mClicksOfPressed == 0) ++mMissedPresses;
    mPressed = button;
    mClicksOfPressed = 0;
    mPressClick = button->OnClick.Subscribe([this, button, clicked = std::move(clicked)] {
        if (mPressed.Get() != button) return;
        ++mClicksOfPressed;
        if (clicked) clicked();
    });
    FingerDown(rect->ScreenRect().Center());
    mPressing = true;
    return true;
}

void Autoplay::Swipe() {
    const glm::vec2 screen = engine::Screen::Size();
    const glm::vec2 from{screen.x * 0.5f, screen.y * 0.3f};
    FingerDown(from);
    for (int i = 1; i <= 8; ++i) mSwipe.push_back(from + glm::vec2(0.0f, screen.y * 0.05f * static_cast<float>(i)));
}

void Autoplay::Steer() {
    game::PlayerManager* players = mPlayerManager.Get();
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
    // Pixels that bring the character to its target: one unit sideways takes
    // (1 / (frame time * SwipeSpeed)) pixels.
    const float target = TargetX(*player);
    const float gain = engine::Time::FixedDeltaTime *
                       (player->PlayerSwipeController ? player->PlayerSwipeController->SwipeSpeed : 1.0f);
    if (gain <= 0.0f) return;
    const float pixels = std::clamp((target - player->GetTransform().Position().x) / gain, -MaxFingerStep, MaxFingerStep);
    const float x = mFinger.x + pixels;
    if (x < 0.0f || x > screen.x) {
        FingerUp(); // out of room: lift and start again from the middle
        return;
    }
    FingerMove({x, mFinger.y});
}

float Autoplay::TargetX(const game::Player& player) const {
    if (player.isMiniGame) return 0.0f; // the hands throw by themselves; aim at the middle
    game::LevelManager* levels = mLevelManager.Get();
    game::Level* level = levels ? levels->GetActivatedLevel() : nullptr;
    game::LevelPrefab* layout = level ? level->TempLevelPrefab.Get() : nullptr;
    if (!layout) return 0.0f;
    const glm::vec3 at = player.GetTransform().Position();
    if (const game::LevelEnd* end = layout->LevelEnd.Get(); end && at.z >= end->GetTransform().Position().z)
        return LevelEndLane;

    // The nearest gate set or waiting stand ahead decides.
    float nearest = std::max(GateLookAhead, StandLookAhead);
    float target = 0.0f;
    if (game::DoorGroups* groups = layout->DoorGroups.Get())
        for (const engine::Ref<game::DoorGroup>& group : groups->DoorGroupsList) {
            if (!group) continue;
            const game::Door* best = nullptr;
            for (const engine::Ref<game::Door>& ref : group->doors) {
                const game::Door* door = ref.Get();
                if (!door || door->IsInteracted()) continue;
                const float ahead = door->GetTransform().Position().z - at.z;
                if (ahead < 0.0f || ahead > GateLookAhead) continue;
                // An open gate first; among locked ones, the one closest to opening.
                if (!best || (door->CanInteract && !best->CanInteract) ||
                    (door->CanInteract == best->CanInteract && door->Health < best->Health))
                    best = door;
            }
            if (!best) continue;
            const float ahead = best->GetTransform().Position().z - at.z;
            if (ahead < nearest) {
                nearest = ahead;
                target = best->GetTransform().Position().x;
            }
        }
    if (game::LuggageStands* stands = layout->LuggageStands.Get())
        for (const engine::Ref<game::LuggageStand>& ref : stands->LuggageStandList) {
            const game::LuggageStand* stand = ref.Get();
            if (!stand || stand->Emptied()) continue;
            const glm::vec3 p = stand->GetTransform().Position();
            const float ahead = p.z - at.z;
            if (ahead < 0.0f || ahead > StandLookAhead || ahead >= nearest) continue;
            nearest = ahead;
            target = p.x < 0.0f ? -StandLane : StandLane;
        }

    // A saw right ahead pushes the target to its far side from the saw's edge of the track.
    for (const game::SawStatic* saw : layout->GetScene().FindObjectsOfType<game::SawStatic>()) {
        const glm::vec3 p = saw->GetTransform().Position();
        const float ahead = p.z - at.z;
        if (ahead < -SawBehind || ahead > SawLookAhead || std::abs(target - p.x) >= SawClearance) continue;
        target = p.x >= 0.0f ? p.x - SawClearance : p.x + SawClearance;
    }
    return target;
}

void Autoplay::PlayIdle() {
    const double now = engine::Time::UnscaledTimePrecise();
    if (mFingerDown) {
        FingerUp();
        return;
    }
    // Now and then a look at what can be bought: the cheapest idle upgrade on the panel.
    if (now - mLastIdlePurchase >= IdlePurchaseSeconds) {
        mLastIdlePurchase = now;
        // Idle upgrades and plane upgrades take turns.
        if (!mPlaneTurn && BuyCheapestIdleUpgrade()) {
            mPlaneTurn = true;
            return;
        }
        const PlaneLook look = BuyPlaneUpgrade();
        // While the view is on its way to a plane's button, look again soon.
        if (look == PlaneLook::Panned) mLastIdlePurchase = now - IdlePurchaseSeconds + PanSeconds;
        else mPlaneTurn = false;
        if (look != PlaneLook::Nothing) return;
    }
    if (now - mLastIdleTap >= IdleTapSeconds) {
        mLastIdleTap = now;
        const glm::vec2 screen = engine::Screen::Size();
        FingerDown({screen.x * 0.5f, screen.y * 0.55f}); // the HUD's free space; lifted next frame: a tap
    }
}

template <class Button>
Button* Autoplay::Cheapest(const std::vector<engine::Ref<Button>>& buttons) {
    Button* cheapest = nullptr;
    for (const engine::Ref<Button>& ref : buttons) {
        Button* button = ref.Get();
        if (OnScreen(button) && (!cheapest || button->GetCurrentCost() < cheapest->GetCurrentCost())) cheapest = button;
    }
    return cheapest;
}

Autoplay::PlaneLook Autoplay::BuyPlaneUpgrade() {
    game::GameManager* hub = mHub.Get();
    game::UIManager* ui = mUIManager.Get();
    game::HudPanel* hud = ui ? Shown<game::HudPanel>(*ui, game::Panels::Hud) : nullptr;
    engine::Scene& scene = hub->GetScene();
    engine::Camera* camera = engine::Camera::Main(scene);
    const engine::EventSystem* events = scene.FindSystem<engine::EventSystem>();
    if (!hud || !camera || !events || !hub->PlayerManager) return PlaneLook::Nothing;
    // Half of what the idle upgrade it saves for costs stays put.
    const game::IdleIncrementalButton* saving = IdleUpgradeToSaveFor();
    const float coins =
        hub->PlayerManager->GetTotalCoinCount() - (saving ? 0.5f * static_cast<float>(saving->GetCurrentCost()) : 0.0f);
    const glm::vec2 screen = engine::Screen::Size();
    for (game::PlaneUpgradeButton* button : scene.FindObjectsOfType<game::PlaneUpgradeButton>()) {
        const game::Plane* plane = button->GetParent();
        if (!plane || !button->IsPressable()) continue;
        const auto level = static_cast<std::size_t>(plane->Level);
        if (level >= plane->UpgradePrices.size() || coins < plane->UpgradePrices[level]) continue;
        const glm::vec3 projected = camera->WorldToScreenPoint(button->PressPoint());
        const glm::vec2 at(projected.x, projected.y);
        const bool inView = projected.z > 0.0f && at.x > 0.0f && at.x < screen.x && at.y > 0.0f && at.y < screen.y;
        // Pressable where the finger lands on the HUD's free space, not on a panel over it.
        if (inView && events->RaycastTopmost(at) == &hud->GetGameObject()) {
            FingerDown(at);
            mPressing = true; // lifted where it went down next frame: a tap
            return PlaneLook::Pressed;
        }
        // Up the hall (or under the upgrade panel): a drag brings the view to it. A finger
        // moving down the screen takes the view deeper into the airport.
        const bool deeper = !inView || at.y > screen.y * 0.5f;
        const glm::vec2 from{screen.x * 0.5f, screen.y * (deeper ? 0.88f : 0.4f)};
        FingerDown(from);
        for (int i = 1; i <= 12; ++i) mSwipe.push_back(from + glm::vec2(0.0f, (deeper ? -40.0f : 40.0f) * static_cast<float>(i)));
        return PlaneLook::Panned;
    }
    return PlaneLook::Nothing;
}

bool Autoplay::BuyCheapestRunnerUpgrade() {
    game::UIManager* ui = mHub ? mHub->UIManager.Get() : nullptr;
    auto* panel = ui ? Shown<game::IncrementalPanel>(*ui, game::Panels::Incremental) : nullptr;
    game::IncrementalButton* cheapest = panel ? Cheapest(panel->IncrementalButtonsList) : nullptr;
    // Only with coins to spare: the airport's upgrades earn more.
    const game::PlayerManager* player = mHub ? mHub->PlayerManager.Get() : nullptr;
    if (!cheapest || !player || player->GetTotalCoinCount() < 2.0f * static_cast<float>(cheapest->GetCurrentCost()))
        return false;
    return Press(cheapest);
}

game::IdleIncrementalButton* Autoplay::IdleUpgradeToSaveFor() const {
    game::UIManager* ui = mHub ? mHub->UIManager.Get() : nullptr;
    auto* panel = ui ? Shown<game::IdleIncrementalPanel>(*ui, game::Panels::IdleIncremental) : nullptr;
    if (!panel) return nullptr;
    // The airport grows in every area: the upgrade with the fewest stars first (stars
    // unlock units), the cheaper of two alike; the bot saves for it.
    game::IdleIncrementalButton* best = nullptr;
    for (const engine::Ref<game::IdleIncrementalButton>& ref : panel->IdleIncrementalButtonsList) {
        game::IdleIncrementalButton* button = ref.Get();
        if (!button || !button->IsActiveAndEnabled() || button->IsMaxLevel()) continue;
        const int stars = button->Data().StarCount;
        if (!best || stars < best->Data().StarCount ||
            (stars == best->Data().StarCount && button->GetCurrentCost() < best->GetCurrentCost()))
            best = button;
    }
    return best;
}

bool Autoplay::BuyCheapestIdleUpgrade() {
    game::IdleIncrementalButton* target = IdleUpgradeToSaveFor();
    return target && OnScreen(target) && Press(target);
}

void Autoplay::FingerDown(const glm::vec2& position) {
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

} // namespace content
