// The game process dies without closing the store (killed by the system, crashed): what was
// saved before must be there at the next launch, what was not saved must not.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/platform/SqliteSettings.h"
#include "tests/engine/platform/TestDirectory.h"

namespace {

using engine::SqliteSettings;

enum class Death { Killed, ExitWithoutCleanup };

struct CrashCase {
    const char* Name;
    int Saves;            // saves of a changed record before dying (0: none)
    bool ChangeAfterSave; // one more change, never saved, right before dying
    Death HowItDies;
};

std::string Record(int version) {
    std::string json = "{\"Version\":" + std::to_string(version) + ",\"Units\":[";
    for (int i = 0; i < 60; ++i)
        json += "{\"Id\":" + std::to_string(i) + ",\"Level\":" + std::to_string(version) + "},";
    return json + "{}]}";
}

// Runs in the child: never returns.
[[noreturn]] void PlayAndDie(const std::string& dir, const CrashCase& c) {
    auto settings = SqliteSettings::Open(dir);
    if (!settings) _exit(3);
    for (int version = 1; version <= c.Saves; ++version) {
        settings->SetString("AreaData", Record(version));
        settings->SetInt("Saves", version);
        if (!settings->Save()) _exit(4);
    }
    if (c.Saves == 0 || c.ChangeAfterSave) {
        settings->SetString("AreaData", Record(1000));
        settings->SetInt("Saves", 1000);
        settings->DeleteKey("Existing");
    }
    if (c.HowItDies == Death::Killed) raise(SIGKILL);
    _exit(0);
}

class SqliteSettingsCrash : public testing::TestWithParam<CrashCase> {};

TEST_P(SqliteSettingsCrash, SavedValuesSurviveTheProcessDying) {
    const CrashCase& c = GetParam();
    TestDirectory dir;
    {
        auto settings = SqliteSettings::Open(dir.Path());
        ASSERT_TRUE(settings);
        settings->SetString("Existing", "from an earlier run");
        ASSERT_TRUE(settings->Save());
    } // no store of this process is open (and no syncer thread runs) while forking

    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) PlayAndDie(dir.Path(), c);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (c.HowItDies == Death::Killed) {
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    } else {
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }

    auto settings = SqliteSettings::Open(dir.Path());
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->GetString("Existing"), "from an earlier run");
    if (c.Saves == 0) {
        EXPECT_FALSE(settings->HasKey("AreaData"));
        EXPECT_FALSE(settings->HasKey("Saves"));
    } else {
        EXPECT_EQ(settings->GetString("AreaData"), Record(c.Saves));
        EXPECT_EQ(settings->GetInt("Saves"), c.Saves);
    }
}

INSTANTIATE_TEST_SUITE_P(Deaths, SqliteSettingsCrash,
                         testing::Values(CrashCase{"KilledRightAfterSave", 1, false, Death::Killed},
                                         CrashCase{"KilledAfterManySaves", 30, false, Death::Killed},
                                         CrashCase{"KilledWithUnsavedChange", 5, true, Death::Killed},
                                         CrashCase{"KilledBeforeAnySave", 0, false, Death::Killed},
                                         CrashCase{"ExitWithoutClosing", 3, true, Death::ExitWithoutCleanup}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
