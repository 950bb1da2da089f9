/*
 * Checks the loading of level files, of the runner's settings and of the folder that holds both.
 * ParseLevelData and ParseRunnerData are given text directly, mostly through tables of cases that
 * pair an input with a part of the expected error. The limit cases start from a sound level in
 * JSON form and change it. The folder tests write real files and call LoadLevelSet, which must
 * return the levels in the order of their numbers or refuse the whole set.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "content/LevelData.h"

namespace content {
namespace {

TEST(LevelData, ShippedLevelsLoadInPlayOrder) {
    const LevelSetResult set = LoadLevelSet(LevelsDirectory());
    ASSERT_TRUE(set.Ok) << set.Error;
    ASSERT_GE(set.Data.Levels.size(), 3u);
    for (std::size_t i = 0; i < set.Data.Levels.size(); ++i) {
        const LevelData& level = set.Data.Levels[i];
        char name[32];
        // Index 0 must come from level_01.json, index 1 from level_02.json and so on, so both the
        // order and the numbering are checked.
        std::snprintf(name, sizeof name, "level_%02zu.json", i + 1);
        EXPECT_NE(level.File.find(name), std::string::npos) << level.File;
        // A level ends at a finish line or on the level-end steps.
        ASSERT_TRUE(level.FinishLine.has_value() || level.LevelEnd.has_value()) << level.File;
        // The level-end steps take precedence when a level has both. The assertion above makes it
        // valid to read FinishLine when there are none.
        const float end = level.LevelEnd ? level.LevelEnd->Z : level.FinishLine->Z;
        EXPECT_GT(end, level.Player.Position.z) << level.File;
    }
    EXPECT_EQ(set.Data.Runner.Ticket.Colors.size(), 5u);
    EXPECT_GT(set.Data.Runner.Ticket.Speed, 0.0f);
}

// SwipeSpeed 0.8 and Width 5 differ from the defaults of 1 and 4.4, so a field that was skipped in
// reading would show up here.
TEST(LevelData, AGoodLevelReadsEveryField) {
    const LevelDataResult r = ParseLevelData(
        R"({"Player": {"Position": [1.5, 0, 3], "Speed": 6.5, "SwipeSpeed": 0.8},
            "Track": {"Length": 80, "Width": 5}, "FinishLine": {"Z": 75}})",
        "level_09.json");
    ASSERT_TRUE(r.Ok) << r.Error;
    EXPECT_EQ(r.Data.Player.Position, glm::vec3(1.5f, 0.0f, 3.0f));
    EXPECT_FLOAT_EQ(r.Data.Player.Speed, 6.5f);
    EXPECT_FLOAT_EQ(r.Data.Player.SwipeSpeed, 0.8f);
    EXPECT_FLOAT_EQ(r.Data.Track.Length, 80.0f);
    EXPECT_FLOAT_EQ(r.Data.Track.Width, 5.0f);
    EXPECT_FLOAT_EQ(r.Data.FinishLine->Z, 75.0f);
}

// The same two fields left out of an otherwise complete level: their absence is no error, unlike
// that of Speed or Length.
TEST(LevelData, OptionalFieldsTakeTheirDefaults) {
    const LevelDataResult r = ParseLevelData(
        R"({"Player": {"Position": [0, 0, 0], "Speed": 5}, "Track": {"Length": 30}, "FinishLine": {"Z": 20}})", "l");
    ASSERT_TRUE(r.Ok) << r.Error;
    EXPECT_FLOAT_EQ(r.Data.Player.SwipeSpeed, 1.0f);
    EXPECT_FLOAT_EQ(r.Data.Track.Width, 4.4f);
}

// Serves both the level table and the runner table further down, whose tests pass Text to
// different parsers.
struct BadCase {
    const char* Name;
    const char* Text;
    const char* Error; // a part of the one-line message
};

class BadLevelTest : public ::testing::TestWithParam<BadCase> {};

// The error must start with the name passed in, contain the expected part and stay on one line.
// ASSERT_FALSE stops a case that was wrongly accepted, since its Error would say nothing.
TEST_P(BadLevelTest, IsRefusedWithOneLineNamingTheField) {
    const LevelDataResult r = ParseLevelData(GetParam().Text, "level_07.json");
    ASSERT_FALSE(r.Ok);
    EXPECT_EQ(r.Error.rfind("level_07.json: ", 0), 0u) << r.Error;
    EXPECT_NE(r.Error.find(GetParam().Error), std::string::npos) << r.Error;
    EXPECT_EQ(r.Error.find('\n'), std::string::npos);
}

// A macro and not a variable, because neighbouring string literals are joined at compile time: "{"
// GOOD_TRACK "}" becomes one literal that fits the const char* in BadCase.
#define GOOD_TRACK R"("Track": {"Length": 60}, "FinishLine": {"Z": 50})"
// Some cases show which rule wins or where a limit lies. With the runner at 70 and the finish at
// 80 on a track of 60, both are off the track, and the finish line is the one reported. A finish
// at 10 with the runner also at 10 is refused, so the finish must lie strictly ahead. Misspelt
// fields are reported under the name found in the file, as in Player.Sped.
INSTANTIATE_TEST_SUITE_P(Levels, BadLevelTest,
    ::testing::Values(BadCase{"NotJson", "{", "not valid JSON"},
        BadCase{"NotAnObject", "[1, 2]", "expected a JSON object"},
        BadCase{"NoPlayer", "{" GOOD_TRACK "}", "Player: missing required field"},
        BadCase{"UnknownField", R"({"Player": {"Position": [0,0,0], "Speed": 5}, "Gates": [], )" GOOD_TRACK "}",
            "Gates"},
        BadCase{"MisspeltPlayerField", R"({"Player": {"Position": [0,0,0], "Sped": 5}, )" GOOD_TRACK "}",
            "Player.Sped"},
        BadCase{"PositionNotThreeNumbers", R"({"Player": {"Position": [0, 0], "Speed": 5}, )" GOOD_TRACK "}",
            "Player.Position: expected a list of three numbers"},
        BadCase{"PositionOfStrings", R"({"Player": {"Position": ["0", 0, 0], "Speed": 5}, )" GOOD_TRACK "}",
            "Player.Position"},
        BadCase{"OffTheTrackSideways", R"({"Player": {"Position": [2.5, 0, 0], "Speed": 5}, )" GOOD_TRACK "}",
            "Player.Position: x must be within -1.8 and 1.8"},
        BadCase{"ZeroSpeed", R"({"Player": {"Position": [0,0,0], "Speed": 0}, )" GOOD_TRACK "}",
            "Player.Speed: must be above 0"},
        BadCase{"SpeedAsText", R"({"Player": {"Position": [0,0,0], "Speed": "fast"}, )" GOOD_TRACK "}",
            "Player.Speed: expected"},
        BadCase{"NegativeSwipeSpeed",
            R"({"Player": {"Position": [0,0,0], "Speed": 5, "SwipeSpeed": -1}, )" GOOD_TRACK "}",
            "Player.SwipeSpeed: must not be negative"},
        BadCase{"NoTrackLength", R"({"Player": {"Position": [0,0,0], "Speed": 5}, "Track": {}, "FinishLine": {"Z": 5}})",
            "Track.Length: missing required field"},
        BadCase{"TrackTooShort",
            R"({"Player": {"Position": [0,0,0], "Speed": 5}, "Track": {"Length": 0.5}, "FinishLine": {"Z": 0.2}})",
            "Track.Length: must be between 1 and"},
        BadCase{"StartBeyondTheTrack",
            R"({"Player": {"Position": [0,0,70], "Speed": 5}, "Track": {"Length": 60}, "FinishLine": {"Z": 80}})",
            "FinishLine.Z: must lie on the track"},
        BadCase{"StartBehindTheTrack",
            R"({"Player": {"Position": [0,0,-1], "Speed": 5}, "Track": {"Length": 60}, "FinishLine": {"Z": 50}})",
            "Player.Position: z must lie on the track"},
        BadCase{"FinishBehindTheStart",
            R"({"Player": {"Position": [0,0,10], "Speed": 5}, "Track": {"Length": 60}, "FinishLine": {"Z": 10}})",
            "FinishLine.Z: must lie ahead of the runner"},
        BadCase{"NoWayToFinish", R"({"Player": {"Position": [0,0,0], "Speed": 5}, "Track": {"Length": 60}})",
            "no FinishLine"}),
    [](const auto& info) { return std::string(info.param.Name); });
#undef GOOD_TRACK

// --- how much a level may hold

using Json = nlohmann::json;

// A sound level with room on its track for many pieces.
Json RoomyLevel() {
    return Json::parse(R"({"Player": {"Position": [0, 0, 2], "Speed": 5}, "Track": {"Length": 400},
                           "FinishLine": {"Z": 390}})");
}

// `n` pieces of a kind, spread along the track.
Json Pieces(const std::string& kind, int n) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i) {
        // Spaces the pieces evenly from 5 to just under 385, which is ahead of the runner at 2 and
        // short of the finish at 390. With n = 100 they stand 3.8 apart and the last is at 381.2.
        const float z = 5.0f + 380.0f * static_cast<float>(i) / static_cast<float>(n);
        // Stands alternate between the two sides of the track. A kind that none of these branches
        // knows gives an empty list.
        if (kind == "Stands") list.push_back({{"X", i % 2 ? 2.9 : -2.9}, {"Z", z}});
        else if (kind == "Towers") list.push_back({{"X", 0}, {"Z", z}, {"Value", 5}});
        else if (kind == "Saws") list.push_back({{"X", 0}, {"Z", z}, {"RotateSpeed", 1}});
        else if (kind == "Money") list.push_back({{"X", 0}, {"Z", z}, {"Value", 10}});
        else if (kind == "GateSets") list.push_back({{"Z", z}, {"Gates", {{{"Name", "Range"}, {"Type", "Range"}, {"Health", 2}, {"Value", 3}, {"X", 0}}}}});
    }
    return list;
}

// A gate set of `n` gates.
Json GateSet(int n) {
    // Borrows the set's Z from Pieces and then replaces its one gate with n new ones.
    Json set = Pieces("GateSets", 1)[0];
    set["Gates"] = Json::array();
    for (int i = 0; i < n; ++i) set["Gates"].push_back({{"Name", "Rate"}, {"Type", "Rate"}, {"Health", 1}, {"Value", 1}, {"X", 0}});
    return set;
}

struct LimitCase {
    const char* Name;
    // Alters a sound level in place; it gets a new one for each case, so changes don't add up.
    std::function<void(Json&)> Change;
    const char* Error; // a part of the one-line message; "" when the level is sound
};

class LevelLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LevelLimitTest, ALevelBeyondALimitIsRefusedWithOneLineNamingTheField) {
    Json level = RoomyLevel();
    GetParam().Change(level);
    const LevelDataResult r = ParseLevelData(level.dump(), "level_07.json");
    // The sound case ends here, because the checks below read an error that it doesn't have.
    if (std::string(GetParam().Error).empty()) {
        EXPECT_TRUE(r.Ok) << r.Error;
        return;
    }
    ASSERT_FALSE(r.Ok);
    EXPECT_EQ(r.Error.rfind("level_07.json: ", 0), 0u) << r.Error;
    EXPECT_NE(r.Error.find(GetParam().Error), std::string::npos) << r.Error;
    EXPECT_EQ(r.Error.find('\n'), std::string::npos);
}

// Limits are inclusive: the first case sits on them and must load, and the refused ones go past,
// often by one, as with 101 stands, 51 gate sets, 21 towers or a track of 5001. The size limit of
// 1048576 bytes is 1024 times 1024; a name of 1100000 characters exceeds it, and the error must
// then speak of the size and not of the Name field.
INSTANTIATE_TEST_SUITE_P(Limits, LevelLimitTest,
    ::testing::Values(
        LimitCase{"EveryLimitReached",
            [](Json& j) {
                // Four gates is the most for one set, and gates count one by one towards the
                // level's total: 4 gates, 100 stands, 100 saws and 96 pieces of money make exactly
                // 300.
                j["GateSets"] = {GateSet(4)};
                j["Stands"] = Pieces("Stands", 100);
                j["Stands"][0]["StackLimit"] = 50;
                j["Saws"] = Pieces("Saws", 100);
                j["Money"] = Pieces("Money", 96);
                j["Money"][0]["Value"] = 100000;
                j["GateSets"][0]["Gates"][0]["Health"] = 10000;
                // A gate's value may be negative, so its range has a lower end as well.
                j["GateSets"][0]["Gates"][1]["Value"] = -1000;
                j["Track"]["Length"] = 5000;
            },
            ""},
        LimitCase{"TwoThousandStands", [](Json& j) { j["Stands"] = Pieces("Stands", 2000); },
            "Stands: at most 100 luggage stands fit a level, found 2000"},
        LimitCase{"TooManyStands", [](Json& j) { j["Stands"] = Pieces("Stands", 101); }, "Stands: at most 100"},
        LimitCase{"TooManyGateSets", [](Json& j) { j["GateSets"] = Pieces("GateSets", 51); }, "GateSets: at most 50"},
        LimitCase{"TooManyGatesInASet", [](Json& j) { j["GateSets"] = {GateSet(1), GateSet(5)}; },
            "GateSets[1].Gates: at most 4 gates"},
        LimitCase{"TooManyTowers", [](Json& j) { j["Towers"] = Pieces("Towers", 21); }, "Towers: at most 20"},
        LimitCase{"TooManySaws", [](Json& j) { j["Saws"] = Pieces("Saws", 101); }, "Saws: at most 100"},
        LimitCase{"TooManyMoneyPieces", [](Json& j) { j["Money"] = Pieces("Money", 101); }, "Money: at most 100"},
        LimitCase{"TooManyPiecesInAll",
            [](Json& j) {
                // Each kind keeps within its own limit of 100, so only the total is broken: three
                // times 100 and one gate make 301. The error is reported at Money.
                j["Stands"] = Pieces("Stands", 100);
                j["Saws"] = Pieces("Saws", 100);
                j["Money"] = Pieces("Money", 100);
                j["GateSets"] = {GateSet(1)};
            },
            "Money: brings the level's pieces (gates, stands, towers, saws, money) to 301; at most 300"},
        LimitCase{"StackTooHigh",
            [](Json& j) {
                j["Stands"] = Pieces("Stands", 2);
                // Changes the second stand, so that the index in the message shows which entry was
                // meant.
                j["Stands"][1]["StackLimit"] = 51;
            },
            "Stands[1].StackLimit: must be from 1 to 50"},
        LimitCase{"GateTooStrong",
            [](Json& j) {
                j["GateSets"] = {GateSet(2)};
                j["GateSets"][0]["Gates"][1]["Health"] = 10001;
            },
            "GateSets[0].Gates[1].Health"},
        LimitCase{"GateWorthTooMuch",
            [](Json& j) {
                j["GateSets"] = {GateSet(2)};
                // The largest 32-bit int: it can be stored without loss, so a limit on the value
                // has to refuse it.
                j["GateSets"][0]["Gates"][0]["Value"] = 2147483647;
            },
            "GateSets[0].Gates[0].Value"},
        LimitCase{"TowerWorthTooMuch",
            [](Json& j) {
                j["Towers"] = Pieces("Towers", 1);
                j["Towers"][0]["Value"] = 100001;
            },
            "Towers[0].Value"},
        LimitCase{"MoneyWorthTooMuch",
            [](Json& j) {
                j["Money"] = Pieces("Money", 1);
                // Far beyond the range of an int. C++ leaves the conversion of such a number
                // undefined, so it has to be refused before it is converted.
                j["Money"][0]["Value"] = 1e30;
            },
            "Money[0].Value"},
        LimitCase{"TrackTooLong", [](Json& j) { j["Track"]["Length"] = 5001; }, "Track.Length: must be between 1 and 5000"},
        LimitCase{"FileTooBig", [](Json& j) { j["Player"]["Name"] = std::string(1100000, 'x'); },
            "bytes long; a level file is at most 1048576 bytes"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A fragment without the outer braces; the users add those and the InputManager part. The two
// colours cover both spellings, a hex code and a name.
const char* GoodTicket = R"("Ticket": {"Speed": 16, "BaseRotateSpeed": 540, "CanActivateTrail": true,
                                       "Colors": ["#FFD84D", "orange"]})";

TEST(RunnerData, ReadsTheTicketTemplateAndTheSwipeThreshold) {
    const RunnerDataResult r = ParseRunnerData(
        std::string("{") + GoodTicket + R"(, "InputManager": {"MinimumSwipeDistanceInViewportPoint": 0.25}})", "runner.json");
    ASSERT_TRUE(r.Ok) << r.Error;
    ASSERT_EQ(r.Data.Ticket.Colors.size(), 2u);
    // "#FFD84D" splits into pairs of hex digits scaled to 0 to 1: FF is 255 / 255 = 1, and D8 is
    // 216 / 255, about 0.847.
    EXPECT_NEAR(r.Data.Ticket.Colors[0].r, 1.0f, 1e-3f);
    EXPECT_NEAR(r.Data.Ticket.Colors[0].g, 0xD8 / 255.0f, 1e-3f);
    EXPECT_FLOAT_EQ(r.Data.MinimumSwipeDistanceInViewportPoint, 0.25f);
}

class BadRunnerTest : public ::testing::TestWithParam<BadCase> {};

// Looser than the level test: it asks only that the error contain the expected part, not that it
// start with the file name.
TEST_P(BadRunnerTest, IsRefusedWithOneLineNamingTheField) {
    const RunnerDataResult r = ParseRunnerData(GetParam().Text, "runner.json");
    ASSERT_FALSE(r.Ok);
    EXPECT_NE(r.Error.find(GetParam().Error), std::string::npos) << r.Error;
}

// In the colour case the first entry is good and the second has G, which is no hex digit, so the
// error must point at index 1. The swipe distance is a share of the screen, which is why 1.5 is
// out of range.
INSTANTIATE_TEST_SUITE_P(Runner, BadRunnerTest,
    ::testing::Values(
        BadCase{"NoColours",
            R"({"Ticket": {"Speed": 16, "BaseRotateSpeed": 0, "CanActivateTrail": true, "Colors": []},
                "InputManager": {"MinimumSwipeDistanceInViewportPoint": 0.2}})",
            "Ticket.Colors: must hold 1 to 16 colours"},
        BadCase{"NotAColour",
            R"({"Ticket": {"Speed": 16, "BaseRotateSpeed": 0, "CanActivateTrail": true, "Colors": ["#FFD84D", "#GG0000"]},
                "InputManager": {"MinimumSwipeDistanceInViewportPoint": 0.2}})",
            "Ticket.Colors[1]: expected a colour"},
        BadCase{"StillTicket",
            R"({"Ticket": {"Speed": 0, "BaseRotateSpeed": 0, "CanActivateTrail": true, "Colors": ["red"]},
                "InputManager": {"MinimumSwipeDistanceInViewportPoint": 0.2}})",
            "Ticket.Speed: must be above 0"},
        BadCase{"SwipeBeyondTheScreen",
            R"({"Ticket": {"Speed": 1, "BaseRotateSpeed": 0, "CanActivateTrail": true, "Colors": ["red"]},
                "InputManager": {"MinimumSwipeDistanceInViewportPoint": 1.5}})",
            "InputManager.MinimumSwipeDistanceInViewportPoint: must be between 0 and 1"},
        BadCase{"NoInput", R"({"Ticket": {"Speed": 1, "BaseRotateSpeed": 0, "CanActivateTrail": true, "Colors": ["red"]}})",
            "InputManager: missing required field"}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- the folder of level files

class LevelFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = std::filesystem::temp_directory_path() / ("skyport-level-set-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left, since a stray level
        // file would change the set.
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir);
        // A folder needs valid runner settings to load at all, so they are in place before each
        // test and a test has to deal only with its level files.
        Write("runner.json", std::string("{") + GoodTicket +
                                 R"(, "InputManager": {"MinimumSwipeDistanceInViewportPoint": 0.2}})");
    }
    void TearDown() override { std::filesystem::remove_all(mDir); }

    void Write(const std::string& name, const std::string& text) { std::ofstream(mDir / name) << text; }
    // The finish line is fixed at 10, so length must be large enough to keep it on the track.
    // Tests also use the length to tell the loaded levels apart.
    void WriteLevel(const std::string& name, float length) {
        Write(name, R"({"Player": {"Position": [0, 0, 0], "Speed": 5}, "Track": {"Length": )" + std::to_string(length) +
                        R"(}, "FinishLine": {"Z": 10}})");
    }
    // Reads the folder anew at each call, so a test can change files between two loads.
    LevelSetResult Load() { return LoadLevelSet(mDir.string()); }

    std::filesystem::path mDir;
};

TEST_F(LevelFolderTest, LevelsComeInTheOrderOfTheirNumbers) {
    // Written first, so that the order in which the files were made differs from the order of
    // their numbers.
    WriteLevel("level_10.json", 100);
    for (int i = 1; i <= 9; ++i) WriteLevel("level_0" + std::to_string(i) + ".json", 10.0f * i + 10);
    // A file that isn't a level must be passed over, not reported as misnamed.
    Write("README.txt", "notes for designers");
    const LevelSetResult set = Load();
    ASSERT_TRUE(set.Ok) << set.Error;
    ASSERT_EQ(set.Data.Levels.size(), 10u);
    // Level n is 10n + 10 long, so level 1 has 20 and level 2 has 30. If level_10 came right after
    // level_01, index 1 would read 100 instead of 30.
    for (std::size_t i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(set.Data.Levels[i].Track.Length, 10.0f * (i + 1) + 10);
    EXPECT_FLOAT_EQ(set.Data.Levels[9].Track.Length, 100.0f) << "level_10 after level_09, not after level_01";
}

// Numbers must run without a gap, and the error names the absent level and not the file that
// follows the gap.
TEST_F(LevelFolderTest, AMissingNumberIsAFault) {
    WriteLevel("level_01.json", 20);
    WriteLevel("level_03.json", 20);
    const LevelSetResult set = Load();
    ASSERT_FALSE(set.Ok);
    EXPECT_NE(set.Error.find("level 2 is missing"), std::string::npos) << set.Error;
}

// The number 2 would continue the sequence, but a single digit is not accepted: the name needs at
// least two.
TEST_F(LevelFolderTest, AMisnamedLevelFileIsAFault) {
    WriteLevel("level_01.json", 20);
    WriteLevel("level_2.json", 20);
    const LevelSetResult set = Load();
    ASSERT_FALSE(set.Ok);
    EXPECT_NE(set.Error.find("level_2.json"), std::string::npos) << set.Error;
}

// Both names are well formed and both mean the number 1, so the clash shows only after the digits
// have been read as a number.
TEST_F(LevelFolderTest, TwoFilesForOneLevelAreAFault) {
    WriteLevel("level_01.json", 20);
    WriteLevel("level_001.json", 20);
    const LevelSetResult set = Load();
    ASSERT_FALSE(set.Ok);
    EXPECT_NE(set.Error.find("level 1 has two files"), std::string::npos) << set.Error;
}

TEST_F(LevelFolderTest, AFolderWithoutLevelsOrWithoutRunnerDataIsAFault) {
    // Runner settings exist from SetUp, so the lack of levels is the one fault here. Below it is
    // the other way round: a level is added and the settings are removed.
    EXPECT_NE(Load().Error.find("no level files"), std::string::npos);
    WriteLevel("level_01.json", 20);
    std::filesystem::remove(mDir / "runner.json");
    EXPECT_NE(Load().Error.find("runner.json: cannot read"), std::string::npos) << Load().Error;
}

TEST_F(LevelFolderTest, ALevelFileTooBigIsRefusedUnread) {
    WriteLevel("level_01.json", 20);
    // Two MiB of blanks and two braces make 2097152 + 2 = 2097154 bytes. Blanks are legal in JSON,
    // so the size must be what stops the file, and the message must give it exactly.
    Write("level_02.json", std::string(2 * 1024 * 1024, ' ') + "{}");
    const LevelSetResult set = Load();
    ASSERT_FALSE(set.Ok);
    EXPECT_NE(set.Error.find("level_02.json: the file is 2097154 bytes long; a level file is at most 1048576 bytes"),
        std::string::npos)
        << set.Error;
}

// The name is refused by its form, so the error explains the naming pattern and doesn't report a
// gap in the numbers.
TEST_F(LevelFolderTest, ALevelNumberOfMoreThanFourDigitsIsAMisnamedFile) {
    WriteLevel("level_01.json", 20);
    WriteLevel("level_99999999999.json", 20); // beyond an int: no crash, a clear line
    const LevelSetResult set = Load();
    ASSERT_FALSE(set.Ok);
    EXPECT_NE(set.Error.find("level_99999999999.json: a level file is named level_NN.json"), std::string::npos)
        << set.Error;
}

TEST_F(LevelFolderTest, ABadLevelStopsTheWholeSet) {
    WriteLevel("level_01.json", 20);
    // Valid JSON with a runner and a track but no way to finish, so the fault lies in the level's
    // content.
    Write("level_02.json", R"({"Player": {"Position": [0, 0, 0], "Speed": 5}, "Track": {"Length": 20}})");
    const LevelSetResult set = Load();
    ASSERT_FALSE(set.Ok);
    EXPECT_NE(set.Error.find("level_02.json"), std::string::npos);
    // The good first level must not be handed out either: a caller gets a complete set or an empty
    // one.
    EXPECT_TRUE(set.Data.Levels.empty());
}

} // namespace
} // namespace content
