/*
 * Builds a set of game screens in code and drives them as a player's mouse would. The constructor
 * clears the engine's static clock, input and screen state, stores the managers in Hub, adds the
 * lanes, and last calls BuildScreens, which puts the panels under one canvas and enters them in
 * the UI manager's slot table. Press, Release, Tap and Swipe then feed the mouse and run frames,
 * and Shown and Active read the outcome. The plain pointers refer to objects that belong to the
 * scene.
 */
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/MemoryHaptics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/airport/ActivePassengerCounter.h"
#include "game/airport/ClickerManager.h"
#include "game/airport/PassengerSpawnerManager.h"
#include "game/core/GameOptions.h"
#include "game/core/Swipe.h"
#include "game/core/Tap.h"
#include "game/feedback/SoundManager.h"
#include "game/feedback/VibrationsManager.h"
#include "game/runner/InputManager.h"
#include "game/ui/CustomButton.h"
#include "game/ui/CustomToggle.h"
#include "game/ui/HudPanel.h"
#include "game/ui/IdlePassengerInfoPanel.h"
#include "game/ui/LevelFinishedPanel.h"
#include "game/ui/LevelProgressionBar.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/MainMenuPanel.h"
#include "game/ui/MessageBroadcastPanel.h"
#include "game/ui/SettingsBar.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/UIManager.h"
#include "tests/game/airport/units/AirportUnitsScene.h"

namespace game::testing {

// The game's screens on one canvas over a small airport (one x-ray area: lane 0 open at
// level 1, lane 1 bought up to level 2), with the managers the screens talk to. The
// panels are wired the way the scene builder wires them; the slots of screens this
// fixture does not build (tutorial, upgrades, new item, ranking) stay empty.
//
// Start() runs the game's start-up; the pointer is the mouse, fed through engine::Input
// and delivered by the UI event system in the frame that follows.
class UiScene : public AirportUnitsScene {
public:
    explicit UiScene(GameMechanics mechanic = GameMechanics::Swipe) {
        // Static engine state outlasts a single fixture, so it is cleared before anything here
        // reads it. The fixed step makes a frame last 1/60 s, which Seconds counts on.
        engine::Time::Reset();
        engine::Time::SetFixedStep(true);
        engine::Input::Reset();
        engine::Input::SetMousePresent(true);
        engine::Screen::Reset();
        engine::Services::InstallHaptics(&Haptics);

        auto& options = Manager<game::GameOptions>("GameOptions");
        // Both mechanics are present whichever one is chosen; the constructor's argument only sets
        // GameMechanic. The game:: prefix is required, since plain Swipe and Tap name this class's
        // pointer helpers.
        options.Mechanics = {&options.GetGameObject().AddComponent<game::Swipe>(),
            &options.GetGameObject().AddComponent<game::Tap>()};
        options.GameMechanic = mechanic;
        Hub.GameOptions = &options;
        Hub.InputManager = &Manager<game::InputManager>("InputManager");
        Hub.SoundManager = &Manager<game::SoundManager>("SoundManager");
        Hub.VibrationsManager = &Manager<game::VibrationsManager>("VibrationsManager");
        Hub.ClickerManager = &Manager<game::ClickerManager>("ClickerManager");
        Hub.PassengerSpawnerManager = &Manager<game::PassengerSpawnerManager>("PassengerSpawnerManager");
        Hub.UIManager = &Manager<game::UIManager>("UIManager");

        Xray = &AddArea<game::XrayArea>(AreaType::Xray, AreaType::Ticket);
        Lane0 = &AddUnit<game::XrayUnit>(*Xray, 0, UnitState::Unlocked, 1);
        Lane1 = &AddUnit<game::XrayUnit>(*Xray, 1, UnitState::Unlocked, 2);
        Xray->InitialUnlockedUnitBases.emplace_back(Lane0);

        // Comes last because it reaches the UI manager through Hub, which must be filled by then.
        BuildScreens();
    }
    ~UiScene() {
        engine::Input::Reset();
        // Haptics is a member of this class, so it is destroyed before the base class and the
        // scene it holds. Taking the pointer out here keeps that teardown from reaching a dead
        // object.
        engine::Services::InstallHaptics(nullptr);
    }

    // --- managers
    game::UIManager& Ui() { return *Hub.UIManager; }
    game::InputManager& Input() { return *Hub.InputManager; }
    game::ClickerManager& Clicker() { return *Hub.ClickerManager; }
    game::SoundManager& Sound() { return *Hub.SoundManager; }
    game::PassengerSpawnerManager& Spawner() { return *Hub.PassengerSpawnerManager; }

    // --- frames and the pointer (screen pixels, origin bottom-left)
    void Frames(int n) { Scene.RunFrames(n); }
    // Rounds to the nearest frame at 60 per second: 0.51 s is 30.6, plus a half 31.1, so 31 frames
    // run. Anything under half a frame, such as 0.005 s, runs none.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // The order matters: the event is fed, the input frame opens on it, and the scene frame then
    // delivers it. The button stays down afterwards, so further Frames calls act as a hold until
    // Release.
    void Press(const glm::vec2& at) {
        engine::Input::FeedMouseButton(0, true, at);
        engine::Input::BeginFrame();
        Scene.RunFrame();
    }
    void Release(const glm::vec2& at) {
        engine::Input::FeedMouseButton(0, false, at);
        engine::Input::BeginFrame();
        Scene.RunFrame();
    }
    void Tap(const glm::vec2& at) {
        Press(at);
        Release(at);
    }
    // Takes three frames: down at `from`, one jump to `to` with the button still held, and up at
    // `to`. The middle frame lets the game see the movement before the release; the whole distance
    // falls into that one step.
    void Swipe(const glm::vec2& from, const glm::vec2& to) {
        Press(from);
        engine::Input::FeedMouseMotion(to);
        engine::Input::BeginFrame();
        Scene.RunFrame();
        Release(to);
    }
    // The piece's own object must carry a RectTransform, as those made by Piece do. The result is
    // in screen pixels and can go straight into Tap.
    static glm::vec2 CentreOf(const engine::Component& piece) {
        return piece.GetComponent<engine::RectTransform>()->ScreenRect().Center();
    }
    // The main menu's play control, as its button or a swipe would work it.
    void Play() { Menu->OnButtonClickedPlay(); }

    // A point of the free screen, away from every button.
    static glm::vec2 FreeSpot() { return {270.0f, 300.0f}; }

    // A panel is on screen: object active and canvas group open.
    static bool Shown(game::UIPanel& panel) {
        // The panel needs a CanvasGroup, which Panel adds. Alpha is compared exactly, so a panel
        // partway through a fade, say at 0.99, does not count as shown, nor does one under an
        // inactive parent.
        const engine::CanvasGroup* group = panel.GetComponent<engine::CanvasGroup>();
        return panel.GetGameObject().ActiveInHierarchy() && group->Alpha == 1.0f && group->BlocksRaycasts &&
               group->Interactable;
    }
    // Looks at the object's own flag, not at its parents: a label can be Active here while the
    // panel around it is off.
    static bool Active(const engine::GameObject& object) { return object.ActiveSelf(); }
    template <class T>
    static bool Active(const engine::Ref<T>& piece) {
        return piece->GetGameObject().ActiveSelf();
    }
    // A Ref to a GameObject fits the template as well, but overload resolution prefers this plain
    // function, so GetGameObject is asked only of components.
    static bool Active(const engine::Ref<engine::GameObject>& object) { return object->ActiveSelf(); }

    game::XrayArea* Xray = nullptr;
    game::XrayUnit* Lane0 = nullptr;
    game::XrayUnit* Lane1 = nullptr;

    engine::Canvas* Canvas = nullptr;
    game::LoadingPanel* Loading = nullptr;
    game::MainMenuPanel* Menu = nullptr;
    game::HudPanel* Hud = nullptr;
    game::SettingsPanel* SettingsScreen = nullptr;
    game::LevelFinishedPanel* Finish = nullptr;
    game::MessageBroadcastPanel* Message = nullptr;
    game::IdlePassengerInfoPanel* Info = nullptr;
    // The bar inside the main menu, the same object as Menu->SettingsBar. It is not a panel and
    // has no slot in the table.
    game::SettingsBar* Bar = nullptr;
    engine::MemoryHaptics Haptics;

protected:
    // --- builders, for fixtures that add screens of their own
    template <class T>
    T& Manager(const char* name) {
        return Scene.CreateGameObject(name, &Hub.GetTransform()).AddComponent<T>();
    }

    // A piece of UI under `parent`: centred at `offset` from the parent's centre, of `size`
    // (reference pixels); full-screen when `size` is zero.
    engine::GameObject& Piece(const char* name, engine::GameObject& parent, glm::vec2 size = {0.0f, 0.0f},
        glm::vec2 offset = {0.0f, 0.0f}) {
        engine::GameObject& go = Scene.CreateGameObject(name, &parent.GetTransform());
        auto& rect = go.AddComponent<engine::RectTransform>();
        // A zero size selects the stretched form, in which `offset` is ignored. Anchors on the
        // parent's two corners with a zero SizeDelta give it exactly the parent's rectangle.
        if (size == glm::vec2(0.0f)) {
            rect.AnchorMin = {0.0f, 0.0f};
            rect.AnchorMax = {1.0f, 1.0f};
            rect.SizeDelta = {0.0f, 0.0f};
        } else {
            rect.SizeDelta = size;
            rect.AnchoredPosition = offset;
        }
        return go;
    }
    engine::UIText& Label(const char* name, engine::GameObject& parent) {
        // The place is fixed, so several labels under one parent lie on top of each other; a label
        // whose position counts is moved by the caller.
        return Piece(name, parent, {300.0f, 80.0f}, {0.0f, 600.0f}).AddComponent<engine::UIText>();
    }
    game::CustomButton& Button(const char* name, engine::GameObject& parent, glm::vec2 offset) {
        engine::GameObject& go = Piece(name, parent, {320.0f, 180.0f}, offset);
        go.AddComponent<engine::Image>();
        return go.AddComponent<game::CustomButton>();
    }
    game::CustomToggle& Toggle(const char* name, engine::GameObject& parent, glm::vec2 offset) {
        engine::GameObject& go = Piece(name, parent, {136.0f, 136.0f}, offset);
        go.AddComponent<engine::UIText>("o"); // the hit target; the cross-out image lies below
        auto& toggle = go.AddComponent<game::CustomToggle>();
        // The cross covers the toggle's full 136 by 136, so it is kept out of raycasts to leave
        // the text as the target. The toggle is handed no pointer to it here.
        Piece("Cross", go, {136.0f, 136.0f}).AddComponent<engine::Image>().RaycastTarget = false;
        return toggle;
    }
    template <class P>
    P& Panel(const char* name, engine::GameObject& canvas, bool touchSurface = false) {
        engine::GameObject& go = Piece(name, canvas);
        go.AddComponent<engine::CanvasGroup>();
        // A colour of all zeros is invisible, yet the image still takes raycasts, so presses
        // between the buttons land on the panel.
        if (touchSurface) go.AddComponent<engine::Image>().Color = glm::vec4(0.0f);
        return go.AddComponent<P>();
    }

    // Siblings made later are drawn over earlier ones, so the order of the blocks below is the
    // stacking order of the panels, from Loading at the bottom to Info on top.
    void BuildScreens() {
        engine::GameObject& root = Scene.CreateGameObject("Canvas");
        Canvas = &root.AddComponent<engine::Canvas>();

        Loading = &Panel<game::LoadingPanel>("Loading", root);

        Hud = &Panel<game::HudPanel>("Hud", root, true);
        engine::GameObject& hud = Hud->GetGameObject();
        for (const char* guide : {"Swipe", "Infinity", "None", "Joystick", "Click"})
            Hud->SwipeGuides.emplace_back(&Piece(guide, hud, {400.0f, 200.0f}, {0.0f, -500.0f}));
        Hud->LevelNumberGroup = &Piece("LevelNumberGroup", hud, {400.0f, 120.0f}, {0.0f, 800.0f});
        Hud->LevelNumber = &Label("LevelNumber", *Hud->LevelNumberGroup);
        Hud->CoinCountGroup = &Piece("CoinCountGroup", hud, {320.0f, 112.0f}, {380.0f, 850.0f});
        Hud->CoinCount = &Label("CoinCount", *Hud->CoinCountGroup);
        engine::GameObject& barObject = Piece("LevelProgressionBar", hud, {600.0f, 40.0f}, {0.0f, 700.0f});
        auto& bar = barObject.AddComponent<game::LevelProgressionBar>();
        bar.BarImage = &barObject.AddComponent<engine::Image>();
        bar.BarImage->Type = engine::ImageType::Filled;
        bar.BarImage->RaycastTarget = false;
        bar.Handle = Piece("Handle", barObject, {40.0f, 40.0f}).GetComponent<engine::RectTransform>();
        Hud->LevelProgressionBar = &bar;
        Hud->ButtonExitIdle = &Button("ButtonExitIdle", hud, {380.0f, -700.0f});
        engine::GameObject& counterObject = Piece("ActivePassengerCounter", hud, {320.0f, 112.0f}, {-380.0f, 850.0f});
        auto& counter = counterObject.AddComponent<game::ActivePassengerCounter>();
        counter.PassencerCounterText = &counterObject.AddComponent<engine::UIText>();
        Hud->ActivePassengerCounter = &counter;
        Hud->RunnerPassengerCounterGroup = &Piece("RunnerPassengerCounterGroup", hud, {300.0f, 100.0f}, {0.0f, 650.0f});
        Hud->RunnerPassengerCounterText = &Label("RunnerPassengerCounterText", *Hud->RunnerPassengerCounterGroup);
        Hud->ButtonNewAirport = &Button("ButtonNewAirport", hud, {-380.0f, 600.0f});

        Menu = &Panel<game::MainMenuPanel>("MainMenu", root, true);
        engine::GameObject& menu = Menu->GetGameObject();
        Menu->ButtonPlay = &Button("ButtonPlay", menu, {0.0f, -500.0f});
        Menu->TextPlayButton = &Label("TextPlayButton", Menu->ButtonPlay->GetGameObject());
        // Label's default would put the text 600 above the button, at 100 above the menu's centre
        // (-500 + 600); this brings it onto the button.
        Menu->TextPlayButton->GetRectTransform().AnchoredPosition = {0.0f, 0.0f};
        Menu->ButtonSettings = &Button("ButtonSettings", menu, {-400.0f, 850.0f});
        auto& gear = Piece("Gear", Menu->ButtonSettings->GetGameObject(), {100.0f, 100.0f}).AddComponent<engine::Image>();
        // The gear covers the middle of the button, just where CentreOf points, so it must let the
        // pointer through to the button's image.
        gear.RaycastTarget = false;
        Menu->LevelNumberGroup = &Piece("LevelNumberGroup", menu, {400.0f, 120.0f}, {0.0f, 800.0f});
        Menu->LevelNumber = &Label("LevelNumber", *Menu->LevelNumberGroup);
        engine::GameObject& coins = Piece("CoinCountGroup", menu, {320.0f, 112.0f}, {380.0f, 850.0f});
        Menu->CoinCountGroup = coins.GetComponent<engine::RectTransform>();
        Menu->CoinCount = &Label("CoinCount", coins);
        engine::GameObject& barRoot = Piece("SettingsBar", menu, {600.0f, 136.0f}, {0.0f, 650.0f});
        Bar = &barRoot.AddComponent<game::SettingsBar>();
        // With an x scale of 0 the bar has no width and its three toggles fall together on its
        // centre (200 * 0 = 0), so they cannot be hit until the bar is scaled out.
        barRoot.GetTransform().SetLocalScale({0.0f, 1.0f, 1.0f}); // slid in
        Bar->ToggleSound = &Toggle("ToggleSound", barRoot, {-200.0f, 0.0f});
        Bar->ToggleVibration = &Toggle("ToggleVibration", barRoot, {0.0f, 0.0f});
        Bar->ToggleMusic = &Toggle("ToggleMusic", barRoot, {200.0f, 0.0f});
        Menu->SettingsBar = Bar;
        Menu->PassengerInfoGroup = &Piece("PassengerInfoGroup", menu, {500.0f, 200.0f}, {0.0f, 500.0f});
        Menu->PassengerCountText = &Label("PassengerCountText", *Menu->PassengerInfoGroup);
        Menu->TotalMoneyText = &Label("TotalMoneyText", *Menu->PassengerInfoGroup);

        SettingsScreen = &Panel<game::SettingsPanel>("Settings", root);
        engine::GameObject& settings = SettingsScreen->GetGameObject();
        SettingsScreen->ButtonClose = &Button("ButtonClose", settings, {0.0f, -400.0f});
        SettingsScreen->ToggleSound = &Toggle("ToggleSound", settings, {-200.0f, 0.0f});
        SettingsScreen->ToggleVibration = &Toggle("ToggleVibration", settings, {200.0f, 0.0f});

        Finish = &Panel<game::LevelFinishedPanel>("Finish", root);
        engine::GameObject& finish = Finish->GetGameObject();
        engine::GameObject& success = Piece("SuccessCanvas", finish);
        Finish->SuccessCanvas = &success.AddComponent<engine::CanvasGroup>();
        engine::GameObject& fail = Piece("FailCanvas", finish);
        Finish->FailCanvas = &fail.AddComponent<engine::CanvasGroup>();
        Finish->ButtonContinue = &Button("ButtonContinue", success, {0.0f, -400.0f});
        // At the same spot as ButtonContinue, so the state of the two canvases decides which
        // button a tap there reaches.
        Finish->ButtonReplay = &Button("ButtonReplay", fail, {0.0f, -400.0f});
        Finish->TextDiamondReward = &Label("TextDiamondReward", success);
        Finish->TextDiamondTotal = &Label("TextDiamondTotal", success);
        Finish->PassengerCountText = &Label("PassengerCountText", success);
        Finish->MultiplierCountText = &Label("MultiplierCountText", success);
        Finish->MultipliedPassengerCountText = &Label("MultipliedPassengerCountText", success);
        Finish->TotalPassengerCountText = &Label("TotalPassengerCountText", success);
        Finish->RemainingPassengerCountText = &Label("RemainingPassengerCountText", success);

        Message = &Panel<game::MessageBroadcastPanel>("MessageBroadcast", root);
        Message->TextMessage = &Label("TextMessage", Message->GetGameObject());

        Info = &Panel<game::IdlePassengerInfoPanel>("IdlePassengerInfo", root);
        Info->PassengerServedText = &Label("PassengerServedText", Info->GetGameObject());
        Info->TotalMoneyText = &Label("TotalMoneyText", Info->GetGameObject());
        Info->ButtonContinue = &Button("ButtonContinue", Info->GetGameObject(), {0.0f, -300.0f});

        // One slot per value below MAX, so a Panels value cast to an index is in range. The new
        // slots begin empty.
        Ui().UIPanels.resize(static_cast<std::size_t>(Panels::MAX));
        const auto slot = [this](Panels p, game::UIPanel* panel) {
            Ui().UIPanels[static_cast<std::size_t>(p)] = panel;
        };
        // Only the screens built above are entered. A derived fixture can fill further slots in
        // its own constructor, since this one has finished by then.
        slot(Panels::Loading, Loading);
        slot(Panels::MainMenu, Menu);
        slot(Panels::Hud, Hud);
        slot(Panels::Settings, SettingsScreen);
        slot(Panels::Finish, Finish);
        slot(Panels::MessageBroadccast, Message);
        slot(Panels::IdlePassengerInfo, Info);
    }
};

} // namespace game::testing
