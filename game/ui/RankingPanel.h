#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/UIPanel.h"

namespace engine {
class GameObject;
class Transform;
class UIText;
} // namespace engine

namespace game {

// One row of the ranking: the row itself (pulsed when it is the player's), the
// contestant's name and reward, and the highlight behind the player's row.
struct RankSlot {
    engine::Ref<engine::Transform> Transform;
    engine::Ref<engine::UIText> Name;
    engine::Ref<engine::UIText> Coin;
    engine::Ref<engine::GameObject> PlayerBg;
};

// A ready-made ranking screen: named rows with a coin reward each, the player's row
// highlighted. It computes nothing; whoever opens it supplies names, rewards and the
// player's row. No flow of the game opens it.
//
// Value lists shorter than the rows fill the rows they reach and leave the others as
// they were; a player row outside the rows highlights nothing.
class RankingPanel : public UIPanel {
public:
    static constexpr float PlayerPulseScale = 1.2f;
    static constexpr float PlayerPulseDuration = 0.25f;

    // Top rank first.
    std::vector<RankSlot> RankSlots;

    using UIPanel::Initialize;
    // Base initialisation; follows the life-cycle events without reacting to them.
    void Initialize(game::UIManager& uiManager) override;
    void InitializeCustomOptions() {}
    void ShowPanel() override;
    // Stops the player row's pulse where it stands, then the base hide.
    void HidePanel() override;

    void SetNames(const std::string& first, const std::string& second, const std::string& third,
        const std::string& fourth);
    void SetNames(const std::vector<std::string>& names);
    void SetRewardCoins(int first, int second, int third, int fourth);
    void SetRewardCoins(const std::vector<int>& rewardCoins);
    // Shows row `order`'s highlight; with animation its row pulses to 1.2 endlessly.
    void SetPlayerRank(int order, bool withAnimation);
    void UpdateLabelsFromList(const std::vector<std::string>& names, const std::vector<int>& rewards, int playerOrder,
        bool withAnimation);

    const engine::TweenHandle& PlayerScaleTween() const { return mPlayerScaleTween; }

private:
    engine::TweenHandle mPlayerScaleTween;
    engine::Subscriptions mSubscriptions;
};

} // namespace game
