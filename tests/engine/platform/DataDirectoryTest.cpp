/*
 * Checks how the player's data directory is chosen, and how fresh temporary ones are made and
 * removed. The results depend on XDG_DATA_HOME, HOME and TMPDIR, so both suites use one fixture
 * class, which changes variables through Set and puts them back in TearDown. A direct setenv in a
 * test would bypass that and outlive the test. Failures show as an empty string or false together
 * with one logged error, which LogCapture counts.
 */
#include "engine/platform/DataDirectory.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "tests/engine/platform/TestDirectory.h"

namespace {

namespace fs = std::filesystem;
using engine::DataDirectory;
using engine::LogCapture;

// Sets (or, with nullopt, unsets) the variables a case needs; restores them afterwards.
class Environment : public testing::Test {
protected:
    // Runs even when a test stopped at a failed ASSERT. A saved nullopt means the variable was
    // absent, which differs from being set to an empty string, so it is unset again.
    void TearDown() override {
        for (const auto& [name, value] : mSaved) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }
    void Set(const std::string& name, std::optional<std::string> value) {
        // Just the first Set of a name records the old value. The table below sets HOME seven
        // times; saving on each call would make TearDown restore the sixth row's value.
        if (!mSaved.count(name)) {
            const char* old = getenv(name.c_str());
            // The text is copied before the setenv below, which may invalidate the pointer from
            // getenv.
            mSaved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) setenv(name.c_str(), value->c_str(), 1);
        else unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> mSaved;
};

using DataDirectoryResolve = Environment;

// A non-empty override is returned as given, even a relative one, with nothing appended.
// XDG_DATA_HOME counts when it is an absolute path: empty, unset and relative-xdg lead on to HOME,
// giving /home/pat/.local/share/skyport. Trailing slashes make no difference, so /xdg/ gives
// /xdg/skyport.
TEST_F(DataDirectoryResolve, PicksOverrideThenXdgThenHome) {
    struct Case {
        const char* Override;
        std::optional<std::string> Xdg;
        std::optional<std::string> Home;
        const char* Expected;
    };
    const Case cases[] = {
        {"/games/profile", "/xdg", "/home/pat", "/games/profile"},
        {"relative/dir", "/xdg", "/home/pat", "relative/dir"},
        {"", "/xdg", "/home/pat", "/xdg/skyport"},
        {"", "/xdg/", "/home/pat", "/xdg/skyport"},
        {"", "", "/home/pat", "/home/pat/.local/share/skyport"},
        {"", "relative-xdg", "/home/pat/", "/home/pat/.local/share/skyport"},
        {"", std::nullopt, "/home/pat", "/home/pat/.local/share/skyport"},
    };
    for (const auto& c : cases) {
        Set("XDG_DATA_HOME", c.Xdg);
        Set("HOME", c.Home);
        EXPECT_EQ(DataDirectory::Resolve(c.Override), c.Expected)
            << "override [" << c.Override << "] xdg [" << c.Xdg.value_or("<unset>") << "]";
    }
}

TEST_F(DataDirectoryResolve, WithoutHomeFallsBackToTheAccount) {
    Set("XDG_DATA_HOME", std::nullopt);
    Set("HOME", std::nullopt);
    const passwd* account = getpwuid(getuid());
    // The account entry can be missing or lack an absolute home. Then nothing is left to fall back
    // to, and the result has to be empty with one error. Which branch runs depends on the machine.
    if (!account || !account->pw_dir || account->pw_dir[0] != '/') {
        LogCapture log;
        EXPECT_EQ(DataDirectory::Resolve(), "");
        EXPECT_EQ(log.Errors().size(), 1u);
        return;
    }
    const fs::path expected = fs::path(account->pw_dir) / ".local/share/skyport";
    EXPECT_EQ(DataDirectory::Resolve(), expected.lexically_normal().string());
}

using DataDirectoryFresh = Environment;

TEST_F(DataDirectoryFresh, MakesANewPrivateEmptyDirectoryEachTime) {
    TestDirectory parent;
    // The added slash makes the joining of parent and name part of the test.
    Set("TMPDIR", parent.Path() + "/");
    const std::string first = DataDirectory::MakeFresh();
    const std::string second = DataDirectory::MakeFresh();
    EXPECT_NE(first, second);
    for (const auto& dir : {first, second}) {
        EXPECT_EQ(fs::path(dir).parent_path(), fs::path(parent.Path())) << dir;
        // Searching backwards from position 0 can match at the very beginning or not at all, which
        // makes this a starts-with check.
        EXPECT_EQ(fs::path(dir).filename().string().rfind("skyport-fresh-", 0), 0u) << dir;
        ASSERT_TRUE(fs::is_directory(dir)) << dir;
        EXPECT_TRUE(fs::is_empty(dir));
        struct stat info{};
        ASSERT_EQ(stat(dir.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << dir;
    }
}

TEST_F(DataDirectoryFresh, DefaultsToTmpAndReportsAMissingParent) {
    Set("TMPDIR", std::nullopt);
    const std::string dir = DataDirectory::MakeFresh();
    EXPECT_EQ(dir.rfind("/tmp/skyport-fresh-", 0), 0u) << dir;
    // This directory lies in the real /tmp, outside a TestDirectory, so the test removes it
    // itself. fs::remove is enough because a fresh directory is empty.
    fs::remove(dir);

    Set("TMPDIR", "/nonexistent-skyport-parent");
    LogCapture log;
    EXPECT_EQ(DataDirectory::MakeFresh(), "");
    // An assert, since the next line indexes the first error.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("/nonexistent-skyport-parent"), std::string::npos) << log.Errors()[0];
}

TEST_F(DataDirectoryFresh, RemovingTakesTheFolderAndEverythingInItButNothingElse) {
    TestDirectory parent;
    Set("TMPDIR", parent.Path());
    struct Case {
        std::string Dir;
        std::string Given; // the path as handed to RemoveFresh
        bool Removed;
    };
    const std::string fresh = DataDirectory::MakeFresh();
    const std::string slashed = DataDirectory::MakeFresh();
    const std::string other = parent / "skyport";
    const std::string bare = parent / "skyport-fresh-";
    fs::create_directory(other);
    fs::create_directory(bare);
    // The folder's name decides: skyport lacks the prefix and skyport-fresh- has nothing after it,
    // so both are refused although they lie in the same parent. A trailing slash must not hide the
    // name, even though filename() of such a path is empty.
    const Case cases[] = {
        {fresh, fresh, true},
        {slashed, slashed + "/", true},
        {other, other, false},
        {bare, bare, false},
    };
    for (const auto& c : cases) {
        // A save with its journal, and a folder inside.
        WriteFile(c.Dir + "/settings.db", "data");
        WriteFile(c.Dir + "/settings.db-wal", "wal");
        fs::create_directory(c.Dir + "/cache");
        WriteFile(c.Dir + "/cache/x", "x");
        // Declared inside the loop, so the count covers one case at a time.
        LogCapture log;
        EXPECT_EQ(DataDirectory::RemoveFresh(c.Given), c.Removed) << c.Given;
        EXPECT_EQ(fs::exists(c.Dir), !c.Removed) << c.Given;
        EXPECT_EQ(log.Errors().size(), c.Removed ? 0u : 1u) << c.Given;
        if (!c.Removed) {
            // A refusal must leave the contents alone too, not just the folder.
            EXPECT_EQ(ReadFile(c.Dir + "/settings.db"), "data") << c.Given;
        }
    }
}

} // namespace
