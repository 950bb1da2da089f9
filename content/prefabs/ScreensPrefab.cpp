/*
 * Turns the screen layouts of the UI data into live panels. BuildScreens makes the canvas and the
 * manager, then passes each screen through ScreenBuild, which builds the pieces, adds the panel
 * component to the root piece and lets a Wire function fill its fields. Pieces are found by name
 * alone, so a layout and its Wire function must agree on each name. Gaps do not stop the work:
 * they gather in ScreenBuild::Missing and are turned into one error at the end.
 */
#include "content/prefabs/ScreensPrefab.h"

#include "content/prefabs/UiPrefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UITweens.h"
#include "game/airport/ActivePassengerCounter.h"
#include "game/ui/CustomButton.h"
#include "game/ui/CustomToggle.h"
#include "game/ui/HudPanel.h"
#include "game/ui/IdleIncrementalButton.h"
#include "game/ui/IdleIncrementalPanel.h"
#include "game/ui/IncrementalButton.h"
#include "game/ui/IncrementalPanel.h"
#include "game/ui/MergeButton.h"
#include "game/ui/IdlePassengerInfoPanel.h"
#include "game/ui/LevelFinishedPanel.h"
#include "game/ui/LevelProgressionBar.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/MainMenuPanel.h"
#include "game/ui/MessageBroadcastPanel.h"
#include "game/ui/NewItemPanel.h"
#include "game/ui/RankingPanel.h"
#include "game/ui/SettingsBar.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/UIManager.h"
#include "game/tutorial/TutorialPanel.h"

namespace content {

namespace {

// The tinted states of every button of the game: a pressed button darkens a little; a
// disabled one turns grey and half transparent, so that it never looks pressable.
void StyleControl(engine::Selectable& control) {
    control.Colors.PressedColor = {0.85f, 0.85f, 0.85f, 1.0f};
    // White as a tint leaves the piece's own colours as they are, so a highlighted control gets no
    // look of its own.
    control.Colors.HighlightedColor = {1.0f, 1.0f, 1.0f, 1.0f};
    control.Colors.DisabledColor = {0.6f, 0.6f, 0.6f, 0.55f};
}

// Each instantiation is a plain function taking a game object, which lets the table in Controls
// hold one entry per control class. The class must derive from engine::Selectable, or StyleControl
// will not accept it.
template <class Control>
void AddControl(engine::GameObject& go) {
    StyleControl(go.AddComponent<Control>());
}

// The table that tells the layout builder how to add controls: the plain button, the plain toggle,
// then the special buttons by class name. Each control class the Wire functions ask for with Get
// has its entry here; they never add a control themselves, so a new class needs an entry too.
const UiControls& Controls() {
    // Built on the first call and shared by all screens after that, so the reference handed out
    // stays valid.
    static const UiControls controls{AddControl<game::CustomButton>, AddControl<game::CustomToggle>,
        {{"IncrementalButton", AddControl<game::IncrementalButton>}, {"MergeButton", AddControl<game::MergeButton>},
            {"IdleIncrementalButton", AddControl<game::IdleIncrementalButton>}}};
    return controls;
}

// A toggle shows its bright "on" look (the piece named after it with "On") only while on.
game::CustomToggle* ToggleOf(UiTree& tree, const std::string& name) {
    // Gives null when the layout has no such toggle, and the callers store that null as it is.
    auto* toggle = tree.Get<game::CustomToggle>(name);
    // For "ToggleSound" the look is the image "ToggleSoundOn".
    if (toggle) toggle->Graphic = tree.Image(name + "On");
    return toggle;
}

// The guides move by themselves while shown: the hand slides along the steering track,
// the tapping hand presses down and up.
void AnimateGuides(UiTree& tree) {
    if (engine::RectTransform* hand = tree.Rect("GuideHand")) {
        // The tween names only its end, so the start is set here: the hand sweeps from -220 to 220
        // in 0.9 seconds and the yoyo loop brings it back, 1.8 seconds for a round trip. Unscaled
        // time keeps it moving while game time is slowed or stopped.
        hand->AnchoredPosition.x = -220.0f;
        engine::UITweens::AnchorPosX(*hand, 220.0f, 0.9f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetUpdate(engine::UpdateType::Unscaled);
    }
    // Shrinks to 0.8 in 0.35 seconds and grows back in the same time. A layout without the piece
    // just goes without this motion.
    if (engine::GameObject* tap = tree.Object("GuideTapHand"))
        engine::Tweens::Scale(tap->GetTransform(), 0.8f, 0.35f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetUpdate(engine::UpdateType::Unscaled);
}

// Fills the HUD's fields by piece name. The progression bar and the passenger counter are not in
// the Controls table, so their components are added here to plain pieces; when such a piece is
// absent, no component is made and the HUD's field keeps its default.
void WireHud(game::HudPanel& hud, UiTree& t) {
    // The order of this list sets each guide's index in SwipeGuides. An absent guide still takes
    // its place as a null entry, so the ones after it do not shift.
    for (const char* guide : {"GuideSwipe", "GuideInfinity", "GuideNone", "GuideJoystick", "GuideClick"})
        hud.SwipeGuides.emplace_back(t.Object(guide));
    hud.LevelNumberGroup = t.Object("LevelNumberGroup");
    hud.LevelNumber = t.Text("LevelNumber");
    hud.CoinCountGroup = t.Object("CoinCountGroup");
    hud.CoinCount = t.Text("CoinCount");
    if (engine::GameObject* barObject = t.Object("LevelProgressionBar")) {
        auto& bar = barObject->AddComponent<game::LevelProgressionBar>();
        bar.BarImage = t.Image("BarImage");
        bar.Handle = t.Rect("Handle");
        hud.LevelProgressionBar = &bar;
    }
    hud.ButtonExitIdle = t.Get<game::CustomButton>("ButtonExitIdle");
    if (engine::GameObject* counterObject = t.Object("ActivePassengerCounter")) {
        auto& counter = counterObject->AddComponent<game::ActivePassengerCounter>();
        counter.PassencerCounterText = t.Text("PassengerCounterText");
        hud.ActivePassengerCounter = &counter;
    }
    hud.RunnerPassengerCounterGroup = t.Object("RunnerPassengerCounterGroup");
    hud.RunnerPassengerCounterText = t.Text("RunnerPassengerCounterText");
    hud.ButtonNewAirport = t.Get<game::CustomButton>("ButtonNewAirport");
    // Runs last, on the same tree; the guides' pieces need no component of their own to move.
    AnimateGuides(t);
}

void WireMainMenu(game::MainMenuPanel& menu, UiTree& t) {
    menu.ButtonPlay = t.Get<game::CustomButton>("ButtonPlay");
    menu.ButtonSettings = t.Get<game::CustomButton>("ButtonSettings");
    menu.TextPlayButton = t.Text("TextPlayButton");
    menu.LevelNumberGroup = t.Object("LevelNumberGroup");
    menu.LevelNumber = t.Text("LevelNumber");
    menu.CoinCountGroup = t.Rect("CoinCountGroup");
    menu.CoinCount = t.Text("CoinCount");
    // The bar is a component on a piece inside the menu's screen, not a panel with a slot in the
    // manager, so the menu's own pointer is how the menu reaches it.
    if (engine::GameObject* barObject = t.Object("SettingsBar")) {
        auto& bar = barObject->AddComponent<game::SettingsBar>();
        bar.ToggleSound = ToggleOf(t, "ToggleSound");
        bar.ToggleVibration = ToggleOf(t, "ToggleVibration");
        bar.ToggleMusic = ToggleOf(t, "ToggleMusic");
        // The bar starts tucked in: it slides out to the right from the gear.
        barObject->GetTransform().SetLocalScale({0.0f, 1.0f, 1.0f});
        menu.SettingsBar = &bar;
    }
    menu.PassengerInfoGroup = t.Object("PassengerInfoGroup");
    menu.PassengerCountText = t.Text("PassengerCountText");
    menu.TotalMoneyText = t.Text("TotalMoneyText");
}

// The toggles here carry the prefix "Panel", and ToggleOf builds on it: "PanelToggleSound" takes
// its on look from "PanelToggleSoundOn".
void WireSettings(game::SettingsPanel& panel, UiTree& t) {
    panel.ButtonClose = t.Get<game::CustomButton>("ButtonClose");
    panel.ToggleSound = ToggleOf(t, "PanelToggleSound");
    panel.ToggleVibration = ToggleOf(t, "PanelToggleVibration");
}

// One panel holds both endings: the fail and the success group are separate pieces of the same
// screen, each with its canvas group, so they can be shown apart from each other.
void WireFinish(game::LevelFinishedPanel& panel, UiTree& t) {
    panel.ButtonReplay = t.Get<game::CustomButton>("ButtonReplay");
    panel.FailCanvas = t.Group("FailCanvas");
    panel.ButtonContinue = t.Get<game::CustomButton>("ButtonContinue");
    panel.SuccessCanvas = t.Group("SuccessCanvas");
    panel.TextDiamondReward = t.Text("TextDiamondReward");
    panel.TextDiamondTotal = t.Text("TextDiamondTotal");
    panel.ImageDiamondReward = t.Image("ImageDiamondReward");
    panel.ImageDiamondTotal = t.Image("ImageDiamondTotal");
    panel.PassengerCountText = t.Text("PassengerCountText");
    panel.MultiplierCountText = t.Text("MultiplierCountText");
    panel.MultipliedPassengerCountText = t.Text("MultipliedPassengerCountText");
    panel.TotalPassengerCountText = t.Text("TotalPassengerCountText");
    panel.RemainingPassengerCountText = t.Text("RemainingPassengerCountText");
}

void WireMessage(game::MessageBroadcastPanel& panel, UiTree& t) { panel.TextMessage = t.Text("TextMessage"); }

// The three step cards, the play button that slides in under them and the darkening
// background (the panel's own full-screen image).
void WireTutorial(game::TutorialPanel& panel, UiTree& t) {
    panel.ButtonPlay = t.Get<game::CustomButton>("TutorialButtonPlay");
    // Steps keeps the cards in the order of this list, with a null entry for an absent card.
    for (const char* step : {"Step1", "Step2", "Step3"}) panel.Steps.emplace_back(t.Rect(step));
    panel.Background = t.Image("TutorialPanel");
}

// Fills four slots from pieces numbered from 0: row 2 takes "RankRow2", "RankName2", "RankCoin2"
// and "RankPlayerBg2". A slot is added even when its pieces are absent, so a slot's index always
// matches its row number.
void WireRanking(game::RankingPanel& panel, UiTree& t) {
    for (int row = 0; row < 4; ++row) {
        const std::string n = std::to_string(row);
        game::RankSlot slot;
        // Without the row piece the slot's Transform keeps its default, while the labels are still
        // looked up.
        if (engine::GameObject* go = t.Object("RankRow" + n)) slot.Transform = &go->GetTransform();
        slot.Name = t.Text("RankName" + n);
        slot.Coin = t.Text("RankCoin" + n);
        slot.PlayerBg = t.Object("RankPlayerBg" + n);
        panel.RankSlots.push_back(slot);
    }
}

void WireNewItem(game::NewItemPanel& panel, UiTree& t) {
    panel.HeaderText = t.Text("HeaderText");
    panel.LeftText = t.Text("LeftText");
    panel.RightText = t.Text("RightText");
    panel.Claim = t.Get<game::CustomButton>("Claim");
    panel.Icon = t.Image("Icon");
}

// One card per runner upgrade, in the upgrade records' order, and the merge button.
void WireRunnerUpgrades(game::IncrementalPanel& panel, UiTree& t) {
    for (game::IncrementalTypes type :
        {game::IncrementalTypes::TicketPower, game::IncrementalTypes::LuggagePower, game::IncrementalTypes::LuggageRate}) {
        // The enum's text is the prefix of the card's piece names, so changing what ToString
        // returns cuts the link to the layout.
        const std::string name(game::ToString(type));
        auto* button = t.Get<game::IncrementalButton>(name + "Button");
        // An absent card is left out rather than stored as null, so later cards move up: without
        // the second, the third sits at index 1. Type, not the index, tells which upgrade a button
        // stands for.
        if (!button) continue;
        button->Type = type;
        button->NameText = t.Text(name + "Name");
        button->CostText = t.Text(name + "Cost");
        button->LevelText = t.Text(name + "Level");
        panel.IncrementalButtonsList.emplace_back(button);
    }
    // Merging is not one of the upgrade types, so this button has its own field and fixed piece
    // names.
    if (auto* merge = t.Get<game::MergeButton>("ButtonMerge")) {
        merge->NameText = t.Text("MergeName");
        merge->CostText = t.Text("MergeCost");
        panel.ButtonMerge = merge;
    }
}

// One row per idle upgrade, in the upgrade records' order (x-ray, ticketing, boarding).
void WireIdleUpgrades(game::IdleIncrementalPanel& panel, UiTree& t) {
    for (game::IdleIncrementalTypes type :
        {game::IdleIncrementalTypes::Xray, game::IdleIncrementalTypes::Ticketing, game::IdleIncrementalTypes::Boarding}) {
        const std::string name(game::ToString(type));
        auto* button = t.Get<game::IdleIncrementalButton>(name + "Button");
        // As with the runner cards, an absent row is skipped whole and the later rows move up in
        // the list.
        if (!button) continue;
        button->Type = type;
        button->NameText = t.Text(name + "Name");
        button->CostText = t.Text(name + "Cost");
        button->LevelText = t.Text(name + "Level");
        button->NextStarLevelText = t.Text(name + "NextStarLevel");
        button->UpgradeEffectText = t.Text(name + "Effect");
        // Four stars, numbered 0 to 3 after the prefix and "Star"; an absent one keeps its place
        // as null, so index and star number stay equal.
        for (int star = 0; star < 4; ++star) button->StarList.emplace_back(t.Image(name + "Star" + std::to_string(star)));
        button->LevelProgressBar = t.Image(name + "Bar");
        button->NextUpgradePoint = t.Rect(name + "Marker");
        button->BarGroup = t.Object(name + "BarGroup");
        panel.IdleIncrementalButtonsList.emplace_back(button);
    }
}

// "TotalMoneyText" and "ButtonContinue" also occur in other screens. They do not clash, as each
// screen is searched through a tree of its own.
void WireInfo(game::IdlePassengerInfoPanel& panel, UiTree& t) {
    panel.PassengerServedText = t.Text("PassengerServedText");
    panel.TotalMoneyText = t.Text("TotalMoneyText");
    panel.ButtonContinue = t.Get<game::CustomButton>("ButtonContinue");
}

// The screens being built: the canvas they go on, the manager whose slots they fill, and
// the pieces the data lacks.
struct ScreenBuild {
    // The first three members are references to things BuildScreens holds, so this object must not
    // outlive that call.
    const UiData& Data;
    engine::Transform& Canvas;
    game::UIManager& Manager;
    // Gaps of all screens so far, parted by "; ". Empty at the end means that everything was
    // found.
    std::string Missing;

    // Builds a screen and hands its root piece and pieces to `wire`; false when the data
    // has no such screen.
    template <class Wire>
    bool Build(const char* screen, Wire wire) {
        // The name is an exact key into the data, so it must match the layout's spelling letter
        // for letter.
        auto it = Data.Screens.find(screen);
        if (it == Data.Screens.end()) {
            Note(std::string("screen ") + screen);
            return false;
        }
        // A fresh tree per screen keeps piece names and gaps of one screen out of the next.
        UiTree tree;
        tree.Screen = screen;
        engine::GameObject& root = BuildUiElement(Canvas, it->second, tree, Controls());
        // Wiring must come before the check below, since it is here that the Wire functions ask
        // for their pieces.
        wire(root, tree);
        if (!tree.Missing.empty()) Note(std::string(screen) + ": " + tree.Missing);
        return true;
    }

    // A screen whose root piece carries the panel class, wired and put in its slot.
    template <class Panel, class WireFields>
    void AddPanel(const char* screen, game::Panels slot, WireFields wireFields) {
        // The result of Build is not needed here: a missing screen is already noted, and its slot
        // simply stays unfilled. The lambda may capture by reference because Build runs it before
        // returning.
        Build(screen, [&](engine::GameObject& root, UiTree& tree) {
            auto& panel = root.AddComponent<Panel>();
            wireFields(panel, tree);
            // The enum value is the index, so UIPanels must already have its full size.
            Manager.UIPanels[static_cast<std::size_t>(slot)] = &panel;
        });
    }

    // The first gap is written bare and later ones get a separator: "screen Hud; screen Finish".
    void Note(const std::string& what) { Missing += (Missing.empty() ? "" : "; ") + what; }
};

} // namespace

// Builds every screen even after a gap, so that one run reports all of them.
ScreensResult BuildScreens(engine::GameObject& managersRoot, const UiData& data) {
    ScreensResult result;
    engine::Scene& scene = managersRoot.GetScene();
    engine::GameObject& canvasObject = scene.CreateGameObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();

    auto& manager =
        scene.CreateGameObject("UIManager", &managersRoot.GetTransform()).AddComponent<game::UIManager>();
    // Gives each Panels value below MAX a valid slot before AddPanel writes by index.
    manager.UIPanels.resize(static_cast<std::size_t>(game::Panels::MAX));

    ScreenBuild build{data, canvasObject.GetTransform(), manager, {}};
    // The loading screen has no pieces to wire, but still needs its panel component and slot.
    build.AddPanel<game::LoadingPanel>("Loading", game::Panels::Loading, [](game::LoadingPanel&, UiTree&) {});
    build.AddPanel<game::MainMenuPanel>("MainMenu", game::Panels::MainMenu, WireMainMenu);
    build.AddPanel<game::HudPanel>("Hud", game::Panels::Hud, WireHud);
    build.AddPanel<game::SettingsPanel>("Settings", game::Panels::Settings, WireSettings);
    // Drawn in this order: the upgrade panels under the finish and summary cards, the
    // message over every panel.
    build.AddPanel<game::IncrementalPanel>("Incremental", game::Panels::Incremental, WireRunnerUpgrades);
    build.AddPanel<game::IdleIncrementalPanel>("IdleIncremental", game::Panels::IdleIncremental, WireIdleUpgrades);
    build.AddPanel<game::LevelFinishedPanel>("Finish", game::Panels::Finish, WireFinish);
    build.AddPanel<game::IdlePassengerInfoPanel>("IdlePassengerInfo", game::Panels::IdlePassengerInfo, WireInfo);
    build.AddPanel<game::RankingPanel>("Ranking", game::Panels::Ranking, WireRanking);
    build.AddPanel<game::NewItemPanel>("NewItem", game::Panels::NewItem, WireNewItem);
    build.AddPanel<game::TutorialPanel>("Tutorial", game::Panels::Tutorial, WireTutorial);
    build.AddPanel<game::MessageBroadcastPanel>("MessageBroadccast", game::Panels::MessageBroadccast, WireMessage);
    // The countdown's numbers pop over everything else.
    build.Build("Countdown", [&](engine::GameObject&, UiTree& tree) { result.CountdownText = tree.Text("CountdownText"); });

    // One gap fails the whole result, though the canvas, the manager and the screens built so far
    // stay in the scene. UIManager is left null, while CountdownText may already be set, so
    // callers must go by Ok.
    if (!build.Missing.empty()) {
        result.Error = UiDataPath() + ": the screens lack pieces the game needs: " + build.Missing;
        return result;
    }
    result.Ok = true;
    result.UIManager = &manager;
    return result;
}

} // namespace content
