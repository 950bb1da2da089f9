#include "app/GameApp.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/Autoplay.h"
#include "app/FullScreenPointer.h"
#include "app/RunSummary.h"
#include "app/SettingsTransfer.h"
#include "content/GameScene.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/LogAnalytics.h"
#include "engine/platform/LogHaptics.h"
#include "engine/platform/Services.h"
#include "engine/platform/SqliteSettings.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace app {

namespace {
std::atomic<bool> gQuitRequested{false};
void OnSignal(int) { gQuitRequested = true; }
} // namespace

GameApp::GameApp(CommandLine options) : mOptions(std::move(options)) {}

GameApp::~GameApp() {
    engine::Services::InstallAnalytics(nullptr);
    engine::Services::InstallHaptics(nullptr);
    if (mSettings) {
        mSettings->Flush();
        engine::Services::InstallSettings(nullptr);
    }
}

int GameApp::Run() {
    engine::Log::SetLevel(mOptions.LogLevel);
    if (mOptions.Seed) engine::Random::Seed(*mOptions.Seed);

    if (int code = OpenSettings(); code != 0) return code;
    if (!mOptions.ImportSettings.empty()) return ImportSettingsFile();
    if (mOptions.DumpSettings && !mOptions.Frames) {
        std::printf("%s\n", DumpSettings(*mSettings).c_str());
        return 0;
    }
    const int code = RunGame();
    if (code == 0 && mOptions.DumpSettings) std::printf("%s\n", DumpSettings(*mSettings).c_str());
    return code;
}

int GameApp::OpenSettings() {
    std::string dir;
    if (mOptions.Fresh) {
        dir = engine::DataDirectory::MakeFresh();
    } else {
        dir = engine::DataDirectory::Resolve(mOptions.DataDir);
    }
    if (dir.empty()) return 1; // the reason is already in the error log
    mSettings = engine::SqliteSettings::Open(dir);
    if (!mSettings) {
        std::fprintf(stderr, "skyport: cannot open the save in %s\n", dir.c_str());
        return 1;
    }
    engine::Log::Debug("Save: " + dir);
    engine::Services::InstallSettings(mSettings.get());
    return 0;
}

int GameApp::ImportSettingsFile() {
    std::ifstream in(mOptions.ImportSettings, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "skyport: cannot read %s\n", mOptions.ImportSettings.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    const ImportResult result = ImportSettings(*mSettings, text.str(), mOptions.ImportSettings);
    if (!result.Ok) {
        std::fprintf(stderr, "skyport: %s\n", result.Error.c_str());
        return 2;
    }
    engine::Log::Info("Imported " + std::to_string(result.KeysWritten) + " settings from " + mOptions.ImportSettings);
    return 0;
}

int GameApp::RunGame() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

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

    // Desktop and headless runs: analytics and haptics go to the log.
    mAnalytics = std::make_unique<engine::LogAnalytics>();
    mHaptics = std::make_unique<engine::LogHaptics>();
    engine::Services::InstallAnalytics(mAnalytics.get());
    engine::Services::InstallHaptics(mHaptics.get());

    engine::Scene scene("scnGame");
    content::GameSceneOptions sceneOptions;
    sceneOptions.StartGameMode = mOptions.StartMode;
    content::GameSceneResult built = content::BuildGameScene(scene, sceneOptions);
    if (!built.Ok) {
        std::fprintf(stderr, "skyport: %s\n", built.Error.c_str());
        return 2;
    }
    // Until the HUD and the main menu exist, the whole screen hands the pointer to the game.
    scene.GetSystem<FullScreenPointer>();
    std::unique_ptr<Autoplay> autoplay;
    if (mOptions.Autoplay) autoplay = std::make_unique<Autoplay>(*built.GameManager);
    std::unique_ptr<RunSummary> summary;
    if (mOptions.Summary) summary = std::make_unique<RunSummary>(*built.GameManager);

    using Clock = std::chrono::steady_clock;
    const int fps = engine::AppSettings::TargetFrameRate > 0 ? engine::AppSettings::TargetFrameRate : 60;
    const auto frameBudget = std::chrono::duration<double>(1.0 / fps);
    auto last = Clock::now();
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
        // Vsync paces the loop; without it, sleep out the rest of the frame.
        if (!takeScreenshot && !window->VSyncEnabled()) std::this_thread::sleep_until(now + frameBudget);
    }
    if (summary) std::printf("%s\n", summary->ToJson().c_str());
    mSettings->Flush();
    return 0;
}

} // namespace app
