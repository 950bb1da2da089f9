/*
 * Runs the menu between plays: it fills in the level and coin figures, arranges them for runner or
 * idle mode, and turns a tap or a swipe into the start of a game. Initialize takes the managers
 * from the hub and subscribes to its events, one of which opens the panel through ShowPanel.
 * Button clicks and swipes meet in OnButtonClickedPlay, which opens the tutorial or starts the
 * game and then closes the menu. The swipe subscription lasts from ShowPanel to HidePanel, while
 * the others are renewed by Initialize.
 */
#include "game/ui/MainMenuPanel.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/airport/PassengerSpawnerManager.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/GameOptions.h"
#include "game/core/Utilities.h"
#include "game/feedback/SoundManager.h"
#include "game/runner/InputManager.h"
#include "game/runner/LevelManager.h"
#include "game/save/JsonConverter.h"
#include "game/save/PlayerManager.h"
#include "game/save/RewardManager.h"
#include "game/ui/CustomButton.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/SettingsBar.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

// Without a hub or options the answer is Other, which gives the menu its tap setup.
GameMechanics MechanicOf(const game::GameManager* hub) {
    return hub && hub->GameOptions ? hub->GameOptions->GameMechanic : GameMechanics::Other;
}

// Without a player manager the mode counts as Idle, so UpdateIdleElements picks the passenger
// layout.
GameMode ModeOf(const game::GameManager* hub) {
    return hub && hub->PlayerManager ? hub->PlayerManager->CurrentGameMode : GameMode::Idle;
}

// The build has a tutorial screen and the player record says it has not been seen.
bool TutorialPending(const game::GameManager* hub, const game::UIManager* ui) {
    // A missing screen or save record counts as nothing pending, which leaves OnButtonClickedPlay
    // on its StartGame branch.
    if (!hub || !ui || !ui->GetPanel(Panels::Tutorial)) return false;
    const game::JsonConverter* save = hub->JsonConverter.Get();
    return save && !save->PlayerData.TutorialBooleans.isTutStarted;
}

} // namespace

void MainMenuPanel::Initialize(game::UIManager& uiManager) {
    UIPanel::Initialize(uiManager);
    if (const game::GameManager* hub = GameManager()) {
        mInputManager = hub->InputManager;
        mPassengerSpawnerManager = hub->PassengerSpawnerManager;
        mRewardManager = hub->RewardManager;
        mSoundManager = hub->SoundManager;
    }
    if (ButtonPlay) ButtonPlay->Initialize(&uiManager, [this] { OnButtonClickedPlay(); }, true);
    if (ButtonSettings) ButtonSettings->Initialize(&uiManager, [this] { OnButtonClickedSettings(); }, true, true);
    game::GameManager* hub = GameManager();
    if (SettingsBar && hub) SettingsBar->Initialize(*hub);
    InitializeCustomOptions();

    // Dropping the earlier subscriptions keeps a second Initialize from handling an event twice.
    // It comes before the null check so that they go even when there is no hub.
    mSubscriptions.Clear();
    if (!hub) return;
    mSubscriptions += hub->OnResetToMainMenu.Subscribe([this] { ShowPanel(); });
    // This handler only raises the flag; the layout itself changes at the next UpdateIdleElements,
    // which ShowPanel calls.
    mSubscriptions += hub->OnGameModeChanged.Subscribe([this](GameMode) { mCanShowPassengerInfo = true; });
    if (game::PlayerManager* player = hub->PlayerManager.Get())
        mSubscriptions += player->OnCoinCountChanged.Subscribe([this](float) { UpdateCoinCountLabel(); });
}

void MainMenuPanel::InitializeCustomOptions() {
    if (MechanicOf(GameManager()) == GameMechanics::Swipe) SetPlayButtonToSwipe();
    else SetPlayButtonToTap();
}

void MainMenuPanel::SetPlayButtonToSwipe() {
    if (engine::UIText* label = TextPlayButton.Get()) {
        label->Text = Constants::SWIPE_TO_PLAY;
        // Label and button image both stop catching the pointer, so a press on top of them can
        // reach the panel's own handlers and begin a swipe.
        label->RaycastTarget = false;
    }
    if (game::CustomButton* button = ButtonPlay.Get()) {
        if (engine::Image* image = button->Image()) image->RaycastTarget = false;
        button->SetInteractionWithoutColor(false);
    }
}

void MainMenuPanel::SetPlayButtonToTap() {
    if (engine::UIText* label = TextPlayButton.Get()) {
        label->Text = Constants::TAP_TO_PLAY;
        label->RaycastTarget = true;
        engine::Transform& pulse = label->GetTransform();
        // Stopping the old pulse and going back to scale 1 lets this method run again without
        // stacking tweens or growing the label. Each cycle goes from 1 to 1.05 in 0.2 s and back
        // in another 0.2 s.
        engine::Tweens::Kill(pulse);
        pulse.SetLocalScale(glm::vec3(1.0f));
        engine::Tweens::Scale(pulse, 1.05f, 0.2f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (game::CustomButton* button = ButtonPlay.Get()) {
        if (engine::Image* image = button->Image()) image->RaycastTarget = true;
        button->SetInteractionWithoutColor(true);
    }
}

void MainMenuPanel::ShowPanel() {
    if (game::InputManager* input = mInputManager.Get())
        mSwipeSubscription = input->OnSwiped.Subscribe([this] { OnSwiped(); });
    // Texts and layout are refreshed before the base call, so the panel opens with current
    // figures.
    UpdateLabels();
    UpdateIdleElements();
    UIPanel::ShowPanel();
}

void MainMenuPanel::HidePanel() {
    // From here on a swipe made during play no longer reaches OnSwiped and cannot start another
    // game.
    mSwipeSubscription.Reset();
    const game::GameManager* hub = GameManager();
    // The upgrade panel stays open past the menu in one case: ShowIncrementalInGame is set and the
    // mode is not Runner. Otherwise it closes together with the menu.
    const bool upgradesInGame = hub && hub->GameOptions && hub->GameOptions->ShowIncrementalInGame;
    if (!upgradesInGame || ModeOf(hub) == GameMode::Runner)
        if (game::UIManager* ui = UIManager())
            if (game::UIPanel* upgrades = ui->GetPanel(Panels::Incremental)) upgrades->HidePanel();
    UIPanel::HidePanel();
}

void MainMenuPanel::UpdateLabels() {
    const game::GameManager* hub = GameManager();
    if (engine::UIText* label = LevelNumber.Get(); label && hub && hub->LevelManager)
        label->Text = "LEVEL " + std::to_string(hub->LevelManager->CurrentLevelNumber);
    if (engine::UIText* label = CoinCount.Get(); label && hub && hub->PlayerManager)
        label->Text = Utilities::ShortenNumber(hub->PlayerManager->GetTotalCoinCount());
}

// The coin event's own value is ignored and the total is read afresh, as in UpdateLabels; the
// difference is the scale animation that marks a change of balance.
void MainMenuPanel::UpdateCoinCountLabel() {
    const game::GameManager* hub = GameManager();
    engine::UIText* label = CoinCount.Get();
    if (!label || !hub || !hub->PlayerManager) return;
    label->Text = Utilities::ShortenNumber(hub->PlayerManager->GetTotalCoinCount());
    Utilities::ScaleUpDownAnimation(label->GetGameObject());
}

void MainMenuPanel::UpdateIdleElements() {
    // Until the first change of mode the menu keeps the layout the scene gave it.
    if (!mCanShowPassengerInfo) return;
    const game::GameManager* hub = GameManager();
    // The two modes swap groups: Runner shows the level number and the upgrade panel, while the
    // other modes show the passenger and money figures. Each branch sets both groups, so nothing
    // is left over from the previous mode.
    if (ModeOf(hub) == GameMode::Runner) {
        if (game::UIManager* ui = UIManager())
            if (game::UIPanel* upgrades = ui->GetPanel(Panels::Incremental)) upgrades->ShowPanel();
        if (PassengerInfoGroup) PassengerInfoGroup->SetActive(false);
        if (LevelNumberGroup) LevelNumberGroup->SetActive(true);
    } else {
        if (PassengerInfoGroup) PassengerInfoGroup->SetActive(true);
        const game::PassengerSpawnerManager* spawner = mPassengerSpawnerManager.Get();
        // With 12 passengers remaining and 3 in the airport the label reads "15".
        if (PassengerCountText && spawner)
            PassengerCountText->Text = std::to_string(spawner->RemainingPassenger + spawner->PassengerInAirport);
        const game::RewardManager* rewards = mRewardManager.Get();
        if (TotalMoneyText && rewards) TotalMoneyText->Text = NumberFormat::General(rewards->IdleMoneyCount);
        if (LevelNumberGroup) LevelNumberGroup->SetActive(false);
    }
    // The coin group is pinned to the top-right corner in both modes.
    if (CoinCountGroup) CoinCountGroup->SetAnchorsAndPivot({1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f});
}

void MainMenuPanel::PlayClick() {
    if (game::SoundManager* sound = mSoundManager.Get()) sound->PlayClickSound(ClickSounds::Click);
}

void MainMenuPanel::OnButtonClickedPlay() {
    PlayClick();
    // The first play of a new profile goes through the tutorial (CheckTutorial shows it
    // before level 2); once the player has pressed its play, play starts the game.
    if (TutorialPending(GameManager(), UIManager())) CheckTutorial();
    else if (game::GameManager* hub = GameManager()) hub->StartGame();
    // Closes the menu after either branch, so the tutorial or the game takes over from it. This
    // also ends the swipe subscription, and a second swipe cannot start play again.
    HidePanel();
}

void MainMenuPanel::OnButtonClickedSettings() {
    PlayClick();
    game::SettingsBar* bar = SettingsBar.Get();
    if (!bar) return;
    float angle = 0.0f;
    // isOn is read before Show or Hide changes it: a closed bar opens and the gear turns to -90
    // degrees, an open one closes and the gear returns to 0.
    if (bar->isOn) {
        bar->Hide();
    } else {
        bar->Show();
        angle = -90.0f;
    }
    if (game::CustomButton* button = ButtonSettings.Get())
        if (engine::Image* gear = button->ChildImage())
            engine::Tweens::LocalRotate(gear->GetTransform(), {0.0f, 0.0f, angle}, 0.25f).SetEase(engine::Ease::Linear);
}

void MainMenuPanel::OnSwiped() { OnButtonClickedPlay(); }

// On level 1 the tutorial opens and StartGame is not called here; from level 2, or without a level
// manager, the game starts at once. Hiding the menu is left to OnButtonClickedPlay.
void MainMenuPanel::CheckTutorial() {
    game::GameManager* hub = GameManager();
    if (!hub) return;
    game::UIManager* ui = UIManager();
    game::UIPanel* tutorial = ui ? ui->GetPanel(Panels::Tutorial) : nullptr;
    // A build without the tutorial screen starts the game straight away.
    if (tutorial && hub->LevelManager && hub->LevelManager->CurrentLevelNumber < 2) tutorial->ShowPanel();
    else hub->StartGame();
}

// The pointer id goes along with both press and release, so the input manager can tell which
// finger each belongs to.
void MainMenuPanel::OnPointerDown(engine::PointerEventData& eventData) {
    if (game::InputManager* input = mInputManager.Get()) input->Touched(eventData.PressPosition, eventData.PointerId);
}

void MainMenuPanel::OnPointerUp(engine::PointerEventData& eventData) {
    const game::GameManager* hub = GameManager();
    game::InputManager* input = mInputManager.Get();
    if (!input) return;
    // The release has to be handed over before the locations are read below, since the distance is
    // measured to the point where the pointer went up.
    input->TouchEnd(eventData.Position, eventData.PointerId, eventData.Canceled);
    // With the Swipe mechanic the input manager announces the swipe (OnSwiped). With the
    // others it announces none, but a swipe on the menu starts play all the same.
    if (MechanicOf(hub) == GameMechanics::Swipe || !IsShown()) return;
    // The distance is compared in viewport units, not pixels. If the minimum were 0.1, a drag from
    // (0.5, 0.5) to (0.5, 0.7) would measure 0.2 and start play, while one of 0.05 would do
    // nothing.
    const float distance = glm::distance(input->PointerDownLocation(), input->PointerUpLocation());
    if (distance >= input->MinimumSwipeDistanceInViewportPoint) OnSwiped();
}

void MainMenuPanel::EscapeClicked() { OnButtonClickedSettings(); }

} // namespace game
