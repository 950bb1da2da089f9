/*
 * Connects the debug panel's entries to the running game. Start creates the single instance and
 * registers entries that reach it through Current; Stop removes both. Getters fill a cache from
 * objects found in the active scene, and setters write the cache and the live object together. The
 * speed caches also remember which object they belong to, so a replaced runner or steering causes
 * a fresh read.
 */
#include "game/core/DebugOptions.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/SceneLoading.h"
#include "engine/platform/DebugPanel.h"
#include "engine/platform/Services.h"
#include "engine/platform/Settings.h"
#include "game/core/GameManager.h"
#include "game/runner/Player.h"
#include "game/runner/PlayerSwipeController.h"
#include "game/save/PlayerManager.h"

namespace game {

namespace {
// Owns the instance behind Current; the pointers and references handed out become invalid on Stop
// or the next Start.
std::unique_ptr<DebugOptions> gCurrent;

// Every stored setting goes, and the emptiness is committed at once.
void DeleteStoredSettings() {
    // This also runs as a callback during a scene reload, so it checks for itself that settings
    // exist.
    if (!engine::Services::HasSettings()) return;
    engine::Settings& settings = engine::Services::GetSettings();
    settings.DeleteAll();
    settings.Save();
}
} // namespace

DebugOptions* DebugOptions::Current() { return gCurrent.get(); }

DebugOptions& DebugOptions::Start(engine::DebugPanel& panel) {
    // A second Start destroys the earlier instance here, and its cached values go with it.
    gCurrent = std::make_unique<DebugOptions>();
    panel.ClearEntries();
    // The entries reach the options through Current, never through a pointer of their own:
    // once the options stop, an entry still held somewhere does nothing.
    const auto with = [](auto use) {
        // Copies the action into a closure without arguments and looks the options up on every
        // press.
        return [use] {
            if (DebugOptions* options = Current()) use(*options);
        };
    };
    panel.AddAction(GameSettings, "Add10000Coin", with([](DebugOptions& o) { o.Add10000Coin(); }));
    panel.AddAction(GameSettings, "ResetAllGame", with([](DebugOptions& o) { o.ResetAllGame(); }));
    // The bounds and step are only handed to the panel; SetPlayerSpeed itself does not clamp.
    panel.AddNumber(PlayerSettings, "PlayerSpeed", MinSpeed, MaxSpeed, SpeedStep,
        [] { return Current() ? Current()->GetPlayerSpeed() : -1.0f; },
        [](float value) {
            if (Current()) Current()->SetPlayerSpeed(value);
        });
    panel.AddNumber(PlayerSettings, "SwipeSpeed", MinSpeed, MaxSpeed, SpeedStep,
        [] { return Current() ? Current()->GetSwipeSpeed() : -1.0f; },
        [](float value) {
            if (Current()) Current()->SetSwipeSpeed(value);
        });
    panel.AddWholeNumber(LevelSettings, "Level", MinLevel, MaxLevel, [] { return Current() ? Current()->GetLevel() : -1; },
        [](int value) {
            if (Current()) Current()->SetLevel(value);
        });
    return *gCurrent;
}

void DebugOptions::Stop(engine::DebugPanel& panel) {
    // The entries leave before the instance is destroyed.
    panel.ClearEntries();
    gCurrent.reset();
}

engine::Scene* DebugOptions::ActiveScene() { return engine::Scene::Active(); }

PlayerManager* DebugOptions::FindPlayerManager() {
    engine::Scene* scene = ActiveScene();
    return scene ? scene->FindObjectOfType<PlayerManager>(true) : nullptr;
}

GameManager* DebugOptions::FindGameManager() {
    engine::Scene* scene = ActiveScene();
    return scene ? scene->FindObjectOfType<GameManager>(true) : nullptr;
}

// The player manager's CurrentPlayer comes first, since a scene search could return another
// Player; the search is the fallback when there is no manager or no current player.
Player* DebugOptions::FindRunner() {
    if (PlayerManager* players = FindPlayerManager())
        if (Player* current = players->CurrentPlayer.Get()) return current;
    engine::Scene* scene = ActiveScene();
    return scene ? scene->FindObjectOfType<Player>(true) : nullptr;
}

// Prefers the steering that the runner itself refers to, so speed and swipe entries act on the
// same character.
PlayerSwipeController* DebugOptions::FindSwipeController() {
    if (Player* runner = FindRunner())
        if (PlayerSwipeController* steering = runner->PlayerSwipeController.Get()) return steering;
    engine::Scene* scene = ActiveScene();
    return scene ? scene->FindObjectOfType<PlayerSwipeController>(true) : nullptr;
}

void DebugOptions::Add10000Coin() {
    if (PlayerManager* players = FindPlayerManager()) players->CoinCountUpdated(10000.0f);
}

void DebugOptions::ResetAllGame() {
    DeleteStoredSettings();
    // The function is passed as the callback for the second deletion. It is a free function and
    // captures nothing, so it depends on neither this instance nor the old scene.
    engine::SceneLoading::RequestReload(DeleteStoredSettings);
}

float DebugOptions::GetPlayerSpeed() {
    // Reads again when nothing is cached or the cached speed's owner is gone. If no runner is
    // found, the previous value is returned unchanged, which is -1 before the first successful
    // read.
    if (mPlayerSpeed < 0.0f || !mPlayerSpeedOf)
        if (Player* runner = FindRunner()) {
            mPlayerSpeed = runner->Speed;
            mPlayerSpeedOf = runner;
        }
    return mPlayerSpeed;
}

void DebugOptions::SetPlayerSpeed(float speed) {
    mPlayerSpeed = speed;
    // Without a runner the owner stays empty, so the next read that finds one replaces the value
    // cached here with that runner's own speed.
    mPlayerSpeedOf = FindRunner();
    if (Player* runner = mPlayerSpeedOf.Get()) runner->Speed = speed;
}

float DebugOptions::GetSwipeSpeed() {
    // Follows the same rule as GetPlayerSpeed, with the steering as owner.
    if (mSwipeSpeed < 0.0f || !mSwipeSpeedOf)
        if (PlayerSwipeController* steering = FindSwipeController()) {
            mSwipeSpeed = steering->SwipeSpeed;
            mSwipeSpeedOf = steering;
        }
    return mSwipeSpeed;
}

void DebugOptions::SetSwipeSpeed(float speed) {
    mSwipeSpeed = speed;
    mSwipeSpeedOf = FindSwipeController();
    if (PlayerSwipeController* steering = mSwipeSpeedOf.Get()) steering->SwipeSpeed = speed;
}

int DebugOptions::GetLevel() {
    // The level has no owner to check: once it is 0 or more, only SetLevel changes it for the life
    // of this instance.
    if (mLevel < 0)
        if (PlayerManager* players = FindPlayerManager()) mLevel = players->GetLevelNumber();
    return mLevel;
}

void DebugOptions::SetLevel(int level) {
    mLevel = level;
    // The level data is set before the reset, so the return to the main menu already finds the new
    // level. Either step is skipped when its manager is absent.
    if (PlayerManager* players = FindPlayerManager()) players->SetLevelData(level);
    if (GameManager* hub = FindGameManager()) hub->ResetToMainMenu();
}

} // namespace game
