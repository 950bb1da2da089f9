#pragma once
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "engine/platform/DataDirectoryLock.h"

namespace engine {
class Analytics;
class QueuedAnalytics;
class CachedRemoteConfig;
class Haptics;
class Settings;
class Scene;
} // namespace engine

namespace content {
class RunSummary;
}

namespace app {

class BalanceReport;
class RunRecorder;
class RunReplay;

// The executable's life: open the save, build the game scene, run frames, close cleanly.
//
// A run holds its data directory's lock from the moment it opens the save until it closes
// it, so a second copy of the game on the same save stops at once. SIGINT and SIGTERM end a
// run at the next step of loading or the next frame, with everything saved committed.
class GameApp {
public:
    explicit GameApp(CommandLine options);
    // Runs on `settings` instead of the save in the data directory (no lock is taken): a
    // store of a test's own.
    GameApp(CommandLine options, std::unique_ptr<engine::Settings> settings);
    ~GameApp();

    // Returns the process exit code: 0 fine, 1 the save could not be opened (or is in use
    // by another copy of the game), 2 bad input, 3 the run ended with changes the save could
    // not take (the disk was full or read-only): the save holds an earlier state.
    int Run();

private:
    std::string DataDirectoryOfRun();
    int OpenSettings();
    int DumpStoredSettings();
    int RunGame();
    int FinishRun(content::RunSummary* summary);
    void StartAnalyticsDelivery(const std::string& gameDataUrl);
    // The analytics when they are the queue in the data folder (not the log's).
    engine::QueuedAnalytics* AnalyticsQueue() const;
    void StartRemoteConfigRefresh(const std::string& gameDataUrl);
    int ImportSettingsFile();

    CommandLine mOptions;
    std::string mDataDir; // where the save of this run lives; empty for a store given by a test
    // Declared before the store, so it is released only once the store is closed.
    engine::DataDirectoryLock mLock;
    std::unique_ptr<engine::Settings> mSettings;
    std::unique_ptr<engine::Analytics> mAnalytics;
    std::unique_ptr<engine::Haptics> mHaptics;
    std::unique_ptr<engine::CachedRemoteConfig> mRemoteConfig; // installed from the game's start-up on
    // --record, --replay and --report: what writes the run down or plays it back.
    std::unique_ptr<RunRecorder> mRecorder;
    std::unique_ptr<RunReplay> mReplay;
    std::unique_ptr<BalanceReport> mReport;
};

} // namespace app
