#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/UIPanel.h"

namespace engine {
class CanvasGroup;
class Image;
class UIText;
} // namespace engine

namespace game {

class RewardManager;
class PassengerSpawnerManager;
class SoundManager;

class CustomButton;

// The result of a runner level, shown one second after it ends. The success view
// reports the passengers collected, the level end's multiplier, the bonus passengers it
// added, the multiplied total and what the airport will then hold; the fail view has the
// replay button. Continue takes the passengers on to the idle airport, replay returns to
// the main menu. The labels are filled when the level ends, before the panel opens.
class LevelFinishedPanel : public UIPanel {
public:
    static constexpr float ShowDelaySeconds = 1.0f;  // game time

    engine::Ref<game::CustomButton> ButtonReplay;
    engine::Ref<engine::CanvasGroup> FailCanvas;
    engine::Ref<game::CustomButton> ButtonContinue;
    engine::Ref<engine::CanvasGroup> SuccessCanvas;
    engine::Ref<engine::UIText> TextDiamondReward;   // the run's reward count
    engine::Ref<engine::UIText> TextDiamondTotal;    // the balance less the reward count
    engine::Ref<engine::Image> ImageDiamondReward;
    engine::Ref<engine::Image> ImageDiamondTotal;
    engine::Ref<engine::UIText> PassengerCountText;            // collected in the run
    engine::Ref<engine::UIText> MultiplierCountText;           // "x1.5"
    engine::Ref<engine::UIText> MultipliedPassengerCountText;  // bonus passengers
    engine::Ref<engine::UIText> TotalPassengerCountText;       // after the multiplier, in full
    engine::Ref<engine::UIText> RemainingPassengerCountText;   // what the airport will hold

    using UIPanel::Initialize;
    void Initialize(game::UIManager& uiManager) override;
    // Hides the runner upgrade panel, opens, then fills the reward labels.
    void ShowPanel() override;
    void HidePanel() override;
    void UpdateLabels();

    void OnLevelCompleted();
    void OnLevelFailed();
    void OnButtonClickedReplay();
    void OnButtonClickedContinue();

    // The run's reward count: the collected passengers on success, 0 on failure.
    int DiamondReward() const { return mDiamondReward; }

private:
    void ShowLater();
    void PlayClick();

    int mDiamondReward = 0;
    engine::Subscriptions mSubscriptions;
    engine::Ref<game::RewardManager> mRewardManager;
    engine::Ref<game::PassengerSpawnerManager> mPassengerSpawnerManager;
    engine::Ref<game::SoundManager> mSoundManager;
};

} // namespace game
