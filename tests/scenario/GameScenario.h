#pragma once
#include <memory>
#include <optional>
#include <variant>
#include <vector>
#include <string>

#include <gtest/gtest.h>

#include "content/GameScene.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/platform/MemoryAnalytics.h"
#include "engine/platform/MemoryHaptics.h"
#include "engine/platform/MemorySettings.h"
#include "engine/platform/Services.h"
#include "game/core/GameManager.h"
#include "game/runner/LevelManager.h"
#include "game/runner/Player.h"
#include "game/runner/RightHand.h"
#include "game/save/JsonConverter.h"
#include "game/save/PlayerData.h"
#include "game/save/PlayerManager.h"
#include "game/runner/InputManager.h"
#include "game/ui/CustomButton.h"
#include "game/ui/MainMenuPanel.h"
#include "game/tutorial/TutorialPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPanel.h"
#include "engine/ui/RectTransform.h"

namespace scenario {

// The whole game, built headless from the shipped data the way the executable builds
// it, on in-memory stored settings, with fixed 1/60 s frames. A simulated finger on the
// 540 x 960 screen goes through the engine's pointer to the screens, as a player's does.
class GameScenario : public ::testing::Test {
protected:
    GameScenario() {
        engine::Time::Reset();
        engine::Time::SetFixedStep(true);
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::Services::InstallSettings(&Settings);
        engine::Services::InstallAnalytics(&Analytics);
        engine::Services::InstallHaptics(&Haptics);
    }
    ~GameScenario() override {
        Scene.reset();
        engine::Services::InstallHaptics(nullptr);
        engine::Services::InstallAnalytics(nullptr);
        engine::Services::InstallSettings(nullptr);
        engine::Input::Reset();
    }

    // Builds the game scene; `mode` replaces the start mode of the game data.
    void Build(std::optional<game::GameMode> mode = game::GameMode::Runner) {
        Scene = std::make_unique<engine::Scene>("scnGame");
        content::GameSceneOptions options;
        options.StartGameMode = mode;
        Built = content::BuildGameScene(*Scene, options);
        ASSERT_TRUE(Built.Ok) << Built.Error;
    }

    void Frame() {
        engine::Input::BeginFrame();
        Scene->RunFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Runs frames until `done` holds or `limit` frames have passed; true when it held.
    template <class Done>
    bool RunUntil(Done done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    void FingerDown(glm::vec2 at) {
        ++mFinger;
        mFingerAt = at;
        engine::Input::FeedTouch(mFinger, engine::TouchAction::Down, at);
    }
    void FingerTo(glm::vec2 to) {
        mFingerAt = to;
        engine::Input::FeedTouch(mFinger, engine::TouchAction::Move, to);
    }
    void FingerUp() { engine::Input::FeedTouch(mFinger, engine::TouchAction::Up, mFingerAt); }
    // A tap: down for one frame, up the next.
    void Tap(glm::vec2 at) {
        FingerDown(at);
        Frame();
        FingerUp();
        Frame();
    }
    // A tap on the centre of a piece of the screens as it is drawn now.
    void Tap(const engine::Component& piece) {
        const engine::RectTransform* rect = piece.GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << "not a piece of the screens";
        Tap(rect->ScreenRect().Center());
    }
    // Starts play as a player does: the play button of the main menu (and the tutorial's,
    // on a fresh profile's first play), then the countdown, until the game takes the finger.
    void Play();
    game::UIManager& Screens() { return *Hub().UIManager; }
    template <class Panel>
    Panel& Screen(game::Panels slot) {
        return *Screens().GetPanel<Panel>(slot);
    }
    // A panel is on screen: its object active and its canvas group open.
    bool IsShown(game::Panels slot) {
        game::UIPanel* panel = Screens().GetPanel(slot);
        return panel && panel->GetGameObject().ActiveInHierarchy() && panel->IsShown();
    }

    game::GameManager& Hub() { return *Built.GameManager; }
    game::PlayerManager& Players() { return *Hub().PlayerManager; }
    game::LevelManager& Levels() { return *Hub().LevelManager; }
    game::Player* Runner() { return Players().CurrentPlayer.Get(); }
    game::PlayerData& Record() { return Hub().JsonConverter->PlayerData; }
    // The level number of the record as last committed to the stored settings.
    int StoredLevelNumber() {
        auto it = Settings.Committed().find("PlayerData");
        if (it == Settings.Committed().end()) return -1;
        std::vector<std::string> problems;
        auto record = game::PlayerData::FromJsonText(std::get<std::string>(it->second), problems);
        return record ? record->LevelNumber : -1;
    }

    engine::MemorySettings Settings;
    engine::MemoryAnalytics Analytics;
    engine::MemoryHaptics Haptics;
    std::unique_ptr<engine::Scene> Scene;
    content::GameSceneResult Built;

private:
    std::int64_t mFinger = 0;
    glm::vec2 mFingerAt{0.0f};
};

inline void GameScenario::Play() {
    Frame(); // the menu is laid out
    game::MainMenuPanel* menu = Screens().GetPanel<game::MainMenuPanel>(game::Panels::MainMenu);
    ASSERT_NE(menu, nullptr);
    Tap(*menu->ButtonPlay);
    // A fresh profile's first play shows the tutorial: its play button once it has slid in.
    if (IsShown(game::Panels::Tutorial)) {
        Frames(60);
        Tap(*Screens().GetPanel<game::TutorialPanel>(game::Panels::Tutorial)->ButtonPlay);
    }
    ASSERT_TRUE(RunUntil([&] { return Hub().InputManager->Interactable; }, 60 * 6)) << "the countdown ends";
}

} // namespace scenario
