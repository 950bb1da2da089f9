// A disk that is full while the game runs: the run tells at its end whether the save on disk
// holds what it did.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/platform/MemorySettings.h"

namespace {

using Json = nlohmann::json;

// Stored settings on a disk that refuses the first `failingSaves` saves, then takes them
// again (INT_MAX: a disk full to the end).
class FullDiskSettings : public engine::MemorySettings {
public:
    explicit FullDiskSettings(int failingSaves) : mFailingSaves(failingSaves) {}

    // Counts down one refusal per call. A refused save never reaches the base class, so
    // Committed() keeps what it held before; with failingSaves at 1 the first call returns false
    // and the second goes through.
    bool Save() override {
        if (mFailingSaves > 0) {
            --mFailingSaves;
            return false;
        }
        return MemorySettings::Save();
    }
    // Compares the current entries with the committed ones: a key is unsaved when it was never
    // committed or was committed with another value. A key that is committed but no longer among
    // the entries is not reported.
    std::vector<std::string> UnsavedKeys() const override {
        std::vector<std::string> keys;
        for (const Entry& entry : All()) {
            auto committed = Committed().find(entry.Key);
            if (committed == Committed().end() || committed->second != entry.Val) keys.push_back(entry.Key);
        }
        return keys;
    }

private:
    int mFailingSaves;
};

struct FullDiskCase {
    const char* Name;
    int FailingSaves;
    int ExitCode;
    bool Saved;
};

class FullDisk : public testing::TestWithParam<FullDiskCase> {};

TEST_P(FullDisk, TheRunTellsWhetherTheSaveHoldsIt) {
    const FullDiskCase& c = GetParam();
    app::CommandLine options;
    options.Headless = true;
    options.Frames = 30;
    options.Summary = true;
    auto store = std::make_unique<FullDiskSettings>(c.FailingSaves);
    // Taken before the pointer is moved into the game. It is used after the run as well, so those
    // checks must come while the game is still in scope.
    FullDiskSettings& disk = *store;
    app::GameApp game(options, std::move(store));

    engine::LogCapture log; // the store's own complaints
    // Capturing starts after the game is constructed, so just the output of Run() is examined.
    // Both captures are read back before the first expectation, which lets failure messages reach
    // the real streams.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = game.Run();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(code, c.ExitCode);
    // With exceptions off, text that is not JSON gives a discarded value, so the next check fails
    // and prints the text instead of the test throwing.
    const Json summary = Json::parse(out, nullptr, false);
    ASSERT_TRUE(summary.is_object()) << out;
    EXPECT_EQ(summary["saved"], c.Saved);
    // The summary's claim is held against the disk itself: PlayerData is committed exactly when
    // the run says it was saved.
    EXPECT_EQ(disk.Committed().count("PlayerData"), c.Saved ? 1u : 0u);
    if (c.Saved) {
        EXPECT_EQ(err, "");
        EXPECT_TRUE(disk.UnsavedKeys().empty()) << "what the disk took at last is the whole run";
    } else {
        // One newline means one line, however many saves were refused during the run.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("could not save"), std::string::npos) << err;
        EXPECT_NE(err.find("PlayerData"), std::string::npos) << err;
    }
}

// With one refusal a later save makes up for it, so the run still exits with 0. INT_MAX refusals
// cannot be used up within 30 frames, so nothing is committed and the exit code is 3.
INSTANTIATE_TEST_SUITE_P(Saves, FullDisk,
                         testing::Values(FullDiskCase{"DiskFine", 0, 0, true},
                                         FullDiskCase{"FullWhileStarting", 1, 0, true},
                                         FullDiskCase{"FullToTheEnd", INT_MAX, 3, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
