#include "game/airport/ClickerManager.h"

#include "engine/core/Scene.h"
#include "game/airport/AreaManager.h"
#include "game/airport/Passenger.h"
#include "game/core/GameManager.h"
#include "game/runner/InputManager.h"
#include "game/save/PlayerManager.h"
#include "game/feedback/VibrationsManager.h"

namespace game {

void ClickerManager::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mVibrationsManager = gameManager.VibrationsManager;
    mInputManager = gameManager.InputManager;
    mPlayerManager = gameManager.PlayerManager;
}

void ClickerManager::Clicked() {
    // An inactive manager could not end a boost: its routines do not run.
    if (isClicked || !GetGameObject().ActiveInHierarchy()) return;
    // The boost is on before the first handler runs, so a tap raised from a handler (or
    // a second tap in the same frame) is ignored like any other tap during a boost.
    isClicked = true;
    ClickerStateChanged(true);
    VibrationsManager::PlayThrough(mVibrationsManager.Get(), engine::HapticTypes::LightImpact);
    StartRoutine(Boost());
}

engine::Routine ClickerManager::Boost() {
    co_await engine::WaitSeconds{BoostSeconds};
    ClickerStateChanged(false);
    isClicked = false;
}

void ClickerManager::OnDisable() {
    if (!isClicked || GetGameObject().IsBeingDestroyed()) return;
    ClickerStateChanged(false);
    isClicked = false;
}

void ClickerManager::ClickerStateChanged(bool state) { OnClickerStateChanged.Raise(state); }

bool ClickerManager::TapOnFreeSpace() {
    const game::InputManager* input = mInputManager.Get();
    const game::PlayerManager* player = mPlayerManager.Get();
    if (!input || !input->Interactable) return false;
    if (!player || player->CurrentGameMode != GameMode::Idle) return false;
    Clicked();
    return true;
}

void ClickerManager::ConnectAirport(game::AreaManager& areaManager) {
    mAirportSubscriptions.Clear();
    mAreaManager = &areaManager;
    mAirportSubscriptions += OnClickerStateChanged.Subscribe([this](bool state) { ForwardToAirport(state); });
}

void ClickerManager::ForwardToAirport(bool state) {
    if (game::AreaManager* areas = mAreaManager.Get()) areas->OnClickerStateChanged(state);
    // Passengers come and go through the pool; the parked ones keep their multiplier for
    // the next spawn, so they hear the boost too.
    for (game::Passenger* passenger : GetScene().FindObjectsOfType<game::Passenger>(true))
        passenger->OnClickerStateChanged(state);
}

} // namespace game
