#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/CustomBehaviour.h"
#include "game/runner/MilestoneValues.h"

namespace engine {
class ImageQuad;
class TextLabel;
class Texture;
} // namespace engine

namespace game {

class LevelManager;
class RewardManager;
class PlayerManager;
class PoolManager;

class LuggageGroups;
class MiniGameUIController;
class RunnerLuggage;
class TargetPlace;

// A platform beside the track where the run pauses for the throwing mini game.
//   Waiting: luggage arriving on the belt is stacked here and its levels add up to
//   TotalValue, which picks the tier from the level manager's band table (the tier sets
//   how many luggage the hands throw per volley and how fast).
//   Played (the character entered): the platform shifts onto the luggage grid and shows
//   its crosshair; luggage thrown onto it is counted on its panel.
//   Done (the character left): shifted back, the panel's count goes to the reward manager.
// Tiers are 1-based; tier k reads entry k - 1 of the table, and the last entry only
// supplies the floor that ends the highest tier.
class Milestone : public CustomBehaviour {
public:
    static constexpr float GridPitch = 0.4542854f;  // z pitch of the luggage grid
    static constexpr float GridOrigin = 0.2721378f; // a grid line
    static constexpr float InitialZDif = -0.18097f;

    engine::Ref<game::LuggageGroups> LuggageGroups;
    int TotalValue = 0;
    int Level = 0;
    std::vector<engine::Ref<engine::GameObject>> AreaObstacles; // inactive ones are free stacking areas
    std::vector<engine::Ref<game::RunnerLuggage>> RunnerLuggages; // thrown pieces that stayed
    engine::Ref<engine::Transform> AimPoint;
    engine::Ref<engine::Transform> PlayerStartPos;
    engine::Ref<engine::GameObject> CrosshairHolder;
    engine::Ref<engine::ImageQuad> CrosshairBG;
    engine::Ref<engine::ImageQuad> Crosshair;
    std::vector<std::shared_ptr<engine::Texture>> CrosshairSprites; // entry n - 1 for n luggage
    engine::Ref<game::TargetPlace> TargetPlace;
    engine::Ref<game::MiniGameUIController> MiniGameUIController;
    float CurrentThrowRate = 0.0f;
    engine::Ref<engine::GameObject> MilestoneCanvas;
    engine::Ref<engine::ImageQuad> BarFill;     // grows from its left edge (Pivot.x 0)
    float BarFillWidth = 1.0f;                  // the bar's width when full
    engine::Ref<engine::TextLabel> CurrLevelGUI;
    engine::Ref<engine::TextLabel> NextLevelGUI;
    engine::Ref<engine::TextLabel> LevelDescGUI;
    engine::Ref<engine::TextLabel> ProgressGUI;
    engine::Ref<engine::TextLabel> TimerText;
    engine::Ref<engine::GameObject> Particle;
    engine::Ref<engine::ImageQuad> ThrowCountImage;
    engine::Ref<engine::Transform> PreviousPlatform;
    engine::Ref<engine::Transform> NextPlatform;

    // Base initialisation, the (empty) completion handler, then InitializeCustomOptions.
    void Initialize(game::GameManager& gameManager) override;
    // The stacks, the tier for a total of 0, the free areas and the reset panel.
    void InitializeCustomOptions();

    // Adds to TotalValue, then the tier, crosshair and boards follow.
    void UpgradeValue(int val);
    void UpdateGUI();

    // The current tier's band.
    int GetThrowCount() const;
    float GetThrowRate() const;
    std::shared_ptr<engine::Texture> GetThrowCountSprite() const;
    std::string GetTimerText() const;
    std::string GetCurrentLevelDesc() const;
    int GetCurrrentFloorLimit() const;
    // The floor of the next band (where the current tier ends).
    int GetNextFloorLimit() const;

    // The character entered: onto the grid, crosshair on, board off.
    void Activate();
    // The character left: back off the grid, crosshair off, count to the reward manager.
    void Deactivate();

    // A thrown piece stayed on the platform.
    void AddLuggage(game::RunnerLuggage& runnerLuggage);
    // A piece on the platform evolved: the panel's counter grows.
    void IncreaseCounter(int counter);
    void AddLuggageToFewestGroup(game::RunnerLuggage& runnerLuggage);

    // The crosshair's timer fill, 0..1 (values above 1 show full).
    void SetCrosshairFill(float fill);
    float CrosshairFill() const { return mCrosshairFill; }
    // Progress within the tier as the bar shows it (0..1).
    float BarFillAmount() const { return mBarFillAmount; }
    float ZDif() const { return mZDif; }
    int StackableAreaCount() const { return mStackableAreaCount; }

    // The tier (1-based, before clamping) whose band holds `total`: the first band with
    // FloorLimit <= total < CeilLimit, or the number of bands + 1 when none does.
    static int BandFor(const std::vector<game::MilestoneValues>& bands, int total);
    // The grid shift for a milestone at world z: it lands on GridOrigin + k x GridPitch.
    static float GridShift(float z);
    // "%45": a progress ratio as the board shows it (halves to the even neighbour).
    static std::string ProgressText(float x);

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    // Thrown pieces still on the platform go back to the pool.
    void OnDestroy() override;

private:
    const std::vector<game::MilestoneValues>* Bands() const;
    // Entry `index` of the band table; nullptr (with an error line) when it has none.
    const game::MilestoneValues* Band(int index) const;
    void ShiftAlongZ(float dz);
    void OnLevelCompleted() {}

    int mStackableAreaCount = 0;
    float mZDif = InitialZDif;
    float mCrosshairFill = 0.0f;
    float mBarFillAmount = 0.0f;
    engine::Subscriptions mSubscriptions;
    engine::Ref<game::LevelManager> mLevelManager;
    engine::Ref<game::RewardManager> mRewardManager;
    engine::Ref<game::PlayerManager> mPlayerManager;
    engine::Ref<game::PoolManager> mPoolManager;
};

} // namespace game
