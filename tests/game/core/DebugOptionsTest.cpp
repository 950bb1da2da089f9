/*
 * Runs the debug panel's entries against a small game scene and checks what they do to the saved
 * record, the runner character and the scene reload. Start() builds and starts the hub with its
 * managers; a test then reads or presses entries by name through the global panel and compares the
 * outcome with the live objects or with the text committed to the in-memory settings. The panel,
 * the services and the reload request are shared by the whole process, so the fixture prepares
 * them before a scene exists and puts them back afterwards. The tests set the remote flag ahead of
 * Start().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneLoading.h"
#include "engine/platform/DebugPanel.h"
#include "engine/platform/MemorySettings.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/platform/Services.h"
#include "game/core/DebugOptions.h"
#include "game/core/DebuggingManager.h"
#include "game/core/GameManager.h"
#include "game/core/RemoteConfigManager.h"
#include "game/runner/Player.h"
#include "game/runner/PlayerSwipeController.h"
#include "game/save/JsonConverter.h"
#include "game/save/PlayerData.h"
#include "game/save/PlayerManager.h"

namespace game {
namespace {

// The first managers of the game scene (remote values, the debugging manager, the record
// and the player manager) on in-memory settings and remote values, started in their order.
class DebugOptionsTest : public ::testing::Test {
protected:
    // The services are given the addresses of fixture members here, before a scene can ask for
    // them. The reset drops a reload request that an earlier test may have left behind.
    DebugOptionsTest() {
        engine::Services::InstallSettings(&mSettings);
        engine::Services::InstallRemoteConfig(&mRemote);
        engine::SceneLoading::Reset();
    }
    // The scene has to go first, while the settings and remote values it was started on are still
    // installed. Left to the member destructors it would go after this body, when both services
    // are already null.
    ~DebugOptionsTest() override {
        mScene.reset();
        Panel().Stop();
        Panel().SetForcedOn(false);
        engine::SceneLoading::Reset();
        engine::Services::InstallRemoteConfig(nullptr);
        engine::Services::InstallSettings(nullptr);
    }

    static engine::DebugPanel& Panel() { return engine::DebugPanel::Get(); }

    // The new scene is built before the assignment releases an old one, so a test that starts
    // twice resets mScene in between to keep two scenes from overlapping.
    void Start() {
        mScene = std::make_unique<engine::Scene>("scnGame");
        auto& root = mScene->CreateGameObject("GameManager");
        mHub = &root.AddComponent<GameManager>();
        const auto place = [&](const char* name) -> engine::GameObject& {
            return mScene->CreateGameObject(name, &root.GetTransform());
        };
        // The references are filled in before Startup(), because the hub initialises the managers
        // it finds placed and skips empty references.
        mHub->RemoteConfigManager = &place("RemoteConfigManager").AddComponent<RemoteConfigManager>();
        mHub->DebuggingManager = &place("DebuggingManager").AddComponent<DebuggingManager>();
        mHub->JsonConverter = &place("JsonConverter").AddComponent<JsonConverter>();
        mHub->PlayerManager = &place("PlayerManager").AddComponent<PlayerManager>();
        mHub->Startup();
    }

    // A runner character with its steering, as a level brings one.
    Player& AddRunner(float speed, float swipeSpeed) {
        // Needs Start() to have run: mScene and mHub are null until then.
        auto& go = mScene->CreateGameObject("Player");
        auto& player = go.AddComponent<Player>();
        auto& steering = go.AddComponent<PlayerSwipeController>();
        player.Speed = speed;
        player.PlayerSwipeController = &steering;
        steering.SwipeSpeed = swipeSpeed;
        mHub->PlayerManager->CurrentPlayer = &player;
        return player;
    }

    // Reads the committed text, not the record in memory, so a change that was not saved does not
    // show. The result is -1 both when no record is stored and when its text gives no record; no
    // test expects that number.
    int StoredLevelNumber() const {
        auto it = mSettings.Committed().find("PlayerData");
        if (it == mSettings.Committed().end()) return -1;
        std::vector<std::string> problems;
        auto record = PlayerData::FromJsonText(std::get<std::string>(it->second), problems);
        return record ? record->LevelNumber : -1;
    }

    engine::MemorySettings mSettings;
    engine::MemoryRemoteConfig mRemote;
    std::unique_ptr<engine::Scene> mScene;
    // Points into mScene, so it dangles after mScene.reset() until the next Start() sets it again.
    GameManager* mHub = nullptr;
};

// Each case is a full start and teardown. Of the remote texts tried, "true" alone turns the panel
// on; "yes please" counts as off, and the developer switch wins over a flag of "false".
TEST_F(DebugOptionsTest, ThePanelIsAvailableOnlyWhenTheRemoteFlagOrTheDeveloperSwitchSaysSo) {
    struct Case {
        const char* Name;
        std::optional<std::string> RemoteFlag; // unset: the service has no value
        bool Forced;
        bool Available;
    };
    const Case cases[] = {
        {"no remote values", std::nullopt, false, false},
        {"flag off", "false", false, false},
        {"flag not a bool", "yes please", false, false},
        {"flag on", "true", false, true},
        {"developer switch", "false", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A flag left from the case before would hide the "no value" state that an unset
        // RemoteFlag stands for.
        mRemote.Values.clear();
        if (c.RemoteFlag) mRemote.Set("IsTweakerOn", *c.RemoteFlag);
        Panel().SetForcedOn(c.Forced);
        Start();
        EXPECT_EQ(Panel().IsAvailable(), c.Available);
        EXPECT_EQ(DebugOptions::Current() != nullptr, c.Available);
        Panel().SetOpen(true);
        EXPECT_EQ(Panel().IsOpen(), c.Available) << "an unavailable panel never opens";
        EXPECT_EQ(Panel().Entries().empty(), !c.Available);
        mScene.reset();
        // In the last case the developer switch is still on at this point, so the panel is gone
        // because of its scene and not because of the switch.
        EXPECT_FALSE(Panel().IsAvailable()) << "the panel goes with its scene";
        EXPECT_FALSE(Panel().IsOpen());
        EXPECT_EQ(DebugOptions::Current(), nullptr);
        EXPECT_FALSE(Panel().Press("Add10000Coin")) << "no entry is left behind";
    }
}

TEST_F(DebugOptionsTest, TheEntriesAreTheFiveOptionsInTheirGroups) {
    mRemote.Set("IsTweakerOn", "true");
    Start();
    EXPECT_EQ(Panel().Groups(), (std::vector<std::string>{"Game Settings", "Player Settings", "Level Settings"}));
    using Kind = engine::DebugPanelEntry::Kind;
    struct Expected {
        const char* Name;
        const char* Group;
        Kind Type;
        float Min, Max, Step;
    };
    // The order of the rows counts, since entries are compared by index. The numbers in the two
    // Action rows are placeholders: the loop moves on before it compares a range for those.
    const Expected expected[] = {
        {"Add10000Coin", "Game Settings", Kind::Action, 0, 0, 1},
        {"ResetAllGame", "Game Settings", Kind::Action, 0, 0, 1},
        {"PlayerSpeed", "Player Settings", Kind::Number, 1, 100, 5},
        {"SwipeSpeed", "Player Settings", Kind::Number, 1, 100, 5},
        {"Level", "Level Settings", Kind::WholeNumber, 1, 100, 1},
    };
    // Stops the test on a wrong size, as the loop below indexes the entries by the length of the
    // expected list.
    ASSERT_EQ(Panel().Entries().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const engine::DebugPanelEntry& e = Panel().Entries()[i];
        SCOPED_TRACE(expected[i].Name);
        EXPECT_EQ(e.Name, expected[i].Name);
        EXPECT_EQ(e.Group, expected[i].Group);
        EXPECT_EQ(e.Type, expected[i].Type);
        if (e.Type == Kind::Action) continue;
        EXPECT_EQ(e.Min, expected[i].Min);
        EXPECT_EQ(e.Max, expected[i].Max);
        EXPECT_EQ(e.Step, expected[i].Step);
    }
}

TEST_F(DebugOptionsTest, Add10000CoinAddsToTheSavedBalanceAndAnnouncesIt) {
    mRemote.Set("IsTweakerOn", "true");
    Start();
    std::vector<float> changes;
    // The handle is kept in a local because dropping it would end the subscription.
    auto subscription = mHub->PlayerManager->OnCoinCountChanged.Subscribe([&](float c) { changes.push_back(c); });
    const float before = mHub->PlayerManager->GetTotalCoinCount();
    ASSERT_TRUE(Panel().Press("Add10000Coin"));
    EXPECT_FLOAT_EQ(mHub->PlayerManager->GetTotalCoinCount(), before + 10000.0f);
    // The event is expected to carry the amount added, 10000, while the balance above is checked
    // relative to what was there before.
    EXPECT_EQ(changes, std::vector<float>{10000.0f});
    std::vector<std::string> problems;
    auto stored = PlayerData::FromJsonText(std::get<std::string>(mSettings.Committed().at("PlayerData")), problems);
    ASSERT_TRUE(stored);
    EXPECT_FLOAT_EQ(stored->CoinCount, before + 10000.0f) << "the coins are saved at once";
}

TEST_F(DebugOptionsTest, SettingTheLevelSavesItThenResetsToTheMainMenu) {
    mRemote.Set("IsTweakerOn", "true");
    Start();
    int resets = 0;
    int levelWhenReset = 0;
    // The stored level is read inside the handler, which fixes what was committed at the moment of
    // the reset. A reset raised before the save would still find the old level here.
    auto subscription = mHub->OnResetToMainMenu.Subscribe([&] {
        ++resets;
        levelWhenReset = StoredLevelNumber();
    });
    EXPECT_EQ(Panel().Number("Level"), 1.0f) << "read from the player manager";

    ASSERT_TRUE(Panel().SetNumber("Level", 7.0f));
    EXPECT_EQ(StoredLevelNumber(), 7);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(levelWhenReset, 7) << "the record is saved before the reset";
    EXPECT_EQ(Panel().Number("Level"), 7.0f);

    // The panel holds a number within the entry's range, as a whole number.
    struct Case {
        float Given;
        int Stored;
    };
    // 250 is held at the maximum of 100, -3 is raised to the minimum of 1, and 12.6 is rounded to
    // 13 rather than cut to 12.
    for (const Case c : {Case{250.0f, 100}, Case{-3.0f, 1}, Case{12.6f, 13}}) {
        SCOPED_TRACE(c.Given);
        ASSERT_TRUE(Panel().SetNumber("Level", c.Given));
        EXPECT_EQ(StoredLevelNumber(), c.Stored);
    }
    EXPECT_FALSE(Panel().SetNumber("Level", std::nanf(""))) << "not a number changes nothing";
    EXPECT_EQ(StoredLevelNumber(), 13);
    // One reset for the 7 and one for each of the three cases make 4; the refused value adds none.
    EXPECT_EQ(resets, 4);
}

TEST_F(DebugOptionsTest, TheLevelIsReadOnceThenCached) {
    mRemote.Set("IsTweakerOn", "true");
    Start();
    // Set before the option is first read, so the first read finds 4 and caches it. The 5 that
    // follows reaches the player manager but not the cached option.
    mHub->PlayerManager->SetLevelData(4);
    EXPECT_EQ(Panel().Number("Level"), 4.0f);
    mHub->PlayerManager->SetLevelData(5); // the game moves on; the option keeps what it read
    EXPECT_EQ(Panel().Number("Level"), 4.0f);
}

TEST_F(DebugOptionsTest, PlayerAndSwipeSpeedAreReadFromTheRunnerCachedAndWrittenToIt) {
    mRemote.Set("IsTweakerOn", "true");
    Start();
    // The -1 for a missing character is not cached: once a runner exists, the same entry reads 5.
    EXPECT_EQ(Panel().Number("PlayerSpeed"), -1.0f) << "no runner character: nothing to read";
    Player& runner = AddRunner(5.0f, 1.0f);

    EXPECT_EQ(Panel().Number("PlayerSpeed"), 5.0f);
    EXPECT_EQ(Panel().Number("SwipeSpeed"), 1.0f);
    runner.Speed = 3.5f; // the level end slows the character; the option keeps what it read
    EXPECT_EQ(Panel().Number("PlayerSpeed"), 5.0f);

    ASSERT_TRUE(Panel().SetNumber("PlayerSpeed", 40.0f));
    ASSERT_TRUE(Panel().SetNumber("SwipeSpeed", 500.0f)); // held at 100
    EXPECT_EQ(runner.Speed, 40.0f);
    EXPECT_EQ(runner.PlayerSwipeController->SwipeSpeed, 100.0f);
    EXPECT_EQ(Panel().Number("PlayerSpeed"), 40.0f);
    EXPECT_EQ(Panel().Number("SwipeSpeed"), 100.0f);

    // The next level's character: the options show what it runs at, not the old one's.
    mScene->DestroyImmediate(runner.GetGameObject());
    // The options still held 40 and 100 for the destroyed runner. Reading 6 and 2 shows that the
    // cached values are dropped along with the character they came from.
    AddRunner(6.0f, 2.0f);
    EXPECT_EQ(Panel().Number("PlayerSpeed"), 6.0f);
    EXPECT_EQ(Panel().Number("SwipeSpeed"), 2.0f);
}

TEST_F(DebugOptionsTest, ResetAllGameWipesTheSaveAndAsksForTheSceneAgain) {
    mRemote.Set("IsTweakerOn", "true");
    // A setting outside the player record, so that the empty settings further down prove a full
    // wipe and not just the loss of the record.
    mSettings.SetInt("SoundEnabled", 0);
    Start();
    mHub->PlayerManager->SetLevelData(9);
    ASSERT_FALSE(mSettings.Committed().empty());

    ASSERT_TRUE(Panel().Press("ResetAllGame"));
    EXPECT_TRUE(mSettings.All().empty());
    EXPECT_TRUE(mSettings.Committed().empty()) << "the wiped save is committed";
    ASSERT_TRUE(engine::SceneLoading::ReloadRequested());

    // What the old scene saves before it is gone does not survive the start-over.
    mHub->PlayerManager->SetLevelData(3);
    // Taking the request also clears it, which the next check relies on; a second scene change
    // would not repeat it.
    std::optional<engine::SceneLoading::Request> request = engine::SceneLoading::TakeReloadRequest();
    ASSERT_TRUE(request);
    EXPECT_FALSE(engine::SceneLoading::ReloadRequested());
    // The order is that of a scene change: the old scene is destroyed, then BetweenScenes runs,
    // then the new scene starts. Run any earlier, the wipe could be followed by another save from
    // the old scene.
    mScene.reset();
    ASSERT_TRUE(request->BetweenScenes);
    request->BetweenScenes();
    EXPECT_TRUE(mSettings.Committed().empty());

    // Start-up after the reset makes a fresh player record.
    Start();
    // Neither the 9 saved before the wipe nor the 3 saved after it comes back; the fresh record
    // starts at level 1.
    EXPECT_EQ(StoredLevelNumber(), 1);
    EXPECT_EQ(mHub->JsonConverter->PlayerData.CoinCount, PlayerData{}.CoinCount);
    EXPECT_TRUE(Panel().IsAvailable()) << "the remote flag still holds in this run";
    EXPECT_EQ(Panel().Number("Level"), 1.0f) << "the new options read again";
}

} // namespace
} // namespace game
