/*
 * Checks how the player record is loaded, saved and recovered through in-memory settings. The
 * converter works with three keys: "PlayerData" holds the record, "PlayerData.bak" holds the same
 * text as a backup, and "PlayerData.corrupt" keeps text that could not be used. Tests seed these
 * keys, start a converter on a hub, and then compare the live record, the committed text, the
 * number of saves and the log.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/MemorySettings.h"
#include "engine/platform/Services.h"
#include "game/core/GameManager.h"
#include "game/save/JsonConverter.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

class JsonConverterTest : public ::testing::Test {
protected:
    // Must happen before a converter is started, because the converter reaches its settings
    // through the service.
    void SetUp() override { engine::Services::InstallSettings(&mSettings); }
    void TearDown() override { engine::Services::InstallSettings(nullptr); }

    // What the last committed save holds under `key` ("" when nothing).
    std::string Committed(const std::string& key) const {
        auto it = mSettings.Committed().find(key);
        if (it == mSettings.Committed().end()) return "";
        // A value of another type gives a null pointer here and is reported as "", just like a
        // missing key.
        const auto* text = std::get_if<std::string>(&it->second);
        return text ? *text : "";
    }

    // A converter started the way the game starts it.
    JsonConverter& StartConverter() {
        // Every call adds a new hub and converter to the same scene while the settings stay, so a
        // second call acts as a restart of the game.
        auto& hub = mScene.CreateGameObject("GameManager").AddComponent<game::GameManager>();
        auto& converter = mScene.CreateGameObject("JsonConverter").AddComponent<game::JsonConverter>();
        converter.Initialize(hub);
        return converter;
    }

    // Uses the record's own ToJsonText(), so the result can be compared character by character
    // with what the converter stores.
    std::string RecordText(int level, float coins) {
        PlayerData r;
        r.LevelNumber = level;
        r.CoinCount = coins;
        return r.ToJsonText();
    }

    // Declared before the scene and so destroyed after it.
    engine::MemorySettings mSettings;
    engine::Scene mScene;
};

TEST_F(JsonConverterTest, FirstLaunchStoresANewRecordAtOnce) {
    engine::LogCapture log;
    JsonConverter& converter = StartConverter();

    EXPECT_EQ(converter.PlayerData, PlayerData{});
    // A single commit covers both the record and its backup.
    EXPECT_EQ(mSettings.SaveCount(), 1);
    const Json stored = Json::parse(Committed("PlayerData"));
    EXPECT_EQ(stored["LevelNumber"], 1);
    EXPECT_EQ(stored["CoinCount"], 0);
    // The size is asserted first because the lines below index up to entry 19. In a new record the
    // first entry's state differs from all the others.
    ASSERT_EQ(stored["PlayerPurchaseData"].size(), 20u);
    EXPECT_EQ(stored["PlayerPurchaseData"][0]["PurchaseState"], 0);
    for (std::size_t i = 1; i < 20; ++i) EXPECT_EQ(stored["PlayerPurchaseData"][i]["PurchaseState"], 2);
    EXPECT_EQ(Committed("PlayerData.bak"), Committed("PlayerData"));
    EXPECT_TRUE(log.Lines().empty()) << "a first launch is no error";
}

TEST_F(JsonConverterTest, StoredRecordIsLoadedWithoutSaving) {
    // Set without Save(), so the count stays at 0 unless the converter itself commits something.
    mSettings.SetString("PlayerData", RecordText(9, 250.5f));
    JsonConverter& converter = StartConverter();
    EXPECT_EQ(converter.PlayerData.LevelNumber, 9);
    EXPECT_EQ(converter.PlayerData.CoinCount, 250.5f);
    EXPECT_EQ(mSettings.SaveCount(), 0);
}

TEST_F(JsonConverterTest, SaveRoundTripsAndUnchangedSavesWriteTheSameText) {
    JsonConverter& converter = StartConverter();
    converter.PlayerData.LevelNumber = 5;
    converter.PlayerData.CoinCount = 1234.5f;
    converter.PlayerData.IncrementalData.push_back({"Power", IncrementalTypes::LuggagePower, 3, -1, 90,
        IncrementalUpdateType::Increase, 0.0f, 12.5f, {}});
    converter.SavePlayerData();
    const std::string first = Committed("PlayerData");
    converter.SavePlayerData();
    EXPECT_EQ(Committed("PlayerData"), first);

    // A copy is kept and the live record is then wiped, so a match after loading can only come
    // from the stored text.
    const PlayerData live = converter.PlayerData;
    converter.PlayerData = PlayerData{};
    converter.LoadPlayerData();
    EXPECT_EQ(converter.PlayerData, live);
    // Saving the loaded record must give the same text again, which shows that numbers do not
    // drift from one round trip to the next.
    converter.SavePlayerData();
    EXPECT_EQ(Committed("PlayerData"), first);
}

TEST_F(JsonConverterTest, EachSaveCommitsTheRecordWithTheSameTextAsItsBackup) {
    JsonConverter& converter = StartConverter();
    // The second 20 leaves the record unchanged, yet that save must still commit.
    for (float coins : {10.0f, 20.0f, 20.0f}) {
        const int saves = mSettings.SaveCount();
        converter.PlayerData.CoinCount = coins;
        converter.SavePlayerData();
        EXPECT_EQ(mSettings.SaveCount(), saves + 1) << "one commit for the record and its backup";
        EXPECT_EQ(Json::parse(Committed("PlayerData"))["CoinCount"], coins);
        EXPECT_EQ(Committed("PlayerData.bak"), Committed("PlayerData")) << coins;
    }
}

// Whatever damages the stored record after the last save, the game goes on from that save:
// level 4, not the level before it.
TEST_F(JsonConverterTest, ARecordDamagedAfterASaveIsRecoveredWithNothingLost) {
    struct Case {
        const char* Name;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        std::string (*Damage)(const std::string& text);
    };
    const Case cases[] = {
        {"cut short", [](const std::string& text) { return text.substr(0, text.size() / 2); }},
        {"not an object", [](const std::string&) { return std::string("[4]"); }},
        {"unusable value",
         [](const std::string& text) {
             // Json keeps the order of its keys, so only the value of LevelNumber changes. The
             // text still parses, and it is the wrong type that sends the load to the backup.
             Json j = Json::parse(text);
             j["LevelNumber"] = "four";
             return j.dump();
         }},
    };
    for (const Case& c : cases) {
        // Clears all keys so that a backup or kept text from the previous case cannot influence
        // this one.
        mSettings.DeleteAll();
        JsonConverter& played = StartConverter();
        for (int level = 2; level <= 4; ++level) {
            played.PlayerData.LevelNumber = level;
            played.PlayerData.CoinCount = 100.0f * static_cast<float>(level);
            played.SavePlayerData();
        }
        const std::string saved = Committed("PlayerData");
        const std::string damaged = c.Damage(saved);
        // Only the main record is damaged. The backup still holds the level 4 text, and recovery
        // depends on it.
        mSettings.SetString("PlayerData", damaged);
        mSettings.Save();

        // Created after the play phase, so it counts only what the restart logs.
        engine::LogCapture log;
        JsonConverter& restarted = StartConverter();
        EXPECT_EQ(restarted.PlayerData.LevelNumber, 4) << c.Name;
        EXPECT_EQ(restarted.PlayerData.CoinCount, 400.0f) << c.Name;
        EXPECT_EQ(log.Errors().size(), 1u) << c.Name;
        // The recovered record is written back under its main key, so the next start finds a good
        // record again.
        EXPECT_EQ(Committed("PlayerData"), saved) << c.Name;
        EXPECT_EQ(Committed("PlayerData.bak"), saved) << c.Name;
        EXPECT_EQ(Committed("PlayerData.corrupt"), damaged) << c.Name << ": the damaged text is kept";
    }
}

TEST_F(JsonConverterTest, CorruptTextIsKeptAndTheBackupLoaded) {
    const std::string corrupt = R"({"LevelNumber":12,"CoinCount":)"; // cut short
    mSettings.SetString("PlayerData", corrupt);
    // The backup says level 11 and the cut text says 12, so the loaded level tells which one was
    // used.
    mSettings.SetString("PlayerData.bak", RecordText(11, 900.0f));

    engine::LogCapture log;
    JsonConverter& converter = StartConverter();

    EXPECT_EQ(converter.PlayerData.LevelNumber, 11);
    EXPECT_EQ(converter.PlayerData.CoinCount, 900.0f);
    EXPECT_EQ(log.Errors().size(), 1u);
    // One line in total means the recovery is reported once, with no extra warning beside the
    // error.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(Committed("PlayerData.corrupt"), corrupt);
    EXPECT_EQ(Committed("PlayerData"), RecordText(11, 900.0f)) << "the recovered record is stored again";
    EXPECT_EQ(Committed("PlayerData.bak"), RecordText(11, 900.0f)) << "unreadable text never becomes the backup";
}

TEST_F(JsonConverterTest, CorruptTextWithoutUsableBackupStartsANewRecordButKeepsTheText) {
    // The three cases are no backup at all, text that is not JSON, and JSON that is not an object.
    for (const char* backup : {"", "also broken", "[1,2]"}) {
        mSettings.DeleteAll();
        // This is valid JSON, but an array where an object is needed, so parsing alone does not
        // reveal the problem.
        mSettings.SetString("PlayerData", "[\"not a record\"]");
        // For the empty case the key is not written, so the backup is truly absent.
        if (*backup) mSettings.SetString("PlayerData.bak", backup);

        engine::LogCapture log;
        auto& hub = mScene.CreateGameObject("GameManager").AddComponent<game::GameManager>();
        auto& converter = mScene.CreateGameObject("JsonConverter").AddComponent<game::JsonConverter>();
        converter.Initialize(hub);

        EXPECT_EQ(converter.PlayerData, PlayerData{}) << backup;
        EXPECT_EQ(log.Errors().size(), 1u) << backup;
        EXPECT_EQ(Committed("PlayerData.corrupt"), "[\"not a record\"]") << backup;
        EXPECT_EQ(Committed("PlayerData"), PlayerData{}.ToJsonText()) << backup;
    }
}

TEST_F(JsonConverterTest, UnusableFieldsGiveOneWarningForTheRecord) {
    // Two values have the wrong type, and 1e39 is beyond the float range of about 3.4e38. With no
    // backup stored, these fields keep their defaults while the good SelectedPlayerId is still
    // read.
    mSettings.SetString("PlayerData", R"({"LevelNumber":"three","CoinCount":1e39,"Name":false,"SelectedPlayerId":2})");
    engine::LogCapture log;
    JsonConverter& converter = StartConverter();
    EXPECT_EQ(converter.PlayerData.SelectedPlayerId, 2);
    EXPECT_EQ(converter.PlayerData.LevelNumber, 1);
    // One warning has to name all three fields, instead of one warning for each.
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_TRUE(log.Errors().empty());
    const std::string line = log.Warnings()[0];
    for (const char* field : {"LevelNumber", "CoinCount", "Name"})
        EXPECT_NE(line.find(field), std::string::npos) << line;
}

TEST_F(JsonConverterTest, TutorialSettersSaveOnlyTheFirstTime) {
    JsonConverter& converter = StartConverter();
    // Start-up has already saved once, so the checks count from here.
    const int saves = mSettings.SaveCount();

    converter.SetFirstXRayUnlocked();
    // The flag is already set, so the repeated call must not commit again.
    converter.SetFirstXRayUnlocked();
    EXPECT_EQ(mSettings.SaveCount(), saves + 1);
    EXPECT_EQ(Json::parse(Committed("PlayerData"))["TutorialBooleans"]["isFirstXRayUnlocked"], true);

    converter.SetPlaneUpgraded();
    converter.SetPlaneUpgraded();
    EXPECT_EQ(mSettings.SaveCount(), saves + 2);
    EXPECT_EQ(Json::parse(Committed("PlayerData"))["TutorialBooleans"]["isPlaneUpgraded"], true);
    // A flag that no setter touched stays false, so each setter changes only its own.
    EXPECT_EQ(Json::parse(Committed("PlayerData"))["TutorialBooleans"]["isTutStarted"], false);
}

} // namespace
} // namespace game
