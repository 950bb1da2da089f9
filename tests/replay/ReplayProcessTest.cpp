#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/BalanceReport.h"
#include "app/RunReplay.h"
#include "tests/app/GameProcess.h"

namespace {

using Json = nlohmann::json;

// The --summary object: the last line the game printed.
Json SummaryOf(const GameProcess::Result& run) {
    std::string last;
    std::istringstream out(run.Out);
    for (std::string line; std::getline(out, line);)
        if (!line.empty()) last = line;
    const Json summary = Json::parse(last, nullptr, false);
    EXPECT_TRUE(summary.is_object()) << "no summary in: " << run.Out;
    return summary;
}

// A summary without the frame timings, which measure the computer rather than the game.
Json GameFields(Json summary) {
    if (!summary.is_object()) return summary;
    for (auto it = summary.begin(); it != summary.end();)
        it = app::RunReplay::IsTimingField(it.key()) ? summary.erase(it) : std::next(it);
    return summary;
}

bool Warned(const GameProcess::Result& run, const std::string& text) { return run.Err.find(text) != std::string::npos; }

// The bot plays on a save that already holds a level played and the airport's first money;
// its run is recorded, then replayed with nothing but the recording: every field of the
// summary comes out the same. The run covers a runner level and the airport, so both
// halves of the game have to repeat themselves.
TEST(ReplayProcessTest, ARecordedBotRunOnAnExistingSaveReplaysExactly) {
    TestDirectory dir;
    const std::string save = dir / "save";
    const std::string recording = dir / "bot.jsonl";
    const GameProcess::Result before =
        GameProcess::Run({"--headless", "--data-dir", save, "--autoplay", "--frames", "3600", "--log-level",
            "warning"});
    ASSERT_EQ(before.ExitCode, 0) << before.Err;

    const GameProcess::Result recorded = GameProcess::Run({"--headless", "--data-dir", save, "--autoplay", "--frames",
        "9000", "--summary", "--record", recording, "--log-level", "warning"});
    ASSERT_EQ(recorded.ExitCode, 0) << recorded.Err;
    const Json played = SummaryOf(recorded);
    ASSERT_GE(played.value("levelsCompleted", 0), 1) << played;
    ASSERT_GT(played.value("passengersServed", 0), 0) << played;
    ASSERT_GE(played.value("cycles", 0), 1) << played;

    const GameProcess::Result replayed = GameProcess::Run({"--replay", recording, "--summary"});
    ASSERT_EQ(replayed.ExitCode, 0) << replayed.Err;
    EXPECT_EQ(GameFields(SummaryOf(replayed)), GameFields(played));
    EXPECT_FALSE(Warned(replayed, "differs")) << replayed.Err;
}

// A run in a window with a real mouse (recorded under an X server by
// fixtures/record-mouse-run: the menu's play tapped, the tutorial's play, drags that steer
// the runner to the end of its level), its frames as long as they were: the replay, headless
// with those frame times, ends with the summary the recorded run printed.
TEST(ReplayProcessTest, AMouseRunRecordedInAWindowReplaysToItsSummary) {
    const std::string fixture = std::string(SKYPORT_REPLAY_FIXTURES) + "/mouse-runner.jsonl";
    const GameProcess::Result replayed = GameProcess::Run({"--replay", fixture, "--summary"});
    ASSERT_EQ(replayed.ExitCode, 0) << replayed.Err;

    // The end line holds the recorded run's summary.
    std::istringstream lines(ReadFile(fixture));
    Json end;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("{\"end\"", 0) == 0) end = Json::parse(line)["end"];
    ASSERT_TRUE(end.contains("summary")) << "the fixture has no end line with a summary";
    const Json recorded = end["summary"];
    ASSERT_GE(recorded.value("levelsCompleted", 0), 1) << "the fixture's run did not play a level";
    EXPECT_EQ(GameFields(SummaryOf(replayed)), GameFields(recorded));
    EXPECT_FALSE(Warned(replayed, "differs")) << replayed.Err;
}

// A recorded run that is killed leaves what it wrote until about a second before: a
// recording without its end, which replays as far as it goes.
TEST(ReplayProcessTest, AKilledRunLeavesARecordingThatReplays) {
    TestDirectory dir;
    const std::string recording = dir / "killed.jsonl";
    GameProcess game({"--headless", "--fresh", "--autoplay", "--frames", "100000000", "--record", recording});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ReadFile(recording).find("\"e\":\"touch\"") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    game.Signal(SIGKILL);
    const GameProcess::Result killed = game.Wait();
    ASSERT_FALSE(killed.Exited);
    ASSERT_EQ(ReadFile(recording).find("\"end\""), std::string::npos);

    const GameProcess::Result replayed = GameProcess::Run({"--replay", recording, "--summary"});
    EXPECT_EQ(replayed.ExitCode, 0) << replayed.Err;
    EXPECT_TRUE(Warned(replayed, "did not finish")) << replayed.Err;
    EXPECT_GT(SummaryOf(replayed).value("frames", 0), 0);
}

struct BadFile {
    const char* Name;
    std::string Text; // empty: no file at all
    const char* Says;
};

class ReplayRefusesTest : public ::testing::TestWithParam<BadFile> {};

// Whatever is wrong with the file, the replay stops before a frame with exit 2 and one line.
TEST_P(ReplayRefusesTest, ExitsTwoWithOneLine) {
    TestDirectory dir;
    const std::string path = dir / "run.jsonl";
    if (!GetParam().Text.empty()) WriteFile(path, GetParam().Text);
    const GameProcess::Result run = GameProcess::Run({"--replay", path, "--summary"});
    EXPECT_EQ(run.ExitCode, 2);
    ASSERT_EQ(run.ErrLines().size(), 1u) << run.Err;
    EXPECT_NE(run.Err.find(GetParam().Says), std::string::npos) << run.Err;
    EXPECT_TRUE(run.Out.empty()) << run.Out;
}

INSTANTIATE_TEST_SUITE_P(, ReplayRefusesTest,
    ::testing::Values(BadFile{"Missing", "", "cannot be read"},
        BadFile{"BalanceReport", "minute,coins\n0,0.00\n", "not a Skyport recording"},
        BadFile{"Summary", "{\"levelNumber\":2,\"coins\":0.0}\n", "not a Skyport recording"},
        BadFile{"OtherVersion", "{\"skyportRecording\":7}\n", "format 7"},
        BadFile{"Binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "not a Skyport recording"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.Name); });

// The CSV of a bot's three minutes: one row per minute (minute 0 the start), the balance
// moving by exactly what came in and went out, and the last row telling what the summary
// printed at the same moment.
TEST(ReplayProcessTest, TheBalanceReportAgreesWithItselfAndTheSummary) {
    TestDirectory dir;
    const std::string path = dir / "report.csv";
    const GameProcess::Result run = GameProcess::Run({"--headless", "--fresh", "--autoplay", "--frames", "10800",
        "--summary", "--report", path, "--log-level", "warning"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const Json summary = SummaryOf(run);

    std::istringstream csv(ReadFile(path));
    std::string line;
    ASSERT_TRUE(std::getline(csv, line));
    std::vector<std::string> header;
    {
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) header.push_back(cell);
    }
    EXPECT_EQ(header, app::BalanceReport::Columns());
    std::vector<std::map<std::string, double>> rows;
    while (std::getline(csv, line)) {
        std::istringstream cells(line);
        std::map<std::string, double> row;
        std::size_t i = 0;
        for (std::string cell; std::getline(cells, cell, ','); ++i) {
            ASSERT_LT(i, header.size()) << line;
            row[header[i]] = std::stod(cell);
        }
        ASSERT_EQ(i, header.size()) << line;
        rows.push_back(row);
    }
    ASSERT_EQ(rows.size(), 4u); // minutes 0, 1, 2, 3
    for (std::size_t m = 0; m < rows.size(); ++m) {
        EXPECT_EQ(rows[m]["minute"], static_cast<double>(m));
        if (m == 0) continue;
        const double change = rows[m]["coins"] - rows[m - 1]["coins"];
        EXPECT_NEAR(change, rows[m]["coinsEarned"] - rows[m]["coinsSpent"], 0.02) << "minute " << m;
    }
    double earned = 0.0, spent = 0.0;
    for (const auto& row : rows) {
        earned += row.at("coinsEarned");
        spent += row.at("coinsSpent");
    }
    EXPECT_GT(earned, 0.0);
    EXPECT_GT(spent, 0.0) << "the bot bought nothing in three minutes";

    const auto& first = rows.front();
    const auto& last = rows.back();
    EXPECT_NEAR(last.at("coins"), summary["coins"].get<double>(), 0.01);
    for (const char* field : {"passengersSpawned", "passengersServed", "planesDeparted", "unitsUnlocked", "levelNumber",
                              "levelsCompleted"})
        EXPECT_EQ(last.at(field), summary[field].get<double>()) << field;
    // Upgrade levels rise by the purchases the summary counts.
    const auto rise = [&](std::initializer_list<const char*> columns) {
        double total = 0.0;
        for (const char* c : columns) total += last.at(c) - first.at(c);
        return total;
    };
    const Json& bought = summary["upgradesBought"];
    EXPECT_EQ(rise({"runnerTicketPower", "runnerLuggagePower", "runnerLuggageRate"}), bought["runner"].get<double>());
    EXPECT_EQ(rise({"runnerMerge"}), bought["merge"].get<double>());
    EXPECT_EQ(rise({"idleXray", "idleTicketing", "idleBoarding"}), bought["idle"].get<double>());
    EXPECT_EQ(rise({"planeLevels"}), bought["plane"].get<double>());

    // The chart of it: a PNG, when Debian's matplotlib is there to draw it.
    if (std::system("/usr/bin/python3 -c 'import matplotlib' 2>/dev/null") != 0)
        GTEST_SKIP() << "no python3-matplotlib";
    const std::string chart = dir / "chart.png";
    ASSERT_EQ(std::system((std::string(SKYPORT_PLOT_REPORT) + " '" + path + "' '" + chart + "'").c_str()), 0);
    EXPECT_EQ(ReadFile(chart).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

} // namespace
