#pragma once
#include <string>

#include "content/UiData.h"

namespace engine {
class GameObject;
class UIText;
} // namespace engine
namespace game {
class UIManager;
}

namespace content {

struct ScreensResult {
    bool Ok = false;
    std::string Error;                  // one line naming the screen and the missing pieces
    game::UIManager* UIManager = nullptr;
    engine::UIText* CountdownText = nullptr;
};

// Builds the game's screens from ui.json: one screen-space canvas, every panel the game
// has in its slot of the UI manager (in Panels order), each panel's controls and labels
// wired from the pieces of its layout, and the countdown's label on top. The UI manager
// is placed under `managersRoot` like every other manager.
ScreensResult BuildScreens(engine::GameObject& managersRoot, const UiData& data);

} // namespace content
