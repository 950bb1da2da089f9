#pragma once
#include <memory>

#include "app/CommandLine.h"

namespace engine {
class Analytics;
class Haptics;
class Settings;
class Scene;
} // namespace engine

namespace app {

// The executable's life: open the save, build the game scene, run frames, close cleanly.
class GameApp {
public:
    explicit GameApp(CommandLine options);
    ~GameApp();

    // Returns the process exit code: 0 fine, 1 the save could not be opened, 2 bad input.
    int Run();

private:
    int OpenSettings();
    int RunGame();
    int ImportSettingsFile();

    CommandLine mOptions;
    std::unique_ptr<engine::Settings> mSettings;
    std::unique_ptr<engine::Analytics> mAnalytics;
    std::unique_ptr<engine::Haptics> mHaptics;
};

} // namespace app
