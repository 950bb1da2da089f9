#include "app/GameApp.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "app/GameInPlay.h"
#include "app/LoadingWork.h"
#include "engine/render/SceneWarmUp.h"
#include "engine/ui/UIRenderer.h"
#include "app/FrameTimings.h"
#include "app/BalanceReport.h"
#include "app/RunRecorder.h"
#include "app/RunReplay.h"
#include "app/WindowPause.h"
#include "app/WindowSizeSetting.h"
#include "content/LevelCheck.h"
#include "app/SettingsTransfer.h"
#include "content/GameScene.h"
#include "content/play/Autoplay.h"
#include "content/play/RunSummary.h"
#include "engine/audio/AudioServices.h"
#include "engine/audio/SdlAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoading.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/debug/ImGuiDebugPanel.h"
#include "engine/physics/Physics.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/AssetDirectory.h"
#include "engine/platform/CachedRemoteConfig.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/DebugPanel.h"
#include "engine/platform/LogAnalytics.h"
#include "engine/platform/QueuedAnalytics.h"
#include "engine/platform/LogHaptics.h"
#include "engine/platform/SdlHaptics.h"
#include "engine/platform/Services.h"
#include "engine/platform/SqliteSettings.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/TextLabel.h"
#include "game/airport/PassengerSpawnerManager.h"
#include "game/core/GameManager.h"
#include "game/core/RemoteConfigManager.h"
#include "game/core/SceneLoader.h"

namespace app {

namespace {
std::atomic<bool> gQuitRequested{false};
// How long a loading frame spends making the letters of the game's screens.
constexpr double LetterMsPerLoadingFrame = 20.0;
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

// The window of a run: the size asked with --window, else (in real-time runs) the size it
// last had, else the default; the portrait picture kept from 9:21 (the tallest phones) to
// 9:16, with bars where the window is wider or taller than that.
engine::WindowOptions WindowOptionsOfRun(const CommandLine& options, const engine::Settings& settings, bool realTime) {
    engine::WindowOptions window;
    std::optional<WindowSize> size = options.Window;
    if (!size && realTime) size = WindowSizeSetting::Load(settings);
    const WindowSize chosen = size.value_or(WindowSizeSetting::Default);
    window.Width = chosen.Width;
    window.Height = chosen.Height;
    window.Fullscreen = options.Fullscreen;
    window.FitDisplay = realTime; // a screenshot has the size asked for
    window.NarrowestAspect = 9.0f / 21.0f;
    window.WidestAspect = 9.0f / 16.0f;
    return window;
}

// The size the window has when not fullscreen, for the next launch.
void RememberWindowSize(engine::Settings& settings, const engine::Window& window) {
    WindowSizeSetting::Store(settings, {window.WindowedWidth(), window.WindowedHeight()});
}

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

// Runs the loading scene's frames until its loader lets the game scene replace it and
// `work` is done (a step of it after each loading frame), and hands the loading scene
// back to stay on screen until the game scene replaces it. Null when the player closed
// the window (or the process was told to quit) meanwhile.
std::unique_ptr<engine::Scene> RunLoadingScene(engine::Window& window, bool fixedStep, FrameTimings& timings,
    LoadingWork& work) {
    auto scene = std::make_unique<engine::Scene>("scnLoading");
    game::SceneLoader& loader = BuildLoadingScene(*scene);
    // What `work` has not built by the end of the count is built in one go right after
    // activation is allowed, and replaces this scene before it runs another frame.
    auto activate = std::make_shared<bool>(false);
    loader.AllowSceneActivation = [activate] { *activate = true; };
    loader.IsLoadDone = [] { return false; };

    using Clock = std::chrono::steady_clock;
    const int fps = engine::AppSettings::TargetFrameRate > 0 ? engine::AppSettings::TargetFrameRate : 60;
    const auto frameBudget = std::chrono::duration<double>(1.0 / fps);
    auto last = Clock::now();
    for (;;) {
        if (gQuitRequested || !window.PollEvents()) return nullptr;
        const auto now = Clock::now();
        // Once the screen is up, a step before each of its frames: one that draws, draws
        // behind the screen's picture.
        if (loader.ProgressValue() > 0) work.RunStep();
        scene->RunFrame(std::chrono::duration<float>(now - last).count());
        last = now;
        window.SwapBuffers();
        // The frame that showed "100%" is the last one when nothing is left to build: the
        // game's first frame comes next, without waiting out another loading beat.
        const bool countShown = loader.ProgressValue() > game::SceneLoader::LastProgress;
        if (countShown) timings.LoadingCountDone();
        if ((countShown || *activate) && work.Done()) break;
        const bool swapWaited = window.VSyncEnabled() && Clock::now() - now >= frameBudget / 2;
        if (!fixedStep && !swapWaited) std::this_thread::sleep_until(now + frameBudget);
    }
    return scene;
}
// The game's data folder (see engine::AssetDirectory): logged when found, else one line
// naming every folder tried.
bool GameDataFound() {
    const engine::AssetDirectory::Lookup data = engine::AssetDirectory::Find();
    if (!data.Found()) {
        std::fprintf(stderr, "skyport: %s\n", data.Describe().c_str());
        return false;
    }
    engine::Log::Debug("Data: " + data.Directory + " (" + data.Source + "); fonts: " + engine::Font::DefaultFile() +
                       ", " + engine::Font::IconFile());
    return true;
}

} // namespace

GameApp::GameApp(CommandLine options) : mOptions(std::move(options)) {}

GameApp::GameApp(CommandLine options, std::unique_ptr<engine::Settings> settings)
    : mOptions(std::move(options)), mSettings(std::move(settings)) {}

GameApp::~GameApp() {
    engine::Services::InstallAnalytics(nullptr);
    engine::Services::InstallHaptics(nullptr);
    engine::Services::InstallRemoteConfig(nullptr);
    mRemoteConfig.reset(); // before the store it reads and writes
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
    // A replay runs with the recorded run's options, on its stored settings in memory.
    if (!mOptions.Replay.empty()) {
        std::string error;
        mReplay = RunReplay::Load(mOptions.Replay, error);
        if (!mReplay) {
            std::fprintf(stderr, "skyport: %s\n", error.c_str());
            return 2;
        }
        mReplay->Configure(mOptions);
        mSettings = mReplay->MakeSettings();
    }
    if (!mOptions.Record.empty() && !mOptions.Seed) mOptions.Seed = engine::Random::DefaultSeed; // recorded with its seed
    if (mOptions.Seed) engine::Random::Seed(*mOptions.Seed);
    if (mOptions.CheckLevels) {
        if (!GameDataFound()) return 2;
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
    if (!GameDataFound()) return 2;
    // Told to quit while the save was opened: nothing more to load.
    if (gQuitRequested) return FinishRun(nullptr);

    // Headless runs, screenshots and tests are repeatable: every frame lasts exactly 1/60 s.
    const bool takeScreenshot = !mOptions.Screenshot.empty();
    engine::Time::Reset();
    engine::Time::SetFixedStep(mOptions.Headless || takeScreenshot);

    // The window comes first: the renderer needs its GL context when the scene is built.
    std::unique_ptr<engine::Window> window;
    engine::Subscription pauseSubscription;
    std::unique_ptr<WindowPause> windowPause; // real-time windowed runs only
    if (!mOptions.Headless) {
        std::string error;
        window = engine::Window::Open(WindowOptionsOfRun(mOptions, *mSettings, !takeScreenshot), error);
        if (!window) {
            std::fprintf(stderr, "skyport: %s\n", error.c_str());
            return 1;
        }
        // A paused game (app sent to the background) writes its save all the way to disk.
        pauseSubscription = window->OnPause.Subscribe([this] { mSettings->Flush(); });
        // Out of focus or minimised, a game in real time pauses, keeping its window's size.
        if (!takeScreenshot) {
            windowPause = std::make_unique<WindowPause>([this, &window] {
                RememberWindowSize(*mSettings, *window);
                mSettings->Flush();
            });
            windowPause->Follow(*window);
        }
    }

    // Analytics are queued in the data folder (a store given by a test: they go to the log).
    // Haptics play on a controller's rumble motor when a window
    // run finds one, else go to the log; sound plays on the sound card, silently when
    // headless or when there is none. The sound outlives the game scene below.
    if (!mDataDir.empty()) {
        engine::QueuedAnalytics::Options queued;
        queued.Version = AppVersion;
        mAnalytics = engine::QueuedAnalytics::Open(mDataDir, queued);
    }
    if (!mAnalytics) mAnalytics = std::make_unique<engine::LogAnalytics>();
    if (window) mHaptics = engine::SdlHaptics::Open();
    if (!mHaptics) mHaptics = std::make_unique<engine::LogHaptics>();
    engine::Services::InstallAnalytics(mAnalytics.get());
    engine::Services::InstallHaptics(mHaptics.get());
    // The remote values the game reads at start-up: the copy the last fetch left in the save,
    // or the defaults. A fetch started below refreshes that copy for the next launch.
    mRemoteConfig = std::make_unique<engine::CachedRemoteConfig>(*mSettings, game::RemoteConfigManager::RemoteKeyTypes());
    engine::Services::InstallRemoteConfig(mRemoteConfig.get());
    InstalledAudio audio(window ? engine::SdlAudio::Open() : nullptr);
    if (gQuitRequested) return FinishRun(nullptr);

    // The tester's debug options panel: started by the game when its remote flag says so,
    // or always with --tweaker; on screen in windowed runs (SKYPORT_DEBUG_PANEL=open opens
    // it at once, for screenshots).
    engine::SceneLoading::Reset();
    engine::DebugPanel::Get().SetForcedOn(mOptions.Tweaker);
    std::unique_ptr<engine::ImGuiDebugPanel> panelView;
    if (window) {
        panelView = std::make_unique<engine::ImGuiDebugPanel>(*window);
        const char* openAtStart = std::getenv("SKYPORT_DEBUG_PANEL");
        panelView->OpenWhenAvailable = openAtStart && std::string(openAtStart) == "open";
    }

    // Windowed runs open on the loading screen; headless runs go straight to the game.
    // A window run in real time builds the game scene while the screen counts, and draws
    // it once behind the screen (every program, mesh and text size it shows first is made
    // then), so that its first frame follows the count at once. Fixed-step, recorded and
    // replayed runs build it after the count, with the clocks as the replay expects.
    GameInPlay game;
    std::string buildError;
    LoadingWork loadingWork;
    // The letters of every text and icon of its screens, hidden panels too, made a part a
    // loading frame.
    std::size_t nextGraphic = 0;
    // And the world labels' letters, for the labels of what is built later (a runner level).
    std::size_t nextWorldLetter = 0;
    bool lettersRestarted = false;
    if (window && !engine::Time::FixedStep() && !mReplay && mOptions.Record.empty()) {
        loadingWork.Add([&] {
            engine::Time::Reset(); // built at the clocks' start, as after the count
            buildError = game.Build(mOptions, panelView.get());
            if (!buildError.empty()) loadingWork.Stop();
        });
        loadingWork.Add([&] {
            // Each view of the scene drawn once, one a loading frame, then the letters: the
            // last loading frames leave no drawing for the rasteriser to finish in the
            // game's first frame.
            for (std::size_t view = 0; view < engine::SceneWarmUp::Views(*game.Scene); ++view)
                loadingWork.Add([&, view] { engine::SceneWarmUp::Draw(*game.Scene, view); });
            loadingWork.AddUntilDone([&] {
                if (!engine::UIRenderer::PrepareLetters(*game.Scene, nextGraphic, LetterMsPerLoadingFrame)) return false;
                if (!engine::Font::Default().PrepareLetters(
                        engine::Font::PrintableAscii(), nextWorldLetter, LetterMsPerLoadingFrame))
                    return false;
                // Letters that filled a font's atlas past its limit would have it started
                // again at the game's first frame, letters and all (the UI compacts its
                // atlases before it draws): it starts again now, bigger, and they are made
                // again in it (once: a full atlas at its biggest stays as it is).
                if (lettersRestarted || !engine::Font::CompactSizedAtlases()) return true;
                lettersRestarted = true;
                nextGraphic = nextWorldLetter = 0;
                return false;
            });
        });
    }
    std::unique_ptr<engine::Scene> loading;
    FrameTimings timings(mOptions.Frames.value_or(0));
    if (window) {
        loading = RunLoadingScene(*window, engine::Time::FixedStep(), timings, loadingWork);
        if (!loading) return FinishRun(nullptr); // closed (or told to quit) while loading
        // The game's clocks start with its scene, as in headless runs, so --frames counts
        // the game's frames and fixed-step runs stay repeatable.
        engine::Time::Reset();
    }

    // A recording starts (or a replay sets up) just before the game scene is built.
    if (mReplay) mReplay->Begin();
    if (!mOptions.Record.empty()) {
        std::string error;
        mRecorder = RunRecorder::Start(mOptions.Record, mOptions, *mSettings, error);
        if (!mRecorder) {
            std::fprintf(stderr, "skyport: %s\n", error.c_str());
            return 2;
        }
    }
    if (!game.Scene) buildError = game.Build(mOptions, panelView.get());
    if (!buildError.empty()) {
        std::fprintf(stderr, "skyport: %s\n", buildError.c_str());
        return 2;
    }
    loading.reset(); // the game scene replaces the loading scene
    if (mReplay) mReplay->Attach(*game.Scene, game.Summary.get());
    if (!mOptions.Report.empty()) {
        std::string error;
        mReport = BalanceReport::Open(mOptions.Report, *game.Scene, error);
        if (!mReport) {
            std::fprintf(stderr, "skyport: %s\n", error.c_str());
            return 2;
        }
    }
    StartAnalyticsDelivery(game.AnalyticsUrl);
    StartRemoteConfigRefresh(game.RemoteConfigUrl);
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
        // A replay feeds the recorded frame's input and gives its duration.
        const float delta = mReplay ? mReplay->BeforeFrame() : std::chrono::duration<float>(now - last).count();
        last = now;
        if (game.Bot) game.Bot->BeforeFrame();
        if (window) {
            if (!window->PollEvents()) break; // the player closed the window
            if (engine::Input::GetKeyDown(engine::Key::F11)) window->SetFullscreen(!window->IsFullscreen());
        } else {
            engine::Input::BeginFrame(); // no window pumps the pointer
        }
        if (mRecorder) mRecorder->BeforeFrame(delta);
        game.Scene->RunFrame(delta);
        mRemoteConfig->Poll(); // a fetch that has ended is cached (or refused) here, on this thread
        const double updateSeconds = game.Scene->LastUpdateSeconds();
        if (game.Summary) game.Summary->AfterFrame();
        if (mReport) mReport->AfterFrame(*game.Scene);
        // The game asked to start over (the debug panel's reset): the scene is built again.
        if (std::optional<engine::SceneLoading::Request> reload = engine::SceneLoading::TakeReloadRequest()) {
            if (const std::string error = game.StartOver(*reload, mOptions, panelView.get()); !error.empty()) {
                std::fprintf(stderr, "skyport: %s\n", error.c_str());
                return 2;
            }
            if (mReplay) mReplay->Attach(*game.Scene, game.Summary.get());
        }
        if (!window) {
            timings.GameFrame(now, updateSeconds);
            continue;
        }
        const bool lastFrame = mOptions.Frames && frame + 1 >= *mOptions.Frames;
        if (takeScreenshot && lastFrame && !game.Scene->GetSystem<engine::Renderer>().SaveScreenshot(mOptions.Screenshot)) {
            std::fprintf(stderr, "skyport: could not write %s\n", mOptions.Screenshot.c_str());
            return 1;
        }
        window->SwapBuffers();
        timings.GameFrame(now, updateSeconds);
        // Vsync paces the loop; without it, or when the swap came back far too soon (a
        // driver that does not wait, such as the offscreen one), sleep out the rest of the frame.
        const bool swapWaited = window->VSyncEnabled() && Clock::now() - now >= frameBudget / 2;
        if (!takeScreenshot && !swapWaited) {
            due = std::max(due + frameBudget, now); // behind by a whole frame: a new beat from now
            std::this_thread::sleep_until(due);
        }
        if (windowPause && windowPause->Paused()) std::this_thread::sleep_for(std::chrono::milliseconds(50)); // idles
    }
    if (windowPause) RememberWindowSize(*mSettings, *window);
    if (game.Summary) game.Summary->AddFieldsWith([&timings] { return timings.SummaryFields(); });
    return FinishRun(game.Summary.get());
}

// Every run that got as far as its save ends here, however it ends (its frames done, the
// window closed, a signal): what is still pending (saves the disk refused) is tried once
// more and the save synced to disk; the summary says whether the save holds the run.
int GameApp::FinishRun(content::RunSummary* summary) {
    // A remote document still on its way gets a bounded last moment to arrive and be cached.
    if (mRemoteConfig) mRemoteConfig->Finish(std::chrono::seconds(1));
    const bool saved = mSettings->Save();
    mSettings->Flush();
    // The uploader's last attempt; what it cannot send waits in the queue for the next launch.
    if (engine::QueuedAnalytics* queue = AnalyticsQueue()) queue->FinishDelivery(std::chrono::seconds(1));
    std::string summaryJson;
    if (summary) {
        summary->SetSaved(saved);
        summaryJson = summary->ToJson();
        std::printf("%s\n", summaryJson.c_str());
    }
    if (mRecorder) mRecorder->Finish(summaryJson);
    if (mReplay && summary) mReplay->CompareSummary(summaryJson);
    if (mReport) mReport->Finish();
    if (saved) return 0;
    std::string what;
    for (const std::string& key : mSettings->UnsavedKeys()) what += (what.empty() ? "" : ", ") + key;
    if (what.empty()) what = "the last changes";
    const std::string where = mDataDir.empty() ? "" : " in " + mDataDir;
    std::fprintf(stderr, "skyport: could not save %s%s; the save there is older than this run\n", what.c_str(),
                 where.c_str());
    return 3;
}

engine::QueuedAnalytics* GameApp::AnalyticsQueue() const { return dynamic_cast<engine::QueuedAnalytics*>(mAnalytics.get()); }

// Analytics delivery starts once the game is up, when --analytics-url or game.json names an
// endpoint; without one the events stay queued.
void GameApp::StartAnalyticsDelivery(const std::string& gameDataUrl) {
    engine::QueuedAnalytics* queue = AnalyticsQueue();
    if (!queue) return;
    engine::AnalyticsUploader::Options delivery;
    delivery.Url = mOptions.AnalyticsUrl;
    if (delivery.Url.empty()) delivery.Url = gameDataUrl;
    if (!delivery.Url.empty()) queue->StartDelivery(delivery);
}

// The remote values are fetched once the game is up, when --remote-config or game.json names a
// document; what arrives is the cache of the next launch. Without an address nothing is fetched.
void GameApp::StartRemoteConfigRefresh(const std::string& gameDataUrl) {
    std::string url = mOptions.RemoteConfigUrl;
    if (url.empty()) url = gameDataUrl;
    if (!url.empty()) mRemoteConfig->StartRefresh(url);
}

} // namespace app
