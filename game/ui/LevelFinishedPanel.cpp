/*
 * Presents the outcome of a runner level and sends the player on to the menu or to idle mode. The
 * level events fill the run's figures and choose the success or fail view at once, then ShowLater
 * opens the panel after the delay. mDiamondReward links the two moments: it is set when the level
 * ends and read by UpdateLabels when the panel opens. Both buttons hide the panel before they ask
 * the game manager for the next state.
 */
#include "game/ui/LevelFinishedPanel.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIText.h"
#include "game/airport/PassengerSpawnerManager.h"
#include "game/core/GameManager.h"
#include "game/core/Utilities.h"
#include "game/feedback/SoundManager.h"
#include "game/save/PlayerManager.h"
#include "game/save/RewardManager.h"
#include "game/ui/CustomButton.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

void SetText(const engine::Ref<engine::UIText>& label, std::string text) {
    if (engine::UIText* l = label.Get()) l->Text = std::move(text);
}

} // namespace

void LevelFinishedPanel::Initialize(game::UIManager& uiManager) {
    UIPanel::Initialize(uiManager);
    if (const game::GameManager* hub = GameManager()) {
        mRewardManager = hub->RewardManager;
        mPassengerSpawnerManager = hub->PassengerSpawnerManager;
        mSoundManager = hub->SoundManager;
    }
    if (ButtonReplay) ButtonReplay->Initialize(&uiManager, [this] { OnButtonClickedReplay(); }, true);
    if (ButtonContinue) ButtonContinue->Initialize(&uiManager, [this] { OnButtonClickedContinue(); }, true);
    // Emptied first so that a second Initialize does not leave two handlers on each event, which
    // would schedule the panel twice.
    mSubscriptions.Clear();
    if (game::GameManager* hub = GameManager()) {
        mSubscriptions += hub->OnLevelCompleted.Subscribe([this] { OnLevelCompleted(); });
        mSubscriptions += hub->OnLevelFailed.Subscribe([this] { OnLevelFailed(); });
    }
}

void LevelFinishedPanel::ShowPanel() {
    if (game::UIManager* ui = UIManager())
        if (game::UIPanel* upgrades = ui->GetPanel(Panels::Incremental)) upgrades->HidePanel();
    UIPanel::ShowPanel();
    // The balance is read only now, so coins credited during the delay are included in the total.
    UpdateLabels();
}

void LevelFinishedPanel::HidePanel() { UIPanel::HidePanel(); }

void LevelFinishedPanel::UpdateLabels() {
    const game::GameManager* hub = GameManager();
    const float coins = hub && hub->PlayerManager ? hub->PlayerManager->GetTotalCoinCount() : 0.0f;
    SetText(TextDiamondReward, Utilities::ShortenNumber(mDiamondReward));
    // A balance of 540 with a reward of 40 shows 500; after a failed level the reward is 0 and the
    // whole balance is shown.
    SetText(TextDiamondTotal, Utilities::ShortenNumber(coins - static_cast<float>(mDiamondReward)));
}

void LevelFinishedPanel::ShowLater() {
    // The panel's object is inactive until it is first shown, and routines do not run on
    // inactive objects: the delay is a tween call tied to the panel instead.
    engine::Tweens::DelayedCall(ShowDelaySeconds, [this] { ShowPanel(); }).SetTarget(*this);
}

void LevelFinishedPanel::OnLevelCompleted() {
    const game::RewardManager* rewards = mRewardManager.Get();
    const int collected = rewards ? rewards->PassengerCount : 0;
    const int total = rewards ? rewards->FinalPassengerCount : 0;
    const float multiplier = rewards ? rewards->Multiplier : 1.0f;
    const game::PassengerSpawnerManager* spawner = mPassengerSpawnerManager.Get();
    const int inAirport = spawner ? spawner->GetTotalPassengerCount() : 0;

    // Kept in the member because UpdateLabels needs it after the delay. For example, 40 collected,
    // a multiplier of 1.5, a final count of 60 and 15 already in the airport give "x1.5", a bonus
    // of 20, a total of 60 and 75 remaining.
    mDiamondReward = collected;
    SetText(PassengerCountText, Utilities::ShortenNumber(collected));
    SetText(MultiplierCountText, "x" + NumberFormat::General(multiplier));
    SetText(MultipliedPassengerCountText, Utilities::ShortenNumber(total - collected));
    SetText(TotalPassengerCountText, std::to_string(total));
    SetText(RemainingPassengerCountText, Utilities::ShortenNumber(total + inAirport));
    // The other view is closed explicitly, since the panel is reused and may still hold the result
    // of an earlier level.
    Utilities::Close(FailCanvas.Get());
    Utilities::Open(SuccessCanvas.Get());
    ShowLater();
}

void LevelFinishedPanel::OnLevelFailed() {
    // Reset so that the reward of an earlier completed level is not shown or subtracted again.
    mDiamondReward = 0;
    Utilities::Close(SuccessCanvas.Get());
    Utilities::Open(FailCanvas.Get());
    ShowLater();
}

void LevelFinishedPanel::PlayClick() {
    if (game::SoundManager* sound = mSoundManager.Get()) sound->PlayClickSound(ClickSounds::Click);
}

void LevelFinishedPanel::OnButtonClickedReplay() {
    PlayClick();
    HidePanel();
    if (game::GameManager* hub = GameManager()) hub->ResetToMainMenu();
}

void LevelFinishedPanel::OnButtonClickedContinue() {
    PlayClick();
    HidePanel();
    if (game::GameManager* hub = GameManager()) hub->GameModeChanged(GameMode::Idle);
}

} // namespace game
