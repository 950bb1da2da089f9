// The game run as separate processes on one save: a second copy, a backup taken meanwhile,
// a save on a read-only disk, and the signals that end a run.
#include <gtest/gtest.h>

#include <csignal>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DataDirectoryLock.h"
#include "engine/platform/SqliteSettings.h"
#include "game/save/PlayerData.h"
#include "tests/app/GameProcess.h"
#include "tests/engine/platform/ReadOnlyDisk.h"
#include "tests/engine/platform/TestDirectory.h"

namespace {

using engine::DataDirectoryLock;
using engine::SqliteSettings;
using Json = nlohmann::json;

// The save an earlier run left: level 7 with 250 coins, the sound off.
void WriteEarlierSave(const std::string& dir) {
    // Writes exactly three keys: the record, an identical backup copy and the sound switch. The
    // tests below rely on level 7, sound 0 and that count of three.
    game::PlayerData record;
    record.LevelNumber = 7;
    record.CoinCount = 250.0f;
    auto settings = SqliteSettings::Open(dir);
    ASSERT_TRUE(settings);
    settings->SetString("PlayerData", record.ToJsonText());
    settings->SetString("PlayerData.bak", record.ToJsonText());
    settings->SetInt("SoundState", 0);
    ASSERT_TRUE(settings->Save());
}

// Every stored setting, as the game would read it now (strings and integers as text).
std::map<std::string, std::string> Stored(const std::string& dir) {
    // Opened read-only, so looking at the save cannot change what a test is about to compare.
    SqliteSettings::Options reading;
    reading.ReadOnly = true;
    std::map<std::string, std::string> stored;
    // A save that cannot be opened gives an empty map. Integers are turned into text, so the
    // integer 0 and the string "0" look alike in the result.
    if (auto settings = SqliteSettings::Open(dir, reading))
        for (const auto& entry : settings->All())
            stored[entry.Key] = std::holds_alternative<int>(entry.Val) ? std::to_string(std::get<int>(entry.Val))
                                                                        : std::get<std::string>(entry.Val);
    return stored;
}

int StoredLevel(const std::string& dir) {
    // Never throws on a missing or broken record: both end up as something other than an object
    // and give -1, which no test expects as a level.
    const Json record = Json::parse(Stored(dir)["PlayerData"], nullptr, false);
    return record.is_object() && record.contains("LevelNumber") ? record["LevelNumber"].get<int>() : -1;
}

// Waits until the game process `pid` holds the save in `dir`: its id is in the lock file.
bool WaitForHolder(const std::string& dir, pid_t pid) {
    // The newline is part of the comparison, so a file that so far holds just the beginning of a
    // longer id, or the id of another process, does not match.
    const std::string holder = std::to_string(pid) + "\n";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (ReadFile(dir + "/" + DataDirectoryLock::FileName) != holder) {
        // The deadline keeps a game that never takes the save from hanging the test; the caller
        // gets false after a minute.
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(SaveInUse, ASecondCopyStopsAndABackupStillReadsTheSave) {
    TestDirectory dir;
    WriteEarlierSave(dir.Path());
    // Started without --frames, so it keeps running and holding the save until the signal further
    // down.
    GameProcess first({"--headless", "--data-dir", dir.Path(), "--log-level", "off"});
    // The second copy may start only after this. Otherwise it could take the save first, and the
    // roles in the checks below would be swapped.
    ASSERT_TRUE(WaitForHolder(dir.Path(), first.Pid())) << "the first copy never took the save";

    const GameProcess::Result second = GameProcess::Run({"--headless", "--data-dir", dir.Path(), "--frames", "60"});
    EXPECT_TRUE(second.Exited);
    EXPECT_EQ(second.ExitCode, 1);
    // The refusal is a single line that tells the user three things: that the save is in use,
    // which directory it is, and the id of the process holding it.
    ASSERT_EQ(second.ErrLines().size(), 1u) << second.Err;
    EXPECT_NE(second.Err.find("in use"), std::string::npos) << second.Err;
    EXPECT_NE(second.Err.find(dir.Path()), std::string::npos) << second.Err;
    EXPECT_NE(second.Err.find(std::to_string(first.Pid())), std::string::npos) << second.Err;

    // The first copy still holds the save here: dumping the settings must work beside a running
    // game, though playing does not.
    const GameProcess::Result dump = GameProcess::Run({"--data-dir", dir.Path(), "--dump-settings"});
    EXPECT_EQ(dump.ExitCode, 0) << dump.Err;
    const Json backup = Json::parse(dump.Out, nullptr, false);
    ASSERT_TRUE(backup.is_object()) << dump.Out;
    EXPECT_EQ(backup["SoundState"], 0);
    EXPECT_EQ(Json::parse(backup["PlayerData"].get<std::string>())["LevelNumber"], 7);

    // SIGTERM is an orderly way to end a run, so the process has to exit by itself with 0 rather
    // than die of the signal.
    first.Signal(SIGTERM);
    const GameProcess::Result ended = first.Wait();
    EXPECT_TRUE(ended.Exited);
    EXPECT_EQ(ended.ExitCode, 0) << ended.Err;
    EXPECT_EQ(StoredLevel(dir.Path()), 7);
    // Taking the lock from the test process shows that it was released when the first copy ended.
    EXPECT_TRUE(DataDirectoryLock::Acquire(dir.Path()).Held()) << "the first copy let the save go";
}

TEST(SaveInUse, ASaveOnAReadOnlyDiskIsDumpedButNotPlayed) {
    TestDirectory dir;
    WriteEarlierSave(dir.Path());
    GameProcess::Options readOnly;
    // Runs in the child process after the fork, so the test itself keeps its write access. The
    // save therefore has to be written before, as it is above.
    readOnly.Prepare = [&] { return MakeReadOnlyForThisProcess(dir.Path()); };

    const GameProcess::Result dump = GameProcess::Run({"--data-dir", dir.Path(), "--dump-settings"}, readOnly);
    // 126 is the code GameProcess exits with when Prepare returns false, so here it means the
    // system could not set the directory read-only, not that the game failed.
    if (dump.ExitCode == 126) GTEST_SKIP() << "cannot make a directory read-only here";
    EXPECT_EQ(dump.ExitCode, 0) << dump.Err;
    const Json backup = Json::parse(dump.Out, nullptr, false);
    ASSERT_TRUE(backup.is_object()) << dump.Out;
    EXPECT_EQ(backup["SoundState"], 0);
    EXPECT_EQ(Json::parse(backup["PlayerData"].get<std::string>())["LevelNumber"], 7);

    const GameProcess::Result game =
        GameProcess::Run({"--headless", "--data-dir", dir.Path(), "--frames", "60", "--log-level", "off"}, readOnly);
    EXPECT_EQ(game.ExitCode, 1) << "a game that cannot save does not start";
    // The three keys of the earlier save are still there after the refused start.
    EXPECT_EQ(Stored(dir.Path()).size(), 3u);
}

// A signal that arrives as soon as the game can see it ends the run before the game starts,
// with exit code 0, and leaves the save as it was.
TEST(SaveInUse, ASignalAtStartEndsTheRunWithTheSaveIntact) {
    for (int signal : {SIGTERM, SIGINT}) {
        TestDirectory dir;
        WriteEarlierSave(dir.Path());
        // The whole save is compared afterwards, not just the level, so a changed, added or lost
        // key shows.
        const auto before = Stored(dir.Path());
        GameProcess::Options blocked;
        // A blocked signal stays blocked through fork and exec and waits as pending. Unblocked, it
        // could arrive before the game has a handler and kill the process by default, and Exited
        // would be false.
        blocked.BlockedSignals = {signal};
        GameProcess game({"--headless", "--data-dir", dir.Path(), "--frames", "600", "--summary"}, blocked);
        game.Signal(signal);
        const GameProcess::Result result = game.Wait();

        EXPECT_TRUE(result.Exited) << signal;
        EXPECT_EQ(result.ExitCode, 0) << signal << ": " << result.Err;
        // With --summary a run that went through its frames would print to standard output, so
        // empty output shows that it stopped before that.
        EXPECT_EQ(result.Out, "") << signal << ": the run went on after the signal";
        EXPECT_EQ(Stored(dir.Path()), before) << signal;
        // A run cut short at its start must let go of the save too, or the next launch would be
        // refused.
        EXPECT_TRUE(DataDirectoryLock::Acquire(dir.Path()).Held()) << signal;
    }
}

} // namespace
