#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class TextLabel;
}

namespace game {

// The one script of the small loading scene shown at launch. When it starts it asks for
// the game scene "scnGame" to be loaded with its activation held back, counts "0%" up to
// "100%" on ProgressText (one step every 0.005 s), then lets the loaded scene replace the
// loading scene: once a frame it allows activation until the load reports done.
//
// Who runs the scenes (the app) does the loading and is wired in through the three
// hooks below; a hook left empty is skipped (without IsLoadDone the load counts as done).
//
//     auto& loader = go.AddComponent<game::SceneLoader>();
//     loader.ProgressText = &label;
//     loader.AllowSceneActivation = [&] { switchToGame = true; };
//     loader.IsLoadDone = [&] { return gameBuilt; };
class SceneLoader : public engine::Component {
public:
    static constexpr const char* GameSceneName = "scnGame";
    static constexpr float StepSeconds = 0.005f; // between two percent steps
    static constexpr std::int32_t LastProgress = 100;

    engine::Ref<engine::TextLabel> ProgressText;

    // Begins loading the named scene; it must not replace the loading scene yet.
    std::function<void(const std::string& sceneName)> BeginLoad;
    // From now on the loaded scene may replace the loading scene.
    std::function<void()> AllowSceneActivation;
    // True once the loaded scene has replaced (or is about to replace) the loading scene.
    std::function<bool()> IsLoadDone;

    // The next percentage to show: 0 at first, 101 once "100%" is shown.
    std::int32_t ProgressValue() const { return mProgressVal; }
    // The count is over and the load was told it may activate.
    bool ActivationAllowed() const { return mActivationAllowed; }
    // The routine has run to its end (the load reported done).
    bool Finished() const { return mFinished; }

protected:
    void Start() override;

private:
    engine::Routine LoadGameScene();

    std::int32_t mProgressVal = 0;
    bool mActivationAllowed = false;
    bool mFinished = false;
};

} // namespace game
