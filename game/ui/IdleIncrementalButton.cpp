/*
 * Shows one upgrade record on the button and decides whether it can be pressed. UpdateLabels is
 * the entry point: it stores a copy of the record first, because the price, interaction, star and
 * bar steps after it read that copy. UpdateInteraction can also run alone after a change of
 * balance, as it needs just the stored record and the UI manager. Cost and last-level rules come
 * from IncrementalManager; the purchase itself is not made here.
 */
#include "game/ui/IdleIncrementalButton.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/UIText.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/Utilities.h"
#include "game/save/IncrementalManager.h"
#include "game/save/PlayerManager.h"
#include "game/ui/PriceLabel.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

constexpr float BarSeconds = 0.2f;
// A quarter of the bar's time, so a marker that shrinks away is gone well before the bar is full.
constexpr float MarkerShrinkSeconds = 0.05f;

} // namespace

void IdleIncrementalButton::UpdateLabels(const game::IdleIncrementalData& data) {
    mData = data;
    if (NameText) NameText->Text = mData.Name;
    // At the last level there is no next price (a cost list may end there).
    if (CostText && !IsMaxLevel()) CostText->Text = Utilities::ShortenNumber(GetCurrentCost());
    if (LevelText) LevelText->Text = "LEVEL " + std::to_string(mData.Level);
    // The numbering of next stars starts at 2: a StarCount of 0 shows "2", a StarCount of 3 shows
    // "5".
    if (NextStarLevelText) NextStarLevelText->Text = std::to_string(mData.StarCount + 2);
    HandleUpgradeEffectText(mData);
    // Has to follow the income text, which it overwrites with MAX at the last level.
    UpdateInteraction();
    UpdateStars();
    UpdateLevelProgressBar();
}

int IdleIncrementalButton::GetCurrentCost() const { return IncrementalManager::GetCost(mData); }

bool IdleIncrementalButton::IsMaxLevel() const { return IncrementalManager::IsMaxLevel(mData); }

bool IdleIncrementalButton::CanPurchase() const {
    const game::UIManager* ui = UIManager();
    // Without a UI manager nothing counts as affordable, so the button stays unpressable.
    return ui && ui->CanAfford(static_cast<float>(GetCurrentCost()));
}

void IdleIncrementalButton::HandleUpgradeEffectText(const game::IdleIncrementalData& data) {
    engine::UIText* label = UpgradeEffectText.Get();
    if (!label) return;
    // The first level adds nothing: with an increase of 0.2, level 4 gives 1 + 3 * 0.2 = 1.6, and
    // the next value shown is 1.8.
    const float income = 1.0f + static_cast<float>(data.Level - 1) * Constants::INCREMENTAL_MONEY_INCREASE;
    // Appended piece by piece into a kept buffer, and only copied when it changed.
    std::string& text = mEffectText;
    text.clear();
    text += "Income: $";
    text += Utilities::ShortenNumber(income);
    text += " --> ";
    if (data.Level + 1 == data.MaxLevel) {
        text += Constants::MAX;
    } else {
        text += "<color=green>$";
        text += Utilities::ShortenNumber(income + Constants::INCREMENTAL_MONEY_INCREASE);
        text += "</color>";
    }
    if (label->Text != text) label->Text = text;
}

void IdleIncrementalButton::UpdateInteraction() {
    engine::GameObject* bar = BarGroup.Get();
    if (IsMaxLevel()) {
        PriceLabel::ShowMax(CostText.Get());
        if (UpgradeEffectText) UpgradeEffectText->Text = Constants::MAX;
        if (bar) bar->SetActive(false);
        SetInteractionWithoutColor(false);
        // Leaving here keeps the affordability step below from restyling the MAX label or making
        // the button pressable again on a large balance.
        return;
    }
    // A new airport brings an upgrade back from its last level: the bar returns.
    if (bar) bar->SetActive(true);
    const bool affordable = CanPurchase();
    PriceLabel::ShowAffordability(CostText.Get(), affordable);
    SetInteractionWithoutColor(affordable);
}

void IdleIncrementalButton::UpdateStars() {
    // Clamped before the unsigned cast; a negative count would otherwise become huge and show
    // every star.
    const auto shown = static_cast<std::size_t>(std::max(mData.StarCount, 0));
    for (std::size_t i = 0; i < StarList.size(); ++i)
        if (engine::Image* star = StarList[i].Get()) star->GetGameObject().SetActive(i < shown);
}

void IdleIncrementalButton::UpdateLevelProgressBar() {
    // Stopped before its handle is overwritten, or the old and the new sequence would both drive
    // the same fill and marker.
    mProgressBarSequence.Kill(false);
    engine::TweenManager* tweens = engine::Tweens::ManagerOf(*this);
    if (!tweens) return;
    mProgressBarSequence = tweens->Sequence();
    mProgressBarSequence.SetTarget(*this);

    engine::Image* bar = LevelProgressBar.Get();
    engine::RectTransform* marker = NextUpgradePoint.Get();
    const std::vector<int>& steps = mData.StarLevelSteps;
    const int star = mData.StarCount;
    // Once every star is earned there is no step to fill towards: the bar shows full,
    // as at the last level.
    const bool hasStep = star >= 0 && static_cast<std::size_t>(star) < steps.size() && steps[star] > 0;
    if (IsMaxLevel() || !hasStep) {
        if (bar) mProgressBarSequence.Append(engine::UITweens::Fill(*bar, 1.0f, BarSeconds));
        // Inserted at time 0, the shrink runs alongside the fill instead of after it.
        if (marker)
            mProgressBarSequence.Insert(0.0f, engine::Tweens::Scale(marker->GetTransform(), 0.0f, MarkerShrinkSeconds));
        return;
    }

    // The hasStep test guarantees a positive divisor. With 5 purchases in the step and 2 made, the
    // bar fills to 0.4 and the marker moves to 0.6 of the width, which is 120 on a bar 200 wide.
    const float step = 1.0f / static_cast<float>(steps[star]);
    const auto made = static_cast<float>(mData.CurrentStarStepLevel);
    if (bar) mProgressBarSequence.Append(engine::UITweens::Fill(*bar, step * made, BarSeconds));
    if (marker) {
        // Without a bar the width counts as 0 and the marker slides to its anchor.
        const float width = bar ? bar->GetRectTransform().Size().x : 0.0f;
        mProgressBarSequence.Insert(0.0f, engine::UITweens::AnchorPosX(*marker, step * (made + 1.0f) * width, BarSeconds));
        // A marker shrunk away at a last level comes back after a new airport.
        mProgressBarSequence.Insert(0.0f, engine::Tweens::Scale(marker->GetTransform(), 1.0f, MarkerShrinkSeconds));
    }
}

int IdleIncrementalButton::GetUnlockedStarCount() const {
    int count = 0;
    // Activity in the hierarchy depends on the parents too, so under a hidden parent the count is
    // 0 whatever was earned.
    for (const engine::Ref<engine::Image>& star : StarList)
        if (const engine::Image* image = star.Get(); image && image->GetGameObject().ActiveInHierarchy()) ++count;
    return count;
}

bool IdleIncrementalButton::IsAllStarsUnlocked() const {
    // An empty star list counts as all unlocked, since 0 equals 0.
    return GetUnlockedStarCount() == static_cast<int>(StarList.size());
}

} // namespace game
