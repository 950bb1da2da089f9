/*
 * Checks the backup of the stored settings as one JSON text: dumping a store, importing the text
 * into another, and refusing bad input. The stores are kept in memory and count their saves, so
 * the tests can tell a value that was merely set from one that was committed, and see that an
 * import saves once or not at all. The last test goes through real files for the size limit and
 * the read errors. Small builders at the top make records with the game's own writers, so the
 * texts have the form the game stores.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/SettingsTransfer.h"
#include "engine/platform/MemorySettings.h"
#include "game/airport/AreaData.h"
#include "game/save/PlayerData.h"
#include "tests/engine/platform/TestDirectory.h"

using namespace app;

namespace {

// A player record as the game writes it, with progress in it.
std::string PlayerRecordText() {
    game::PlayerData record;
    // Quotes and a line break in the name have to survive two rounds of escaping, since the record
    // is JSON text that is itself stored as a string in the dump.
    record.Name = "Pat \"the\" pilot\nsecond line";
    record.LevelNumber = 4;
    record.CoinCount = 12.5f;
    game::IdleIncrementalData upgrade;
    upgrade.Name = "X-RAY SPEED";
    upgrade.Level = 3;
    upgrade.MaxLevel = -1;
    upgrade.CostList = {10, 20, 40};
    upgrade.StarLevelSteps = {2, 4};
    record.IdleIncrementalData.push_back(upgrade);
    record.TutorialBooleans.isPlaneUpgraded = true;
    return record.ToJsonText();
}

// An airport record as the game writes it: one area with an unlocked and a locked unit.
std::string AreaRecordText() {
    // The second unit is left at its default values, so the record holds a changed unit beside an
    // untouched one.
    game::UnitsData area;
    area.AreaType = game::AreaType::Counter;
    auto open = std::make_shared<game::UnitData>();
    open->UnitState = game::UnitState::Unlocked;
    open->Level = 2;
    area.Data = {open, std::make_shared<game::UnitData>()};
    game::AreaData record;
    record.UnitsDatas.push_back(area);
    return record.ToJsonText();
}

// A one-key backup file: {"<key>": <value>} with the value as JSON.
std::string OneKey(const std::string& key, const nlohmann::json& value) {
    // The inner braces make one key and value pair, which the library turns into an object. A
    // string value stays quoted text while an object stays nested, so PlayerData can be given both
    // in its proper form and in the wrong one.
    return nlohmann::json{{key, value}}.dump();
}

} // namespace

TEST(SettingsTransfer, DumpThenImportRestoresEveryKeyTheGameStores) {
    engine::MemorySettings source;
    source.SetString("PlayerData", PlayerRecordText());
    source.SetString("PlayerData.bak", game::PlayerData{}.ToJsonText());
    // The copies under the .corrupt keys are broken on purpose: they have to pass through dump and
    // import as they are, without being read as records.
    source.SetString("PlayerData.corrupt", "{\"LevelNumber\": 3, \"Coin");
    source.SetString("AreaData", AreaRecordText());
    source.SetString("AreaData.corrupt", "not json at all");
    source.SetInt("SoundState", 0);
    source.SetInt("VibrationState", 1);
    const std::string dump = DumpSettings(source);

    const auto parsed = nlohmann::json::parse(dump);
    // Records stay strings in the dump and are not unfolded into nested objects; switches stay
    // integers. The import insists on the same types.
    EXPECT_TRUE(parsed["PlayerData"].is_string());
    EXPECT_TRUE(parsed["SoundState"].is_number_integer());

    engine::MemorySettings target;
    // The target starts with the opposite value, so the import has to overwrite a key that exists
    // and not just add missing ones.
    target.SetInt("SoundState", 1);
    const ImportResult result = ImportSettings(target, dump, "backup.json");
    ASSERT_TRUE(result.Ok) << result.Error;
    // One for each key set on the source above.
    EXPECT_EQ(result.KeysWritten, 7);
    for (const auto& entry : source.All()) {
        // Looks in Committed() and not in All(), so a value that was set but never saved fails the
        // test.
        ASSERT_TRUE(target.Committed().count(entry.Key)) << entry.Key;
        EXPECT_EQ(target.Committed().at(entry.Key), entry.Val) << entry.Key;
    }
    // The seven keys go to disk in one save, which leaves no moment with half a backup stored.
    EXPECT_EQ(target.SaveCount(), 1);
}

// Covers the three levels at which an import can fail: the file as a whole, a key the game does
// not know, and a value that does not fit its key. In every case the store must stay empty and
// unsaved.
TEST(SettingsTransfer, BadFilesWriteNothingAndNameTheKey) {
    struct Case {
        std::string Text;
        const char* Error; // how the one-line message starts
    };
    // Used whole, as a nested object, and cut in half, to show that the same content is refused
    // when its form is wrong.
    const std::string record = PlayerRecordText();
    const Case cases[] = {
        // The whole file.
        {"", "in.json: not valid JSON"},
        {"{not json", "in.json: not valid JSON"},
        {R"({"SoundState": 1e400})", "in.json: not valid JSON"},
        {"[1, 2]", "in.json: expected a JSON object"},
        {R"({"SoundState": 1, "VibrationState": 0, "SoundState": 0})", "in.json: SoundState: given more than once"},
        // Keys the game does not store.
        {R"({"SoundState": 1, "MusicState": 1})", "in.json: MusicState: not a key the game stores"},
        {R"({"AreaData.bak": "{}"})", "in.json: AreaData.bak: not a key the game stores"},
        {R"({"odd\nkey": 1})", R"(in.json: "odd\nkey": not a key the game stores)"},
        {R"({"": 1})", R"(in.json: "": not a key the game stores)"},
        {OneKey(std::string(100000, 'k'), 1), "in.json: kkkkkkkk"},
        // The records, read by the game's own readers.
        {OneKey("PlayerData", 5), "in.json: PlayerData: must be the player record as JSON text"},
        {OneKey("PlayerData", nlohmann::json::parse(record)), "in.json: PlayerData: must be the player record"},
        {OneKey("PlayerData", ""), "in.json: PlayerData: the game cannot read it as the player record"},
        {OneKey("PlayerData", record.substr(0, record.size() / 2)), "in.json: PlayerData: the game cannot read it"},
        {OneKey("PlayerData", "[1, 2]"), "in.json: PlayerData: the game cannot read it"},
        {OneKey("PlayerData", R"({"LevelNumber": 2.5, "CoinCount": "lots", "Name": "Pat"})"),
            "in.json: PlayerData: unusable values of LevelNumber, CoinCount in the player record"},
        {OneKey("PlayerData", R"({"PlayerPurchaseData": [{"Id": 0, "PurchaseState": 7}]})"),
            "in.json: PlayerData: unusable values of PlayerPurchaseData[0].PurchaseState"},
        {OneKey("PlayerData.bak", "{\"LevelNumber\": 3"), "in.json: PlayerData.bak: the game cannot read it as the player record"},
        {OneKey("AreaData", "not json"), "in.json: AreaData: the game cannot read it as the airport record"},
        {OneKey("AreaData", R"({"UnitsDatas": 3})"), "in.json: AreaData: unusable values of UnitsDatas"},
        {OneKey("AreaData", R"({"UnitsDatas": [{"AreaType": 1, "Data": [{"ID": 0, "UnitState": 9}]}]})"),
            "in.json: AreaData: unusable values of UnitsDatas[0].Data[0].UnitState"},
        {OneKey("AreaData", nlohmann::json::object()), "in.json: AreaData: must be the airport record as JSON text"},
        {OneKey("PlayerData.corrupt", 3), "in.json: PlayerData.corrupt: must be a string"},
        // The switches.
        {OneKey("VibrationState", 2), "in.json: VibrationState: must be 1 (on) or 0 (off)"},
        {OneKey("VibrationState", -1), "in.json: VibrationState: must be 1"},
        {OneKey("SoundState", "1"), "in.json: SoundState: must be 1"},
        {OneKey("SoundState", true), "in.json: SoundState: must be 1"},
        {OneKey("SoundState", 1.0), "in.json: SoundState: must be 1"},
        {OneKey("SoundState", nullptr), "in.json: SoundState: must be 1"},
    };
    for (const auto& c : cases) {
        // Good keys come first: they must not be written either.
        std::string text = c.Text;
        // Puts a good key in front of the bad one: {"VibrationState": 2} becomes {"SoundState": 0,
        // "VibrationState": 2}. Texts that already contain SoundState are left alone, because a
        // second one would be refused as a duplicate and hide the error being tested. Texts that
        // do not start with a brace, such as the array, are left alone too.
        if (text.size() > 2 && text.front() == '{' && text.find("\"SoundState\"") == std::string::npos)
            text = R"({"SoundState": 0, )" + text.substr(1);
        engine::MemorySettings target;
        const ImportResult result = ImportSettings(target, text, "in.json");
        EXPECT_FALSE(result.Ok) << text;
        // rfind with position 0 can match at the very start only, so this asks whether the message
        // begins with the expected text.
        EXPECT_EQ(result.Error.rfind(c.Error, 0), 0u) << "got: " << result.Error << "\nfor: " << text;
        // Matters for the key with a line break in it, which must appear escaped in the message.
        EXPECT_EQ(result.Error.find('\n'), std::string::npos) << result.Error;
        // Matters for the key of 100000 letters: the message has to shorten it instead of
        // repeating it.
        EXPECT_LT(result.Error.size(), 400u) << "one readable line";
        // All() also shows values set without a save, so this proves that the good key in front
        // was not even set before the bad one was found.
        EXPECT_TRUE(target.All().empty()) << text;
        EXPECT_EQ(target.SaveCount(), 0) << text;
    }
}

TEST(SettingsTransfer, ReadsAFileOfAtMostFourMebibytes) {
    TestDirectory dir;
    // Spaces after a JSON value are allowed, so the padded file is still a valid backup and its
    // size alone decides. The record must be smaller than the limit, or the unsigned subtraction
    // below would wrap around.
    const std::string good = OneKey("PlayerData", PlayerRecordText());
    // A backup padded with spaces to exactly the limit, and one byte over it.
    WriteFile(dir / "limit.json", good + std::string(MaxImportBytes - good.size(), ' '));
    // With the extra space the file is MaxImportBytes + 1 bytes long, the smallest size that is
    // refused.
    WriteFile(dir / "over.json", good + std::string(MaxImportBytes - good.size() + 1, ' '));
    // Named like a backup file, so it can be told apart only by being a directory.
    std::filesystem::create_directory(dir / "folder.json");

    // Error is the expected start of the message, with the full path in front, so the user sees
    // which file was refused.
    struct Case {
        std::string Path;
        bool Ok;
        std::string Error;
    };
    const Case cases[] = {
        {dir / "limit.json", true, ""},
        {dir / "over.json", false, dir / "over.json: larger than 4 MiB"},
        {dir / "folder.json", false, dir / "folder.json: is a directory"},
        {dir / "missing.json", false, dir / "missing.json: cannot be read (No such file or directory)"},
    };
    for (const auto& c : cases) {
        engine::MemorySettings target;
        const ImportResult result = ImportSettingsFromFile(target, c.Path);
        EXPECT_EQ(result.Ok, c.Ok) << c.Path << ": " << result.Error;
        EXPECT_EQ(result.Error.rfind(c.Error, 0), 0u) << "got: " << result.Error;
        // A refused file causes no save at all, and an accepted one exactly one.
        EXPECT_EQ(target.SaveCount(), c.Ok ? 1 : 0) << c.Path;
        // The accepted file must give back the record letter for letter, so neither the padding
        // nor the trip through the file may alter it.
        EXPECT_EQ(target.GetString("PlayerData"), c.Ok ? PlayerRecordText() : "") << c.Path;
    }
}
