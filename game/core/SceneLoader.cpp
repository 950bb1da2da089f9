#include "game/core/SceneLoader.h"

#include "engine/render/TextLabel.h"

namespace game {

void SceneLoader::Start() { StartRoutine(LoadGameScene()); }

engine::Routine SceneLoader::LoadGameScene() {
    if (BeginLoad) BeginLoad(GameSceneName);

    while (mProgressVal <= LastProgress) {
        if (engine::TextLabel* label = ProgressText.Get()) label->Text = std::to_string(mProgressVal) + "%";
        ++mProgressVal;
        co_await engine::WaitSeconds{StepSeconds};
    }

    // Our scenes are built in one go between two frames: the app builds the game scene
    // once activation is allowed, and the loading scene is gone the frame after.
    mActivationAllowed = true;
    for (;;) {
        if (AllowSceneActivation) AllowSceneActivation();
        if (!IsLoadDone || IsLoadDone()) break;
        co_await engine::NextFrame{};
    }
    mFinished = true;
}

} // namespace game
