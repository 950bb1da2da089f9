/*
 * Runs the whole game with Fresh set, with one import file per case, and checks that its profile
 * folder goes away whether the run ends with 0 or 2. TMPDIR points at a new empty directory for
 * the length of a case, so anything a run leaves behind shows up there. That directory must hold
 * something while the GameApp is alive and nothing once its scope has closed.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "tests/engine/platform/TestDirectory.h"

namespace {

namespace fs = std::filesystem;

// Points TMPDIR, where --fresh makes its profile, at a folder of the test's own.
class TemporaryParent {
public:
    explicit TemporaryParent(const std::string& dir) {
        // Copied before setenv, which may invalidate the pointer getenv returned. An unset
        // variable leaves mSaved without a value, and the destructor then unsets it again.
        if (const char* old = getenv("TMPDIR")) mSaved = old;
        setenv("TMPDIR", dir.c_str(), 1);
    }
    ~TemporaryParent() {
        if (mSaved) setenv("TMPDIR", mSaved->c_str(), 1);
        else unsetenv("TMPDIR");
    }
    TemporaryParent(const TemporaryParent&) = delete;
    TemporaryParent& operator=(const TemporaryParent&) = delete;

private:
    std::optional<std::string> mSaved;
};

TEST(FreshProfile, ItsFolderIsGoneWhenTheRunEndsWhateverTheExitCode) {
    TestDirectory files;
    WriteFile(files / "backup.json", R"({"SoundState": 0})");
    WriteFile(files / "broken.json", R"({"SoundState": "off"})");

    struct Case {
        std::string Import;
        int ExitCode;
    };
    const Case cases[] = {
        {files / "backup.json", 0},
        {files / "broken.json", 2},
        {files.Path(), 2}, // a folder given as the file
    };
    for (const auto& c : cases) {
        // Declared before tmp, so it is destroyed after it: TMPDIR is back to its old value before
        // the folder goes.
        TestDirectory parent;
        TemporaryParent tmp(parent.Path());
        engine::LogCapture log;
        app::CommandLine options;
        options.Fresh = true;
        options.LogLevel = engine::Log::Level();
        options.ImportSettings = c.Import;
        {
            app::GameApp game(options);
            EXPECT_EQ(game.Run(), c.ExitCode) << c.Import;
            EXPECT_FALSE(fs::is_empty(parent.Path())) << "the run's profile lives while the game does";
        }
        EXPECT_TRUE(fs::is_empty(parent.Path())) << c.Import;
        // The cases that exit with 2 must log no error either. The message is evaluated on failure
        // alone, so front() is not called on an empty list.
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    }
}

} // namespace
