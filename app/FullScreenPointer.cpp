#include "app/FullScreenPointer.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/airport/ClickerManager.h"
#include "game/core/GameManager.h"
#include "game/runner/InputManager.h"

namespace app {

FullScreenPointer::FullScreenPointer(engine::Scene& scene) : mScene(scene) {
    Hub(); // follow the start of play from the first frame, whoever starts it
}

game::GameManager* FullScreenPointer::Hub() {
    if (game::GameManager* hub = mHub.Get()) return hub;
    mHub.Reset(mScene.FindObjectOfType<game::GameManager>(true));
    mSubscriptions.Clear();
    if (game::GameManager* hub = mHub.Get()) {
        mSubscriptions += hub->OnStartGame.Subscribe([this] { mInPlay = true; });
        mSubscriptions += hub->OnResetToMainMenu.Subscribe([this] { mInPlay = false; });
    }
    return mHub.Get();
}

void FullScreenPointer::RunStage(engine::FrameStage stage) {
    if (stage != engine::FrameStage::Input || engine::Input::TouchCount() == 0) return;
    game::GameManager* hub = Hub();
    game::InputManager* input = hub ? hub->InputManager.Get() : nullptr;
    if (!input) return;

    const engine::Touch first = engine::Input::GetTouch(0);
    switch (first.Phase) {
    case engine::TouchPhase::Began:
        if (!mInPlay) {
            // The main menu's play button: until the menu exists, a tap anywhere on it
            // starts the game, and the same press goes on to steer. It boosts nothing.
            input->Touched(first.Position);
            hub->StartGame();
            break;
        }
        if (input->Interactable) input->Touched(first.Position);
        // The HUD's free space: a tap there boosts the idle airport. The clicker checks
        // the mode and that gameplay input is accepted (never on the main menu).
        if (hub->ClickerManager) hub->ClickerManager->TapOnFreeSpace();
        break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled: input->TouchEnd(first.Position); break;
    default: break;
    }
}

} // namespace app
