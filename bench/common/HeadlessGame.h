#pragma once
// The shipped game scene built headless on in-memory settings, as the benchmarks of the
// game's frames start from; the scene's frames then run at a fixed 1/60 s step.
#include "content/GameScene.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/MemorySettings.h"
#include "engine/platform/Services.h"

namespace bench {

struct HeadlessGame {
    explicit HeadlessGame(game::GameMode mode) {
        engine::Time::Reset();
        engine::Time::SetFixedStep(true);
        engine::Services::InstallSettings(&settings);
        content::GameSceneOptions options;
        options.StartGameMode = mode;
        built = content::BuildGameScene(scene, options);
    }
    ~HeadlessGame() { engine::Services::InstallSettings(nullptr); }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::MemorySettings settings;
    engine::Scene scene{"scnGame"};
    content::GameSceneResult built;
};

} // namespace bench
