#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"

namespace engine {
class Scene;
}
namespace game {
class GameManager;
}

namespace app {

// Hands the first pointer's down and up on the whole screen to the game's input manager,
// in the frame's input stage, as the full-screen panels do: the main menu always, the
// HUD (shown from the start of play until the return to the menu) only while gameplay
// input is accepted; pointer-up always. Stands in for those panels until they exist,
// and for the menu's play button too: a pointer-down on the menu starts the game.
//
//     scene.GetSystem<app::FullScreenPointer>();
class FullScreenPointer : public engine::SceneSystem {
public:
    explicit FullScreenPointer(engine::Scene& scene);
    void RunStage(engine::FrameStage stage) override;

private:
    game::GameManager* Hub();

    engine::Scene& mScene;
    engine::Ref<game::GameManager> mHub;
    engine::Subscriptions mSubscriptions;
    bool mInPlay = false; // the HUD is up (between the start of play and the menu)
};

} // namespace app
