/*
 * Ties the play HUD to the game manager's events and the player's counters, and forwards touches
 * to the input manager. Initialize caches the managers, subscribes and sets up the two buttons;
 * after that a start shows the panel, a mode change swaps the groups and the guide, and a coin
 * change refreshes the balance and the new-airport button. The layout is not stored but derived
 * from CurrentMode each time it is applied. Label and layout updates skip references that are not
 * set.
 */
#include "game/ui/HudPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIText.h"
#include "game/airport/ActivePassengerCounter.h"
#include "game/airport/AreaManager.h"
#include "game/airport/ClickerManager.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/GameOptions.h"
#include "game/core/Utilities.h"
#include "game/runner/InputManager.h"
#include "game/runner/LevelManager.h"
#include "game/save/IncrementalManager.h"
#include "game/save/PlayerManager.h"
#include "game/ui/CustomButton.h"
#include "game/ui/LevelProgressionBar.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

// Switches the component's whole object, not just the component. For a GameObject reference the
// plain overload above is chosen, as a non-template wins an equal match.
template <class T>
void SetActive(const engine::Ref<T>& component, bool active) {
    if (T* c = component.Get()) c->GetGameObject().SetActive(active);
}

bool UsesLevelProgressionBar(const game::GameManager* hub) {
    return hub && hub->GameOptions && hub->GameOptions->UseLevelProgressionBar;
}

} // namespace

void HudPanel::Initialize(game::UIManager& uiManager) {
    UIPanel::Initialize(uiManager);
    if (const game::GameManager* hub = GameManager()) {
        mPlayerManager = hub->PlayerManager;
        mInputManager = hub->InputManager;
    }
    InitializeLevelProgressBar();

    // Dropping the old subscriptions keeps a repeated Initialize from handling each event twice.
    mSubscriptions.Clear();
    if (game::GameManager* hub = GameManager()) {
        mSubscriptions += hub->OnStartGame.Subscribe([this] { ShowPanel(); });
        mSubscriptions += hub->OnGameFinished.Subscribe([this] { HidePanel(); });
        mSubscriptions += hub->OnResetToMainMenu.Subscribe([this] { HidePanel(); });
        // The mode passed in is ignored and CurrentMode() is read instead, so the player manager
        // must already hold the new mode when this event is raised.
        mSubscriptions += hub->OnGameModeChanged.Subscribe([this](GameMode) {
            UpdateIdleElements();
            ActivateGuide();
        });
        if (game::PlayerManager* player = hub->PlayerManager.Get()) {
            mSubscriptions += player->OnCoinCountChanged.Subscribe([this](float) {
                UpdateCoinCountLabel();
                CheckNewAirportButtonState();
            });
            mSubscriptions += player->OnPassengerCountChanged.Subscribe([this](int) { OnPassengerCountChanged(); });
        }
    }

    if (game::CustomButton* exitIdle = ButtonExitIdle.Get()) {
        exitIdle->Initialize(&uiManager, [this] { OnButtonClickedExitIdle(); }, true);
        engine::Transform& pulse = exitIdle->GetTransform();
        // An earlier Initialize may have left an endless pulse here. Without the kill and the
        // reset to 1, two tweens would drive the same scale, or the new one would start from a
        // mid-pulse value.
        engine::Tweens::Kill(pulse);
        pulse.SetLocalScale(glm::vec3(1.0f));
        // One pulse takes 0.35 s up to 1.1 and 0.35 s back to 1, repeated without end.
        engine::Tweens::Scale(pulse, 1.1f, 0.35f).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (game::CustomButton* newAirport = ButtonNewAirport.Get())
        newAirport->Initialize(&uiManager, [this] { OnButtonClickedNewAirport(); }, true);
    // The button must not be pressable before the first change of the balance either.
    CheckNewAirportButtonState();
}

void HudPanel::ShowPanel() {
    UpdateIdleElements();
    UpdateLabels();
    ActivateGuide();
    ResetLevelProgressBar();
    CheckNewAirportButtonState();
    // Opened last, so the panel does not appear with an earlier mode's layout or old numbers.
    UIPanel::ShowPanel();
}

void HudPanel::HidePanel() { UIPanel::HidePanel(); }

GameMode HudPanel::CurrentMode() const {
    const game::PlayerManager* player = mPlayerManager.Get();
    // Without a player manager the HUD falls back to the idle layout.
    return player ? player->CurrentGameMode : GameMode::Idle;
}

void HudPanel::UpdateLabels() {
    UpdateCoinCountLabel();
    const game::GameManager* hub = GameManager();
    if (engine::UIText* label = LevelNumber.Get(); label && hub && hub->LevelManager)
        label->Text = "LEVEL " + std::to_string(hub->LevelManager->CurrentLevelNumber);
}

void HudPanel::UpdateCoinCountLabel() {
    const game::GameManager* hub = GameManager();
    engine::UIText* label = CoinCount.Get();
    if (!label || !hub || !hub->PlayerManager) return;
    label->Text = Utilities::ShortenNumber(hub->PlayerManager->GetTotalCoinCount());
    Utilities::ScaleUpDownAnimation(label->GetGameObject());
}

void HudPanel::OnPassengerCountChanged() {
    const game::GameManager* hub = GameManager();
    engine::UIText* label = RunnerPassengerCounterText.Get();
    if (!label || !hub || !hub->PlayerManager) return;
    label->Text = Utilities::ShortenNumber(hub->PlayerManager->CurrentCollectedPassengerCount);
    Utilities::ScaleUpDownAnimation(label->GetGameObject());
}

void HudPanel::UpdateIdleElements() {
    const bool idle = CurrentMode() == GameMode::Idle;
    // The exit-idle button comes back only by its initialisation and by the idle
    // summary's continue button.
    if (!idle) SetActive(ButtonExitIdle, false);
    // The groups form two exclusive sets: passenger counter, coins and new-airport button for
    // Idle, level number and collected passengers for any other mode.
    SetActive(ActivePassengerCounter, idle);
    SetActive(RunnerPassengerCounterGroup, !idle);
    SetActive(LevelNumberGroup, !idle);
    SetActive(CoinCountGroup, idle);
    SetActive(ButtonNewAirport, idle);
}

void HudPanel::SetGuideActive(GuideTypes guide, bool active) {
    const auto index = static_cast<std::size_t>(guide);
    // An index past the end of the list shows nothing; a negative value turns into a huge index in
    // the cast and is caught as well.
    if (index < SwipeGuides.size()) SetActive(SwipeGuides[index], active);
}

void HudPanel::ActivateGuide() {
    // Closing first leaves at most one guide visible, and none when neither case below applies.
    CloseGuide();
    if (CurrentMode() == GameMode::Runner) {
        SetGuideActive(GuideTypes::Swipe, true);
        return;
    }
    // The tapping guide: once per run of the game, and only before any runner level.
    const game::GameManager* hub = GameManager();
    // A missing level manager counts as no level activated yet.
    const int activated = hub && hub->LevelManager ? hub->LevelManager->ActivatedLevelNumber : 0;
    if (activated == 0 && !mClickPlayed) {
        // Nothing in this class clears the flag, so later calls in idle mode only close the
        // guides.
        mClickPlayed = true;
        SetGuideActive(GuideTypes::Click, true);
    }
}

void HudPanel::CloseGuide() {
    for (const engine::Ref<engine::GameObject>& guide : SwipeGuides) SetActive(guide, false);
}

void HudPanel::InitializeLevelProgressBar() {
    game::GameManager* hub = GameManager();
    if (!UsesLevelProgressionBar(hub)) return;
    // The bar takes the game manager by reference; the test above has already ruled out a null
    // one.
    if (game::LevelProgressionBar* bar = LevelProgressionBar.Get()) bar->Initialize(*hub);
}

void HudPanel::ResetLevelProgressBar() {
    if (!UsesLevelProgressionBar(GameManager())) return;
    if (game::LevelProgressionBar* bar = LevelProgressionBar.Get()) bar->FillAmount(0.0f);
}

void HudPanel::OnButtonClickedExitIdle() {
    game::GameManager* hub = GameManager();
    if (!hub) return;
    hub->GameModeChanged(GameMode::Runner);
    hub->ResetToMainMenu();
    // UpdateIdleElements hides this button too, but only when the mode it reads is not Idle; here
    // it goes in any case.
    SetActive(ButtonExitIdle, false);
}

void HudPanel::CheckNewAirportButtonState() {
    game::CustomButton* button = ButtonNewAirport.Get();
    const game::GameManager* hub = GameManager();
    if (!button || !hub || !hub->PlayerManager) return;
    // A balance equal to the price is enough. Only the flag changes, so the button keeps its tint
    // when the price is out of reach.
    button->SetInteractionWithoutColor(hub->PlayerManager->GetTotalCoinCount() >= Constants::NEW_AIRPORT_BUY_AMOUNT);
}

void HudPanel::OnButtonClickedNewAirport() {
    game::CustomButton* button = ButtonNewAirport.Get();
    game::GameManager* hub = GameManager();
    if (!button || !button->IsInteractable() || !hub || !hub->PlayerManager) return;
    // The flag follows the balance; a balance that fell short since is refused all the same.
    if (!hub->PlayerManager->CanPurchase(Constants::NEW_AIRPORT_BUY_AMOUNT)) {
        CheckNewAirportButtonState();
        return;
    }
    // The coins are charged before either reset. The two resets do not depend on each other: each
    // runs if its manager exists.
    hub->PlayerManager->CoinCountUpdated(-Constants::NEW_AIRPORT_BUY_AMOUNT);
    if (hub->AreaManager) hub->AreaManager->ResetAirport();
    if (hub->IncrementalManager) hub->IncrementalManager->ResetIdleIncrementals();
}

void HudPanel::OnPointerDown(engine::PointerEventData& eventData) {
    game::GameManager* hub = GameManager();
    game::InputManager* input = mInputManager.Get();
    // While input is switched off the press is dropped whole: no steering, no closing of the guide
    // and no clicker tap.
    if (!input || !input->Interactable) return;
    input->Touched(eventData.PressPosition, eventData.PointerId);
    CloseGuide();
    if (CurrentMode() == GameMode::Idle && hub->ClickerManager) hub->ClickerManager->Clicked();
}

void HudPanel::OnPointerUp(engine::PointerEventData& eventData) {
    // Unlike the press, the release is forwarded without asking whether input is on, so a touch
    // that began before the switch-off still gets its end.
    if (game::InputManager* input = mInputManager.Get()) input->TouchEnd(eventData.Position, eventData.PointerId, eventData.Canceled);
}

} // namespace game
