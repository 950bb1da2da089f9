/*
 * Loads the shipped milestone file, then hands damaged copies of it to ParseMilestoneData to check
 * that a faulty field is refused with a message that starts with the file name and contains the
 * field. Level files get the same treatment through ParseLevelData: a fixed opening is joined to a
 * tail with Belt, Milestones and LevelEnd, once valid and then in a table of bad variants. The
 * faults are data rows run by one loop, so another rule needs only another row. Both parsers take
 * text plus a name to report, so no test has to write a file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "content/LevelData.h"
#include "content/MilestoneData.h"

namespace content {
namespace {

TEST(MilestoneData, TheShippedFileLoads) {
    const MilestoneDataResult r = LoadMilestoneData(MilestoneDataPath());
    ASSERT_TRUE(r.Ok) << r.Error;
    // At least two of each, because the fault cases below edit entry 1 of both arrays.
    ASSERT_GE(r.Data.Bands.size(), 2u);
    ASSERT_GE(r.Data.Templates.size(), 2u);
    for (const MilestoneTemplateData& t : r.Data.Templates) {
        // Stops the test before the loop below could index past a shorter Targets.
        ASSERT_EQ(t.Targets.size(), 4u) << t.Name;
        // Layout n holds n + 1 spots: Targets[0] has one and Targets[3] has four.
        for (std::size_t n = 0; n < 4; ++n) EXPECT_EQ(t.Targets[n].size(), n + 1) << t.Name;
    }
    EXPECT_GT(r.Data.LevelEnd.StepLenght, 0.0f);
}

// One fault per case, made from the shipped file; the message names the file and field.
TEST(MilestoneData, FaultsNameTheFileAndTheField) {
    // The shipped file must pass first, or a case could fail for a fault it did not introduce.
    const MilestoneDataResult shipped = LoadMilestoneData(MilestoneDataPath());
    ASSERT_TRUE(shipped.Ok) << shipped.Error;
    std::string text;
    {
        std::ifstream in(MilestoneDataPath());
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const nlohmann::json base = nlohmann::json::parse(text);
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; each edits the
        // document it is handed.
        void (*change)(nlohmann::json&);
        const char* field;
    };
    // Each row breaks one rule. For example, erasing one spot from Targets[2] leaves two where
    // three are required, so the message has to contain Targets[2]. A rate given as a string has
    // to be reported under ThrowRate just as a number out of range is.
    const Case cases[] = {
        {"one band", [](nlohmann::json& j) { j["MilestoneValues"] = nlohmann::json::array({j["MilestoneValues"][0]}); },
            "MilestoneValues"},
        {"bands overlap", [](nlohmann::json& j) { j["MilestoneValues"][1]["FloorLimit"] = 5; }, "MilestoneValues[1].FloorLimit"},
        {"empty band", [](nlohmann::json& j) { j["MilestoneValues"][0]["CeilLimit"] = 0; }, "MilestoneValues[0].CeilLimit"},
        {"five per volley", [](nlohmann::json& j) { j["MilestoneValues"][0]["ThrowCount"] = 5; }, "ThrowCount"},
        {"rate too fast", [](nlohmann::json& j) { j["MilestoneValues"][0]["ThrowRate"] = 0.1; }, "ThrowRate"},
        {"rate a string", [](nlohmann::json& j) { j["MilestoneValues"][0]["ThrowRate"] = "fast"; }, "ThrowRate"},
        {"three layouts", [](nlohmann::json& j) { j["MilestoneTemplates"][0]["Targets"].erase(3); }, "Targets"},
        {"layout short", [](nlohmann::json& j) { j["MilestoneTemplates"][0]["Targets"][2].erase(0); }, "Targets[2]"},
        {"spot off", [](nlohmann::json& j) { j["MilestoneTemplates"][0]["Targets"][0][0]["X"] = 9.0; }, "Targets[0][0]"},
        {"no stacks", [](nlohmann::json& j) { j["MilestoneTemplates"][0]["Stacks"] = nlohmann::json::array(); }, "Stacks"},
        {"free above count", [](nlohmann::json& j) { j["MilestoneTemplates"][0]["FreeAreas"] = 99; }, "FreeAreas"},
        {"exit before entry", [](nlohmann::json& j) { j["MilestoneTemplates"][0]["ExitZ"] = -5.0; }, "ExitZ"},
        {"same name", [](nlohmann::json& j) { j["MilestoneTemplates"][1]["Name"] = j["MilestoneTemplates"][0]["Name"]; }, "Name"},
        {"unknown field", [](nlohmann::json& j) { j["LevelEnd"]["Steps"] = 3; }, "Steps"},
        {"no step length", [](nlohmann::json& j) { j["LevelEnd"]["StepLenght"] = 0; }, "StepLenght"},
    };
    for (const Case& c : cases) {
        // Works on a fresh copy so that one row's fault does not carry into the next.
        nlohmann::json j = base;
        c.change(j);
        const MilestoneDataResult r = ParseMilestoneData(j.dump(), "milestones.json");
        EXPECT_FALSE(r.Ok) << c.what;
        // rfind with position 0 can match only at the start, so a result of 0 means the message
        // begins with the file name.
        EXPECT_EQ(r.Error.rfind("milestones.json: ", 0), 0u) << c.what << ": " << r.Error;
        EXPECT_NE(r.Error.find(c.field), std::string::npos) << c.what << ": " << r.Error;
    }
    // Text cut off inside an array and a root that is an array must both come back as a failed
    // result; an exception escaping the parser would fail the test.
    EXPECT_FALSE(ParseMilestoneData("[1, 2", "milestones.json").Ok);
    EXPECT_FALSE(ParseMilestoneData("[]", "milestones.json").Ok);
}

// Leaves the object open after a comma, so whatever is appended must supply at least one more
// member and the closing brace. The Z values in the tests below are chosen against the track
// length of 80.
constexpr const char* LevelHead = R"({"Player": {"Position": [0, 0, 2], "Speed": 5}, "Track": {"Length": 80},)";

TEST(MilestoneData, ALevelFileReadsItsBeltMilestonesAndLevelEnd) {
    const LevelDataResult r = ParseLevelData(std::string(LevelHead) + R"(
        "Belt": {"FromZ": 10, "ToZ": 50, "Speed": 1.0},
        "Milestones": [{"Z": 30}, {"Z": 45}],
        "LevelEnd": {"Z": 60, "CostList": [2, 4, 8]}})",
        "level_05.json");
    ASSERT_TRUE(r.Ok) << r.Error;
    // Belt and LevelEnd are optionals, so each is asserted present before it is dereferenced.
    ASSERT_TRUE(r.Data.Belt.has_value());
    EXPECT_FLOAT_EQ(r.Data.Belt->ToZ, 50.0f);
    EXPECT_FLOAT_EQ(r.Data.Belt->Speed, 1.0f);
    ASSERT_EQ(r.Data.Milestones.size(), 2u);
    EXPECT_FLOAT_EQ(r.Data.Milestones[1].Z, 45.0f);
    ASSERT_TRUE(r.Data.LevelEnd.has_value());
    EXPECT_EQ(r.Data.LevelEnd->CostList, (std::vector<int>{2, 4, 8}));
}

TEST(MilestoneData, AbsurdLevelPartsAreReportedByField) {
    struct Case {
        const char* parts;
        const char* field;
    };
    // Builds an array of 1000 ones; the comma goes in front of every entry but the first.
    const std::string million = [] {
        std::string list = "[";
        for (int i = 0; i < 1000; ++i) list += (i ? ",1" : "1");
        return list + "]";
    }();
    // Has to outlive cases, which keeps only the pointer from c_str().
    const std::string manySteps = std::string(R"("LevelEnd": {"Z": 60, "CostList": )") + million + "}}";
    // Positions are checked against the track and against one another. With a length of 80, a belt
    // ending at 90 is refused; milestones at 30 and 33 are refused although 30 and 45 pass above.
    // A LevelEnd at 40 behind a milestone at 50 is reported on LevelEnd.Z, not on the milestone.
    // The last row has no ending at all, so its message names both possible ones.
    const Case cases[] = {
        {R"("Belt": {"FromZ": -1, "ToZ": 50}, "LevelEnd": {"Z": 60, "CostList": [1]}})", "Belt.FromZ"},
        {R"("Belt": {"FromZ": 20, "ToZ": 10}, "LevelEnd": {"Z": 60, "CostList": [1]}})", "Belt.ToZ"},
        {R"("Belt": {"FromZ": 10, "ToZ": 90}, "LevelEnd": {"Z": 60, "CostList": [1]}})", "Belt.ToZ"},
        {R"("Milestones": [{"Z": 79}], "LevelEnd": {"Z": 60, "CostList": [1]}})", "Milestones[0].Z"},
        {R"("Milestones": [{"Z": 30}, {"Z": 33}], "LevelEnd": {"Z": 60, "CostList": [1]}})", "Milestones[1].Z"},
        {R"("LevelEnd": {"Z": 75, "CostList": [1]}})", "LevelEnd.Z"},
        {R"("LevelEnd": {"Z": 60, "CostList": []}})", "LevelEnd.CostList"},
        {R"("LevelEnd": {"Z": 60, "CostList": [5, -2]}})", "LevelEnd.CostList"},
        {R"("LevelEnd": {"Z": 60, "CostList": "many"}})", "LevelEnd.CostList"},
        {manySteps.c_str(), "LevelEnd.CostList"},
        {R"("Milestones": [{"Z": 50}], "LevelEnd": {"Z": 40, "CostList": [1]}})", "LevelEnd.Z"},
        {R"("Belt": {"FromZ": 10, "ToZ": 50}})", "FinishLine nor LevelEnd"},
    };
    for (const Case& c : cases) {
        const LevelDataResult r = ParseLevelData(std::string(LevelHead) + c.parts, "level_07.json");
        EXPECT_FALSE(r.Ok) << c.parts;
        EXPECT_NE(r.Error.find(c.field), std::string::npos) << r.Error;
        EXPECT_EQ(r.Error.rfind("level_07.json: ", 0), 0u) << r.Error;
    }
}

} // namespace
} // namespace content
