#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/SettingsTransfer.h"
#include "engine/platform/MemorySettings.h"

using namespace app;

TEST(SettingsTransfer, DumpThenImportRestoresEveryKeyWithItsType) {
    engine::MemorySettings source;
    source.SetString("PlayerData", R"({"LevelNumber":4,"CoinCount":12.5})");
    source.SetInt("SoundState", 0);
    source.SetString("odd \"key\"; DROP", "value\nwith newline");
    const std::string dump = DumpSettings(source);

    const auto parsed = nlohmann::json::parse(dump);
    EXPECT_TRUE(parsed["PlayerData"].is_string());
    EXPECT_TRUE(parsed["SoundState"].is_number_integer());

    engine::MemorySettings target;
    target.SetInt("Untouched", 7);
    const ImportResult result = ImportSettings(target, dump, "backup.json");
    ASSERT_TRUE(result.Ok) << result.Error;
    EXPECT_EQ(result.KeysWritten, 3);
    EXPECT_EQ(target.GetString("PlayerData"), source.GetString("PlayerData"));
    EXPECT_EQ(target.GetInt("SoundState", 1), 0);
    EXPECT_EQ(target.GetString("odd \"key\"; DROP"), "value\nwith newline");
    EXPECT_EQ(target.GetInt("Untouched"), 7);
    EXPECT_EQ(target.SaveCount(), 1);
    EXPECT_EQ(target.Committed().size(), 4u);
}

TEST(SettingsTransfer, BadFilesWriteNothing) {
    struct Case {
        const char* Text;
        const char* ErrorMentions;
    };
    const Case cases[] = {
        {"{not json", "not valid JSON"},
        {"[1, 2]", "JSON object"},
        {R"({"A": "ok", "B": 1.5})", "\"B\""},
        {R"({"A": "ok", "B": true})", "\"B\""},
        {R"({"A": "ok", "B": {"x": 1}})", "\"B\""},
        {R"({"A": "ok", "B": 4294967296})", "\"B\""},
        {R"({"A": "ok", "B": null})", "\"B\""},
    };
    for (const auto& c : cases) {
        engine::MemorySettings target;
        const ImportResult result = ImportSettings(target, c.Text, "in.json");
        EXPECT_FALSE(result.Ok) << c.Text;
        EXPECT_NE(result.Error.find("in.json"), std::string::npos) << result.Error;
        EXPECT_NE(result.Error.find(c.ErrorMentions), std::string::npos) << result.Error;
        EXPECT_TRUE(target.All().empty()) << c.Text;
        EXPECT_EQ(target.SaveCount(), 0);
    }
}
