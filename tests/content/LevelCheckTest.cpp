/*
 * Runs the level checker on files written for the purpose and reads the problems it returns. The
 * fixture gives each test a temporary folder; Write puts a level there and returns its path, which
 * goes to CheckLevels. A sound level must give no problems. A faulty one must give lines that
 * start with its path and name the field at fault.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "content/LevelCheck.h"

namespace content {
namespace {

class LevelCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folders.
        mDir = std::filesystem::temp_directory_path() / ("skyport-check-" + std::to_string(::getpid()));
        std::filesystem::create_directories(mDir);
    }
    void TearDown() override { std::filesystem::remove_all(mDir); }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (mDir / name).string();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the checker opens it.
        std::ofstream(path) << text;
        return path;
    }

    std::filesystem::path mDir;
};

// An unfinished object: it ends in a comma, so the text added to it must bring at least one more
// field and the closing brace.
constexpr const char* Head = R"({"Player": {"Position": [0, 0, 2], "Speed": 5}, "Track": {"Length": 80},)";

TEST_F(LevelCheck, EachProblemIsOneLineNamingTheFileAndTheField) {
    // Builds a list of 100000 ones. At about 200 kB it stays below the file size limit, so the
    // refusal has to come from the CostList field.
    std::string absurd = "[1";
    for (int i = 1; i < 100000; ++i) absurd += ",1";
    absurd += "]";
    struct Case {
        std::string text;
        const char* expected; // "" when the level is sound
    };
    // The faults are about how pieces relate: a stand at 50 lies past a belt that runs from 10 to
    // 40, and a belt that ends at 30 misses the milestone at 40.
    const Case cases[] = {
        {std::string(Head) + R"("Stands": [{"X": 2.9, "Z": 20}], "Belt": {"FromZ": 10, "ToZ": 40},
            "Milestones": [{"Z": 40}], "LevelEnd": {"Z": 55, "CostList": [2, 4]}})", ""},
        {std::string(Head) + R"("Stands": [{"X": 2.9, "Z": 50}], "Belt": {"FromZ": 10, "ToZ": 40},
            "Milestones": [{"Z": 40}], "LevelEnd": {"Z": 60, "CostList": [2]}})", "Stands[0].Z: the stand stands beside no belt"},
        {std::string(Head) + R"("Belt": {"FromZ": 10, "ToZ": 30}, "Milestones": [{"Z": 40}],
            "LevelEnd": {"Z": 60, "CostList": [2]}})", "Belt.ToZ: the belt ends at no milestone"},
        {std::string(Head) + R"("LevelEnd": {"Z": 75, "CostList": [2]}})", "LevelEnd.Z"},
        {std::string(Head) + R"("LevelEnd": {"Z": 50, "CostList": )" + absurd + "}}", "LevelEnd.CostList"},
        {std::string(Head) + R"("LevelEnd": {"Z": "far", "CostList": [1]}})", "LevelEnd.Z"},
        {R"({"Player": {"Position": [0, 0, 2], "Speed": 5}, "Track": {"Length": -5}})", "Track.Length"},
        {"{\"Player\": ", "not valid JSON"},
        {"[1, 2, 3]", "expected a JSON object"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string file = Write("level_" + std::to_string(i) + ".json", cases[i].text);
        const LevelCheckResult r = CheckLevels({file});
        EXPECT_EQ(r.FilesChecked, 1);
        if (std::string(cases[i].expected).empty()) {
            // The streamed message is evaluated only when the expectation fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(r.Problems.empty()) << r.Problems.front();
            continue;
        }
        ASSERT_FALSE(r.Problems.empty()) << cases[i].text.substr(0, 80);
        for (const std::string& line : r.Problems) {
            EXPECT_EQ(line.rfind(file + ": ", 0), 0u) << line;
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        }
        // Just the first line has to name the expected field; further problems may follow from the
        // same fault.
        EXPECT_NE(r.Problems.front().find(cases[i].expected), std::string::npos) << r.Problems.front();
    }
}

// `n` luggage stands beside a belt, as a level file lists them.
std::string Stands(int n) {
    std::string list = "[";
    // Z runs from 12 to 36 and starts again every 25 stands, so any number of them stays beside
    // the belt from 10 to 40 and only the count can be at fault.
    for (int i = 0; i < n; ++i)
        list += std::string(i ? ", " : "") + R"({"X": 2.9, "Z": )" + std::to_string(12 + (i % 25)) + "}";
    return list + "]";
}

// A level the game could not build in reasonable time is refused by the check with the
// loader's one line, before anything of it is built or checked further.
TEST_F(LevelCheck, AnOversizedLevelIsOneLineNamingTheFileAndTheField) {
    // An entry takes about 21 bytes. 2000 stands make some 42 kB and meet the rule on their
    // number, while 200000 make about 4 MB and meet the limit on file size first.
    const struct {
        int Stands;
        const char* Expected;
    } cases[] = {
        {100, ""},
        {101, "Stands: at most 100 luggage stands fit a level, found 101"},
        {2000, "Stands: at most 100 luggage stands fit a level, found 2000"},
        {200000, "bytes long; a level file is at most 1048576 bytes"},
    };
    for (const auto& c : cases) {
        const std::string file = Write("level_stands_" + std::to_string(c.Stands) + ".json",
            std::string(Head) + R"("Stands": )" + Stands(c.Stands) +
                R"(, "Belt": {"FromZ": 10, "ToZ": 40}, "Milestones": [{"Z": 40}], "LevelEnd": {"Z": 55, "CostList": [2]}})");
        const LevelCheckResult r = CheckLevels({file});
        EXPECT_EQ(r.FilesChecked, 1);
        if (std::string(c.Expected).empty()) {
            EXPECT_TRUE(r.Problems.empty()) << r.Problems.front();
            continue;
        }
        // Exactly one line: after the loader refuses the level, the checker must not add findings
        // of its own.
        ASSERT_EQ(r.Problems.size(), 1u) << c.Stands << " stands";
        EXPECT_EQ(r.Problems[0].rfind(file + ": ", 0), 0u) << r.Problems[0];
        EXPECT_NE(r.Problems[0].find(c.Expected), std::string::npos) << r.Problems[0];
    }
}

// A path that can't be opened must come back as a problem that names the file, not pass as a level
// with nothing wrong.
TEST_F(LevelCheck, AMissingFileIsAProblemToo) {
    const LevelCheckResult r = CheckLevels({(mDir / "nowhere.json").string()});
    ASSERT_EQ(r.Problems.size(), 1u);
    EXPECT_NE(r.Problems[0].find("nowhere.json"), std::string::npos);
}

} // namespace
} // namespace content
