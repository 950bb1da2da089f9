#include "app/GameApp.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/Autoplay.h"
#include "app/RunSummary.h"
#include "content/LevelCheck.h"
#include "app/SettingsTransfer.h"
#include "content/GameScene.h"
#include "engine/audio/AudioServices.h"
#include "engine/audio/SdlAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/LogAnalytics.h"
#include "engine/platform/LogHaptics.h"
#include "engine/platform/SdlHaptics.h"
#include "engine/platform/Services.h"
#include "engine/platform/SqliteSettings.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLabel.h"
#include "game/core/SceneLoader.h"

namespace app {

namespace {
std::atomic<bool> gQuitRequested{false};
void OnSignal(int) { gQuitRequested = true; }

// For as long as the game runs, the first SIGINT or SIGTERM asks it to quit at the next step
// of loading or the next frame, with its save committed; the handler then steps aside, so a
// second one (the player pressing Ctrl+C again while a long step runs) ends it at once.
// The two signals reach the game even when the program that started it blocked them.
class QuitSignals {
public:
    QuitSignals() {
        gQuitRequested = false;
        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND | SA_RESTART;
        sigaction(SIGINT, &action, &mOldInterrupt);
        sigaction(SIGTERM, &action, &mOldTerminate);
        sigset_t both;
        sigemptyset(&both);
        sigaddset(&both, SIGINT);
        sigaddset(&both, SIGTERM);
        pthread_sigmask(SIG_UNBLOCK, &both, &mOldMask);
    }
    ~QuitSignals() {
        pthread_sigmask(SIG_SETMASK, &mOldMask, nullptr);
        sigaction(SIGINT, &mOldInterrupt, nullptr);
        sigaction(SIGTERM, &mOldTerminate, nullptr);
    }
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    struct sigaction mOldInterrupt {};
    struct sigaction mOldTerminate {};
    sigset_t mOldMask{};
};

// The sound device for as long as the game runs: the given one, else a silent one.
// Removed from the engine before it closes.
struct InstalledAudio {
    std::unique_ptr<engine::Audio> Device;
    explicit InstalledAudio(std::unique_ptr<engine::Audio> device) : Device(std::move(device)) {
        if (!Device) Device = std::make_unique<engine::SilentAudio>();
        engine::AudioServices::InstallAudio(Device.get());
    }
    ~InstalledAudio() { engine::AudioServices::InstallAudio(nullptr); }
    InstalledAudio(const InstalledAudio&) = delete;
    InstalledAudio& operator=(const InstalledAudio&) = delete;
};

// The loading screen: the count on a sky-blue screen, seen by its own camera.
game::SceneLoader& BuildLoadingScene(engine::Scene& scene) {
    engine::GameObject& view = scene.CreateGameObject("Main Camera");
    view.Tag = engine::Camera::MainCameraTag;
    view.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    engine::Camera& camera = view.AddComponent<engine::Camera>();
    camera.ClearFlags = engine::CameraClearFlags::SolidColor;
    camera.BackgroundColor = {0.431f, 0.776f, 1.0f, 1.0f}; // the sky's top colour, #6EC6FF

    engine::GameObject& go = scene.CreateGameObject("SceneLoader");
    engine::TextLabel& progress = go.AddComponent<engine::TextLabel>();
    progress.FontSize = 1.5f;
    progress.OutlineWidth = 0.1f;
    game::SceneLoader& loader = go.AddComponent<game::SceneLoader>();
    loader.ProgressText = &progress;
    return loader;
}

// Runs the loading scene's frames until its loader lets the game scene replace it, and
// hands the loading scene back to stay on screen while the game scene is built. Null
// when the player closed the window (or the process was told to quit) meanwhile.
std::unique_ptr<engine::Scene> RunLoadingScene(engine::Window& window, bool fixedStep) {
    auto scene = std::make_unique<engine::Scene>("scnLoading");
    game::SceneLoader& loader = BuildLoadingScene(*scene);
    // The game scene is built in one go right after activation is allowed, and replaces
    // this scene before it runs another frame.
    auto activate = std::make_shared<bool>(false);
    loader.AllowSceneActivation = [activate] { *activate = true; };
    loader.IsLoadDone = [] { return false; };

    using Clock = std::chrono::steady_clock;
    const int fps = engine::AppSettings::TargetFrameRate > 0 ? engine::AppSettings::TargetFrameRate : 60;
    const auto frameBudget = std::chrono::duration<double>(1.0 / fps);
    auto last = Clock::now();
    while (!*activate) {
        if (gQuitRequested || !window.PollEvents()) return nullptr;
        const auto now = Clock::now();
        scene->RunFrame(std::chrono::duration<float>(now - last).count());
        last = now;
        window.SwapBuffers();
        const bool swapWaited = window.VSyncEnabled() && Clock::now() - now >= frameBudget / 2;
        if (!fixedStep && !swapWaited) std::this_thread::sleep_until(now + frameBudget);
    }
    return scene;
}
} // namespace

GameApp::GameApp(CommandLine options) : mOptions(std::move(options)) {}

GameApp::GameApp(CommandLine options, std::unique_ptr<engine::Settings> settings)
    : mOptions(std::move(options)), mSettings(std::move(settings)) {}

GameApp::~GameApp() {
    engine::Services::InstallAnalytics(nullptr);
    engine::Services::InstallHaptics(nullptr);
    if (mSettings) {
        mSettings->Flush();
        engine::Services::InstallSettings(nullptr);
    }
    // A --fresh profile lives only as long as its run: the save is closed, then its folder goes.
    mSettings.reset();
    if (mOptions.Fresh && !mOptions.DataDir.empty()) engine::DataDirectory::RemoveFresh(mOptions.DataDir);
}

int GameApp::Run() {
    engine::Log::SetLevel(mOptions.LogLevel);
    if (mOptions.Seed) engine::Random::Seed(*mOptions.Seed);
    if (mOptions.CheckLevels) {
        // The level validator: no profile, no scene; one line per problem.
        const content::LevelCheckResult check = content::CheckLevels(mOptions.CheckLevelFiles);
        for (const std::string& problem : check.Problems) std::printf("%s\n", problem.c_str());
        if (check.Problems.empty()) std::printf("%d level files checked, no problems\n", check.FilesChecked);
        return check.Problems.empty() ? 0 : 2;
    }

    QuitSignals quitSignals;
    if (mOptions.DumpSettings && !mOptions.Frames && mOptions.ImportSettings.empty()) return DumpStoredSettings();
    if (int code = OpenSettings(); code != 0) return code;
    if (!mOptions.ImportSettings.empty()) return ImportSettingsFile();
    const int code = RunGame();
    if (code == 0 && mOptions.DumpSettings) std::printf("%s\n", DumpSettings(*mSettings).c_str());
    return code;
}

std::string GameApp::DataDirectoryOfRun() {
    std::string dir;
    if (mOptions.Fresh) {
        dir = engine::DataDirectory::MakeFresh();
        mOptions.DataDir = dir; // this run's profile folder, removed when the game closes
    } else {
        dir = engine::DataDirectory::Resolve(mOptions.DataDir);
    }
    return dir;
}

int GameApp::OpenSettings() {
    if (!mSettings) {
        const std::string dir = DataDirectoryOfRun();
        if (dir.empty()) return 1; // the reason is already in the error log
        // The directory is the run's before anything in it is read or written.
        mLock = engine::DataDirectoryLock::Acquire(dir);
        if (mLock.GetStatus() == engine::DataDirectoryLock::Status::InUse) {
            const std::string holder = mLock.Holder() ? " (process " + std::to_string(mLock.Holder()) + ")" : "";
            std::fprintf(stderr, "skyport: the save in %s is in use by another copy of the game%s\n", dir.c_str(),
                         holder.c_str());
            return 1;
        }
        if (!mLock.Held()) {
            engine::Log::Error("Cannot lock the data directory " + dir + " (" + mLock.Error() + ")");
            std::fprintf(stderr, "skyport: cannot open the save in %s\n", dir.c_str());
            return 1;
        }
        mSettings = engine::SqliteSettings::Open(dir);
        if (!mSettings) {
            std::fprintf(stderr, "skyport: cannot open the save in %s\n", dir.c_str());
            return 1;
        }
        mDataDir = dir;
        engine::Log::Debug("Save: " + dir);
    }
    engine::Services::InstallSettings(mSettings.get());
    return 0;
}

// --dump-settings on its own reads the save and writes nothing, so it needs no lock: it
// works while a game runs on the save, and on a read-only disk.
int GameApp::DumpStoredSettings() {
    if (!mSettings) {
        const std::string dir = DataDirectoryOfRun();
        if (dir.empty()) return 1;
        engine::SqliteSettings::Options reading;
        reading.ReadOnly = true;
        mSettings = engine::SqliteSettings::Open(dir, reading);
        if (!mSettings) {
            std::fprintf(stderr, "skyport: cannot read the save in %s\n", dir.c_str());
            return 1;
        }
    }
    std::printf("%s\n", DumpSettings(*mSettings).c_str());
    return 0;
}

int GameApp::ImportSettingsFile() {
    const ImportResult result = ImportSettingsFromFile(*mSettings, mOptions.ImportSettings);
    if (!result.Ok) {
        std::fprintf(stderr, "skyport: %s\n", result.Error.c_str());
        return 2;
    }
    engine::Log::Info("Imported " + std::to_string(result.KeysWritten) + " settings from " + mOptions.ImportSettings);
    return 0;
}

int GameApp::RunGame() {
    // Told to quit while the save was opened: nothing more to load.
    if (gQuitRequested) return FinishRun(nullptr);

    // Headless runs, screenshots and tests are repeatable: every frame lasts exactly 1/60 s.
    const bool takeScreenshot = !mOptions.Screenshot.empty();
    engine::Time::Reset();
    engine::Time::SetFixedStep(mOptions.Headless || takeScreenshot);

    // The window comes first: the renderer needs its GL context when the scene is built.
    std::unique_ptr<engine::Window> window;
    engine::Subscription pauseSubscription;
    if (!mOptions.Headless) {
        window = engine::Window::Open();
        if (!window) {
            std::fprintf(stderr, "skyport: cannot open a window (no display?); --headless runs without one\n");
            return 1;
        }
        // A paused game (app sent to the background) writes its save all the way to disk.
        pauseSubscription = window->OnPause.Subscribe([this] { mSettings->Flush(); });
    }

    // Analytics go to the log. Haptics play on a controller's rumble motor when a window
    // run finds one, else go to the log; sound plays on the sound card, silently when
    // headless or when there is none. The sound outlives the game scene below.
    mAnalytics = std::make_unique<engine::LogAnalytics>();
    if (window) mHaptics = engine::SdlHaptics::Open();
    if (!mHaptics) mHaptics = std::make_unique<engine::LogHaptics>();
    engine::Services::InstallAnalytics(mAnalytics.get());
    engine::Services::InstallHaptics(mHaptics.get());
    InstalledAudio audio(window ? engine::SdlAudio::Open() : nullptr);
    if (gQuitRequested) return FinishRun(nullptr);

    // Windowed runs open on the loading screen; headless runs go straight to the game.
    std::unique_ptr<engine::Scene> loading;
    if (window) {
        loading = RunLoadingScene(*window, engine::Time::FixedStep());
        if (!loading) return FinishRun(nullptr); // closed (or told to quit) while loading
        // The game's clocks start with its scene, as in headless runs, so --frames counts
        // the game's frames and fixed-step runs stay repeatable.
        engine::Time::Reset();
    }

    engine::Scene scene("scnGame");
    content::GameSceneOptions sceneOptions;
    sceneOptions.StartGameMode = mOptions.StartMode;
    content::GameSceneResult built = content::BuildGameScene(scene, sceneOptions);
    if (!built.Ok) {
        std::fprintf(stderr, "skyport: %s\n", built.Error.c_str());
        return 2;
    }
    loading.reset(); // the game scene replaces the loading scene
    std::unique_ptr<Autoplay> autoplay;
    if (mOptions.Autoplay) autoplay = std::make_unique<Autoplay>(*built.GameManager);
    std::unique_ptr<RunSummary> summary;
    if (mOptions.Summary) summary = std::make_unique<RunSummary>(*built.GameManager, autoplay.get());
    // The scene is built in one go; a signal that came meanwhile ends the run before its
    // first frame, with what the start-up saved committed.

    using Clock = std::chrono::steady_clock;
    const int fps = engine::AppSettings::TargetFrameRate > 0 ? engine::AppSettings::TargetFrameRate : 60;
    const auto frameBudget = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    auto last = Clock::now();
    auto due = last; // when the frame being run was due: pacing to a steady beat does not drift
    for (long long frame = 0; !gQuitRequested; ++frame) {
        if (mOptions.Frames && frame >= *mOptions.Frames) break;
        const auto now = Clock::now();
        const float delta = std::chrono::duration<float>(now - last).count();
        last = now;
        if (autoplay) autoplay->BeforeFrame();
        if (window) {
            if (!window->PollEvents()) break; // the player closed the window
        } else {
            engine::Input::BeginFrame(); // no window pumps the pointer
        }
        scene.RunFrame(delta);
        if (summary) summary->AfterFrame();
        if (!window) continue;
        const bool lastFrame = mOptions.Frames && frame + 1 >= *mOptions.Frames;
        if (takeScreenshot && lastFrame && !scene.GetSystem<engine::Renderer>().SaveScreenshot(mOptions.Screenshot)) {
            std::fprintf(stderr, "skyport: could not write %s\n", mOptions.Screenshot.c_str());
            return 1;
        }
        window->SwapBuffers();
        // Vsync paces the loop; without it, or when the swap came back far too soon (a
        // driver that does not wait, such as the offscreen one), sleep out the rest of the frame.
        const bool swapWaited = window->VSyncEnabled() && Clock::now() - now >= frameBudget / 2;
        if (!takeScreenshot && !swapWaited) {
            due = std::max(due + frameBudget, now); // behind by a whole frame: a new beat from now
            std::this_thread::sleep_until(due);
        }
    }
    return FinishRun(summary.get());
}

// Every run that got as far as its save ends here, however it ends (its frames done, the
// window closed, a signal): what is still pending (saves the disk refused) is tried once
// more and the save synced to disk; the summary says whether the save holds the run.
int GameApp::FinishRun(RunSummary* summary) {
    const bool saved = mSettings->Save();
    mSettings->Flush();
    if (summary) {
        summary->SetSaved(saved);
        std::printf("%s\n", summary->ToJson().c_str());
    }
    if (saved) return 0;
    std::string what;
    for (const std::string& key : mSettings->UnsavedKeys()) what += (what.empty() ? "" : ", ") + key;
    if (what.empty()) what = "the last changes";
    const std::string where = mDataDir.empty() ? "" : " in " + mDataDir;
    std::fprintf(stderr, "skyport: could not save %s%s; the save there is older than this run\n", what.c_str(),
                 where.c_str());
    return 3;
}

} // namespace app
