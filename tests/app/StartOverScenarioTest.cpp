#include <optional>
#include <string>

#include "tests/scenario/GameScenario.h"
#include "app/CommandLine.h"
#include "app/GameInPlay.h"
#include "app/SettingsTransfer.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoading.h"
#include "engine/platform/DebugPanel.h"
#include "engine/platform/RemoteConfig.h"
#include "game/airport/PassengerSpawnerManager.h"
#include "game/core/DebugOptions.h"
#include "game/save/IncrementalManager.h"

namespace scenario {
namespace {

// Starting over from the debug options panel, the way the app does it: the panel's
// ResetAllGame in the middle of play, then the app's own start-over of the game scene.
// What the game then saves must be what a fresh launch doing the same saves.
class StartOverScenario : public GameScenario {
protected:
    static constexpr std::uint32_t Seed = 1234;

    StartOverScenario() {
        mRemote.Set("IsTweakerOn", "true");
        engine::Services::InstallRemoteConfig(&mRemote);
        engine::SceneLoading::Reset();
        mOptions.Seed = Seed;
    }
    ~StartOverScenario() override {
        Scene.reset();
        mGame.TearDown();
        engine::DebugPanel::Get().Stop();
        engine::SceneLoading::Reset();
        engine::Services::InstallRemoteConfig(nullptr);
    }

    // A launch on the fixture's settings, as the app builds the game.
    void Launch(game::GameMode mode) {
        engine::Random::Seed(Seed);
        mOptions.StartMode = mode;
        const std::string error = mGame.Build(mOptions, nullptr);
        ASSERT_EQ(error, "");
        Adopt();
    }

    // The panel's ResetAllGame, pressed during a frame; after the frame the app finds the
    // request and starts the game over.
    void PressResetAllGame() {
        ASSERT_TRUE(engine::DebugPanel::Get().IsAvailable());
        ASSERT_TRUE(engine::DebugPanel::Get().Press("ResetAllGame"));
        Frame(); // the rest of the frame still runs on the old scene
        std::optional<engine::SceneLoading::Request> reload = engine::SceneLoading::TakeReloadRequest();
        ASSERT_TRUE(reload) << "the reset asks for the scene again";
        engine::Ref<game::GameManager> oldHub = &Hub();
        mGame.Scene = std::move(Scene);
        const std::string error = mGame.StartOver(*reload, mOptions, nullptr);
        ASSERT_EQ(error, "");
        EXPECT_FALSE(oldHub) << "the old game is gone";
        Adopt();
    }

    // What both games do after their start: play a while, buy a runner upgrade, save.
    void PlayTheSameAndSave() {
        Frames(30);
        Hub().StartGame();
        Frames(240);
        Players().CoinCountUpdated(500.0f);
        Frames(10);
        ASSERT_TRUE(Settings.Save());
    }

    // A launch of its own on empty settings doing the same: what a fresh launch stores.
    std::string FreshLaunchDump(game::GameMode mode) {
        Scene.reset();
        mGame.TearDown();
        engine::MemorySettings fresh;
        engine::Services::InstallSettings(&fresh);
        engine::Time::Reset();
        engine::Input::Reset();
        Launch(mode);
        PlayTheSameAndSave();
        const std::string dump = app::DumpSettings(fresh);
        Scene.reset();
        mGame.TearDown();
        engine::Services::InstallSettings(&Settings);
        return dump;
    }

    engine::MemoryRemoteConfig mRemote;
    app::CommandLine mOptions;
    app::GameInPlay mGame;

private:
    // The fixture's helpers drive the scene the game has now.
    void Adopt() {
        Scene = std::move(mGame.Scene);
        Built.Ok = true;
        Built.GameManager = mGame.Hub();
    }
};

TEST_F(StartOverScenario, ResetInTheMiddleOfARunnerLevelLeavesAGameEqualToAFreshLaunch) {
    Launch(game::GameMode::Runner);
    Players().CoinCountUpdated(2500.0f);
    Play();
    Frames(180); // running, tickets flying, routines and tweens under way
    ASSERT_NE(Runner(), nullptr);
    ASSERT_GT(Runner()->GetTransform().Position().z, 1.0f) << "in the middle of the level";

    PressResetAllGame();
    EXPECT_EQ(Record().LevelNumber, 1);
    EXPECT_EQ(Record().CoinCount, game::PlayerData{}.CoinCount) << "a fresh player record";
    EXPECT_TRUE(engine::DebugPanel::Get().IsAvailable()) << "the new game has the panel too";
    EXPECT_FALSE(engine::DebugPanel::Get().IsOpen());
    PlayTheSameAndSave();
    const std::string afterReset = app::DumpSettings(Settings);

    EXPECT_EQ(afterReset, FreshLaunchDump(game::GameMode::Runner));
}

TEST_F(StartOverScenario, ResetInTheMiddleOfTheAirportLeavesAGameEqualToAFreshLaunch) {
    Launch(game::GameMode::Idle);
    Hub().StartGame();
    Players().CoinCountUpdated(100000.0f);
    game::IncrementalManager& upgrades = *Hub().IncrementalManager;
    const game::IdleIncrementalData* xray = upgrades.GetIdleIncrementalData(game::IdleIncrementalTypes::Xray);
    ASSERT_NE(xray, nullptr);
    upgrades.IdleIncrementalPurchased(game::IdleIncrementalTypes::Xray, game::IncrementalManager::GetCost(*xray));
    Frames(60 * 20); // passengers walking and queueing, units serving
    ASSERT_GT(Hub().PassengerSpawnerManager->SpawnedCount(), 0);

    PressResetAllGame();
    EXPECT_EQ(Hub().PassengerSpawnerManager->SpawnedCount(), 0);
    PlayTheSameAndSave();
    const std::string afterReset = app::DumpSettings(Settings);

    EXPECT_EQ(afterReset, FreshLaunchDump(game::GameMode::Idle));
}

TEST_F(StartOverScenario, TwoResetsInARowLeaveOneGameWithOnePanel) {
    Launch(game::GameMode::Runner);
    PressResetAllGame();
    PressResetAllGame();
    EXPECT_EQ(Scene->FindObjectsOfType<game::GameManager>(true).size(), 1u);
    EXPECT_EQ(engine::DebugPanel::Get().Entries().size(), 5u) << "the options are registered once";
    ASSERT_NE(game::DebugOptions::Current(), nullptr);
    EXPECT_EQ(engine::DebugPanel::Get().Number("Level"), 1.0f);
}

} // namespace
} // namespace scenario
