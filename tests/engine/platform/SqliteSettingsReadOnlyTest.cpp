// Reading a store without writing to it: a backup taken while the game runs, or of a save
// on a disk that cannot be written.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/SqliteSettings.h"
#include "tests/engine/platform/ReadOnlyDisk.h"
#include "tests/engine/platform/TestDirectory.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::SqliteSettings;

// ReadOnly is the only option changed here; SyncInterval keeps its default.
std::unique_ptr<SqliteSettings> OpenForReading(const std::string& dir) {
    SqliteSettings::Options reading;
    reading.ReadOnly = true;
    return SqliteSettings::Open(dir, reading);
}

// Every file in `dir` with its bytes.
std::map<std::string, std::string> Files(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) files[entry.path().filename()] = ReadFile(entry.path());
    return files;
}

// The store closes when this function returns, so callers find a closed one on disk. A failed
// ASSERT leaves only this function, and the calling test runs on.
void WriteStore(const std::string& dir) {
    auto settings = SqliteSettings::Open(dir);
    ASSERT_TRUE(settings);
    settings->SetString("PlayerData", R"({"LevelNumber":4})");
    settings->SetInt("SoundState", 0);
    ASSERT_TRUE(settings->Save());
}

TEST(SqliteSettingsReadOnly, AClosedStoreIsReadWithoutTouchingAFile) {
    TestDirectory dir;
    WriteStore(dir.Path());
    const auto before = Files(dir.Path());
    ASSERT_EQ(before.size(), 1u) << "a closed store is its database file alone";

    auto settings = OpenForReading(dir.Path());
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->GetString("PlayerData"), R"({"LevelNumber":4})");
    EXPECT_EQ(settings->GetInt("SoundState", 1), 0);

    // A read-only store still takes changes in memory; it is Save that refuses them.
    settings->SetInt("SoundState", 1);
    {
        LogCapture log;
        EXPECT_FALSE(settings->Save());
        EXPECT_EQ(log.Errors().size(), 1u);
    }
    // The refused change stays pending. PlayerData was only read, so it is not listed.
    EXPECT_EQ(settings->UnsavedKeys(), std::vector<std::string>{"SoundState"});
    // Closing comes before the comparison, so anything written while closing would show up as
    // well.
    settings.reset();
    EXPECT_EQ(Files(dir.Path()), before) << "no journal, index or change left behind";
}

// A running game keeps its saves in the journal until it syncs them; a reader sees them all.
TEST(SqliteSettingsReadOnly, AStoreInUseIsReadWithItsLatestSaves) {
    TestDirectory dir;
    SqliteSettings::Options noSync;
    noSync.SyncInterval = std::chrono::hours(1);
    auto game = SqliteSettings::Open(dir.Path(), noSync);
    ASSERT_TRUE(game);
    for (int level = 1; level <= 3; ++level) {
        game->SetString("PlayerData", "level " + std::to_string(level));
        ASSERT_TRUE(game->Save());
    }
    game->SetString("PlayerData", "level 4, not saved");
    // With a sync interval of one hour, no background sync can alter this file between the two
    // reads, so a difference could only come from opening the reader.
    const std::string database = ReadFile(dir / SqliteSettings::FileName);

    auto reader = OpenForReading(dir.Path());
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->GetString("PlayerData"), "level 3");
    EXPECT_EQ(ReadFile(dir / SqliteSettings::FileName), database);

    // The reader is still open at this point, so a lock kept by it would make this save fail.
    game->SetString("AreaData", "{}");
    EXPECT_TRUE(game->Save()) << "the reader holds nothing the game needs";
}

TEST(SqliteSettingsReadOnly, NothingIsCreatedOrMovedAside) {
    TestDirectory root;
    {
        // The block closes the store before the directory is looked for, which covers both opening
        // and closing.
        auto settings = OpenForReading(root / "never/made");
        ASSERT_TRUE(settings) << "no save yet reads as an empty one";
        EXPECT_TRUE(settings->All().empty());
    }
    EXPECT_FALSE(fs::exists(root / "never"));

    // These bytes lack the header every SQLite database starts with, so the file cannot pass for a
    // store.
    WriteFile(root / SqliteSettings::FileName, std::string(8192, 'x'));
    LogCapture log;
    EXPECT_EQ(OpenForReading(root.Path()), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(root / SqliteSettings::FileName), std::string::npos) << log.Errors()[0];
    EXPECT_EQ(Files(root.Path()).size(), 1u) << "a damaged file stays where it is, as it is";
}

TEST(SqliteSettingsReadOnly, ASaveOnAReadOnlyDiskIsRead) {
    TestDirectory dir;
    WriteStore(dir.Path());
    // The child answers through its exit status, because a failed expectation there would be
    // recorded only in its own memory: 0 is a good read, 1 a failed one, 2 a writable open that
    // succeeded, 77 no read-only directory. It leaves through _exit, which runs no destructors, so
    // its copy of `dir` does not delete the directory.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (!MakeReadOnlyForThisProcess(dir.Path())) _exit(77);
        LogCapture quiet;
        if (SqliteSettings::Open(dir.Path())) _exit(2); // the disk must refuse writes
        auto settings = OpenForReading(dir.Path());
        _exit(settings && settings->GetString("PlayerData") == R"({"LevelNumber":4})" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status to read, so it fails here.
    ASSERT_TRUE(WIFEXITED(status)) << status;
    // This has to come first: 77 would otherwise fail the check for 0 below.
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot make a directory read-only here";
    EXPECT_NE(WEXITSTATUS(status), 2) << "the directory was still writable";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save could not be read";
}

} // namespace
