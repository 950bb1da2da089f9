/*
 * Checks the hub that starts the managers and carries the game's events between components. On the
 * start-up side, Startup() applies engine-wide settings and initialises the placed managers once,
 * in a fixed order, passing over empty references. On the event side, a raising method on the hub
 * reaches the handlers subscribed to the matching event, and a component's subscriptions end when
 * it is destroyed. The fixture installs in-memory settings before a test runs, because loading the
 * player record writes to them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/MemorySettings.h"
#include "engine/platform/Services.h"
#include "game/core/GameManager.h"
#include "game/save/JsonConverter.h"

namespace game {
namespace {

// Records the order in which the hub initialises it.
class OrderProbe : public CustomBehaviour {
public:
    // Owned by the test and set right after the probe is added; Initialize uses it without a null
    // check.
    std::vector<std::string>* Journal = nullptr;
    void Initialize(game::GameManager& gameManager) override {
        CustomBehaviour::Initialize(gameManager);
        // The object's name is what gets written, so one class can stand in for several managers.
        Journal->push_back(GetGameObject().Name());
    }
};

// A subscriber the way game components subscribe: in Initialize, kept as members.
class LevelListener : public CustomBehaviour {
public:
    int Completed = 0;
    std::vector<GameMode> Modes;
    void Initialize(game::GameManager& gameManager) override {
        CustomBehaviour::Initialize(gameManager);
        mSubscriptions += gameManager.OnLevelCompleted.Subscribe([this] { ++Completed; });
        mSubscriptions += gameManager.OnGameModeChanged.Subscribe([this](GameMode m) { Modes.push_back(m); });
    }

private:
    // Goes away with the component and takes its handlers off the events. The handlers capture
    // this, so they must not outlive it.
    engine::Subscriptions mSubscriptions;
};

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Services::InstallSettings(&mSettings); }
    void TearDown() override { engine::Services::InstallSettings(nullptr); }

    engine::MemorySettings mSettings;
    engine::Scene mScene;
    // Initialised from mScene, so it has to be declared after it. The scene owns the hub; a test
    // that destroys the hub's object must not use this reference again.
    game::GameManager& mHub = mScene.CreateGameObject("GameManager").AddComponent<game::GameManager>();
};

TEST_F(GameManagerTest, StartupAppliesEngineSettingsAndLoadsThePlayerRecord) {
    // The values set here and below differ from the ones expected later, so the checks prove that
    // Startup() wrote them.
    engine::AppSettings::TargetFrameRate = 0;
    engine::AppSettings::ScreenNeverSleeps = false;
    engine::NavigationSettings& navigation = mScene.GetSystem<engine::NavigationSystem>().Settings;
    navigation.AvoidancePredictionTime = 2.0f;
    navigation.MaxPathIterationsPerFrame = 100;
    auto& converter = mScene.CreateGameObject("JsonConverter").AddComponent<game::JsonConverter>();
    mHub.JsonConverter = converter;

    mHub.Startup();

    EXPECT_EQ(engine::AppSettings::TargetFrameRate, 60);
    EXPECT_TRUE(engine::AppSettings::ScreenNeverSleeps);
    EXPECT_FLOAT_EQ(navigation.AvoidancePredictionTime, 0.5f);
    EXPECT_EQ(navigation.MaxPathIterationsPerFrame, 5000);
    EXPECT_EQ(converter.GameManager(), &mHub);
    EXPECT_TRUE(mSettings.Committed().count("PlayerData")) << "first launch stores a new record";
    EXPECT_TRUE(mHub.HasStarted());

    // A second start-up does not initialise the managers again.
    converter.PlayerData.CoinCount = 42.0f;
    mHub.Startup();
    EXPECT_EQ(converter.PlayerData.CoinCount, 42.0f);
}

TEST_F(GameManagerTest, StartupWithoutManagersIsHarmless) {
    EXPECT_TRUE(mHub.ManagersInStartupOrder().empty());
    mHub.Startup();
    EXPECT_TRUE(mHub.HasStarted());
    // With no converter placed, nothing loads a player record and so nothing is written to the
    // settings.
    EXPECT_TRUE(mSettings.All().empty());
}

TEST_F(GameManagerTest, StartupOrderListsPlacedManagersOnly) {
    auto& converter = mScene.CreateGameObject("JsonConverter").AddComponent<game::JsonConverter>();
    mHub.JsonConverter = converter;
    auto order = mHub.ManagersInStartupOrder();
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0].Get(), &converter);

    // The hub's own field is not touched: the reference turns empty when its target is destroyed,
    // and a newly asked-for list leaves it out.
    mScene.DestroyImmediate(converter.GetGameObject());
    EXPECT_TRUE(mHub.ManagersInStartupOrder().empty()) << "a destroyed manager is an empty reference";
}

TEST_F(GameManagerTest, InitializeManagersKeepsTheOrderAndSkipsEmptyReferences) {
    std::vector<std::string> journal;
    auto probe = [&](const char* name) -> OrderProbe& {
        auto& p = mScene.CreateGameObject(name).AddComponent<OrderProbe>();
        p.Journal = &journal;
        return p;
    };
    OrderProbe& remote = probe("RemoteConfigManager");
    OrderProbe& gone = probe("Gone");
    OrderProbe& json = probe("JsonConverter");
    OrderProbe& ui = probe("UIManager");
    // Mixes three kinds of empty reference among the live probes: a null, a default-made one, and
    // one to "Gone", which is destroyed after the list is built and so turns empty inside it.
    std::vector<engine::Ref<CustomBehaviour>> order{remote, nullptr, gone, json, engine::Ref<CustomBehaviour>(), ui};
    mScene.DestroyImmediate(gone.GetGameObject());

    mHub.InitializeManagers(order);

    EXPECT_EQ(journal, (std::vector<std::string>{"RemoteConfigManager", "JsonConverter", "UIManager"}));
    EXPECT_EQ(ui.GameManager(), &mHub);
}

TEST_F(GameManagerTest, EventsWithoutHandlersDoNothing) {
    // Raising an event that has no handlers must not even log a message, which the empty capture
    // at the end confirms.
    engine::LogCapture log;
    mHub.StartGame();
    mHub.CountdownFinished();
    mHub.GameFinished();
    mHub.RestartGame();
    mHub.ResumeGame();
    mHub.ResetToMainMenu();
    mHub.LevelCompleted();
    mHub.LevelFailed();
    mHub.TargetPressed(2.0f);
    mHub.GameModeChanged(GameMode::Idle);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GameManagerTest, EachRaiseReachesItsOwnEventWithItsArgument) {
    std::vector<std::string> heard;
    // Declared after heard, so the handlers that refer to that list are removed before it is
    // destroyed.
    engine::Subscriptions subs;
    subs += mHub.OnStartGame.Subscribe([&] { heard.push_back("StartGame"); });
    subs += mHub.OnCountdownFinished.Subscribe([&] { heard.push_back("CountdownFinished"); });
    subs += mHub.OnGameFinished.Subscribe([&] { heard.push_back("GameFinished"); });
    subs += mHub.OnRestartGame.Subscribe([&] { heard.push_back("RestartGame"); });
    subs += mHub.OnResumeGame.Subscribe([&] { heard.push_back("ResumeGame"); });
    subs += mHub.OnResetToMainMenu.Subscribe([&] { heard.push_back("ResetToMainMenu"); });
    subs += mHub.OnLevelCompleted.Subscribe([&] { heard.push_back("LevelCompleted"); });
    subs += mHub.OnLevelFailed.Subscribe([&] { heard.push_back("LevelFailed"); });
    subs += mHub.OnTargetPressed.Subscribe([&](float m) { heard.push_back("TargetPressed " + std::to_string(m)); });
    subs += mHub.OnGameModeChanged.Subscribe(
        [&](GameMode m) { heard.push_back("GameModeChanged " + std::to_string(static_cast<int>(m))); });

    mHub.StartGame();
    mHub.CountdownFinished();
    mHub.GameFinished();
    mHub.RestartGame();
    mHub.ResumeGame();
    mHub.ResetToMainMenu();
    mHub.LevelCompleted();
    mHub.LevelFailed();
    mHub.TargetPressed(1.5f);
    mHub.GameModeChanged(GameMode::Runner);

    // Ten raises must give exactly these ten entries in this order; a method wired to the wrong
    // event would swap, add or lose one. std::to_string prints a float with six decimals, hence
    // 1.500000, and the mode is written as its enum number.
    EXPECT_EQ(heard, (std::vector<std::string>{"StartGame", "CountdownFinished", "GameFinished", "RestartGame",
                         "ResumeGame", "ResetToMainMenu", "LevelCompleted", "LevelFailed", "TargetPressed 1.500000",
                         "GameModeChanged 1"}));
}

TEST_F(GameManagerTest, DestroyedSubscriberIsNoLongerCalled) {
    auto& stays = mScene.CreateGameObject("Stays").AddComponent<LevelListener>();
    auto& goes = mScene.CreateGameObject("Goes").AddComponent<LevelListener>();
    stays.Initialize(mHub);
    goes.Initialize(mHub);
    mHub.LevelCompleted();
    EXPECT_EQ(goes.Completed, 1);

    // Destroy() takes effect with the next frame, unlike DestroyImmediate(), so a frame is run
    // before the handlers are counted. From then on goes must not be touched.
    mScene.Destroy(goes.GetGameObject());
    mScene.RunFrames(1);
    EXPECT_EQ(mHub.OnLevelCompleted.HandlerCount(), 1u);
    EXPECT_EQ(mHub.OnGameModeChanged.HandlerCount(), 1u);
    mHub.LevelCompleted();
    mHub.GameModeChanged(GameMode::Idle);
    // One call from before the other listener was destroyed and one from after it.
    EXPECT_EQ(stays.Completed, 2);
    EXPECT_EQ(stays.Modes, std::vector<GameMode>{GameMode::Idle});
}

TEST_F(GameManagerTest, SubscriberOutlivingTheHubIsDestroyedSafely) {
    auto& listener = mScene.CreateGameObject("Listener").AddComponent<LevelListener>();
    listener.Initialize(mHub);
    // The hub and its events go first here, the reverse of the test above. The listener's link to
    // the hub then reads as null instead of dangling.
    mScene.DestroyImmediate(mHub.GetGameObject());
    EXPECT_EQ(listener.GameManager(), nullptr);
    mScene.DestroyImmediate(listener.GetGameObject()); // its subscriptions find no event: nothing to remove
}

} // namespace
} // namespace game
