/*
 * Fills a ranking screen from values the caller supplies and marks the player's row.
 * UpdateLabelsFromList does it in one call: names, then rewards, then the highlight with its
 * optional pulse. The pulse lives in one tween handle, which HidePanel stops and empties.
 */
#include "game/ui/RankingPanel.h"

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIText.h"
#include "game/core/GameManager.h"

namespace game {

namespace {

// A label that no longer exists is skipped, so a row may lack its name or coin text.
void SetLabel(const engine::Ref<engine::UIText>& label, std::string text) {
    if (engine::UIText* live = label.Get()) live->Text = std::move(text);
}

} // namespace

void RankingPanel::Initialize(game::UIManager& uiManager) {
    UIPanel::Initialize(uiManager);
    mSubscriptions.Clear();
    SubscribeQuietlyToPlayEvents(mSubscriptions);
}

void RankingPanel::ShowPanel() { UIPanel::ShowPanel(); }

void RankingPanel::HidePanel() {
    mPlayerScaleTween.Kill();
    mPlayerScaleTween.Reset();
    UIPanel::HidePanel();
}

void RankingPanel::SetNames(const std::string& first, const std::string& second, const std::string& third,
    const std::string& fourth) {
    // The four-value form goes through the list form, so both follow the same length rule.
    SetNames(std::vector<std::string>{first, second, third, fourth});
}

void RankingPanel::SetNames(const std::vector<std::string>& names) {
    // The shorter of the two lengths ends the loop: with six rows and four names, rows 0 to 3 are
    // written.
    for (std::size_t i = 0; i < RankSlots.size() && i < names.size(); ++i) SetLabel(RankSlots[i].Name, names[i]);
}

void RankingPanel::SetRewardCoins(int first, int second, int third, int fourth) {
    SetRewardCoins(std::vector<int>{first, second, third, fourth});
}

void RankingPanel::SetRewardCoins(const std::vector<int>& rewardCoins) {
    for (std::size_t i = 0; i < RankSlots.size() && i < rewardCoins.size(); ++i)
        SetLabel(RankSlots[i].Coin, std::to_string(rewardCoins[i]));
}

void RankingPanel::SetPlayerRank(int order, bool withAnimation) {
    // Rows count from zero: with four rows, 0 to 3 are accepted, while -1 and 4 return before the
    // vector is indexed.
    if (order < 0 || static_cast<std::size_t>(order) >= RankSlots.size()) return;
    const RankSlot& slot = RankSlots[static_cast<std::size_t>(order)];
    if (engine::GameObject* highlight = slot.PlayerBg.Get()) highlight->SetActive(true);
    if (!withAnimation) return;
    engine::Transform* row = slot.Transform.Get();
    if (!row) return;
    // Only one row can pulse at a time, so the previous tween ends before the handle takes the new
    // one.
    mPlayerScaleTween.Kill();
    mPlayerScaleTween =
        engine::Tweens::Scale(*row, PlayerPulseScale, PlayerPulseDuration).SetLoops(-1, engine::LoopType::Restart);
}

void RankingPanel::UpdateLabelsFromList(const std::vector<std::string>& names, const std::vector<int>& rewards,
    int playerOrder, bool withAnimation) {
    SetNames(names);
    SetRewardCoins(rewards);
    SetPlayerRank(playerOrder, withAnimation);
}

} // namespace game
