/*
 * Shows a merge upgrade's name and price and keeps the button pressable only while the balance
 * covers that price. UpdateLabels stores the record and passes on to UpdateInteraction, which
 * replays the random show or hide and then sets colour and pressability from one affordability
 * result.
 */
#include "game/ui/MergeButton.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/UIText.h"
#include "game/core/GameManager.h"
#include "game/core/Utilities.h"
#include "game/save/IncrementalManager.h"
#include "game/save/PlayerManager.h"
#include "game/ui/PriceLabel.h"
#include "game/ui/UIManager.h"

namespace game {

void MergeButton::UpdateLabels(const game::IncrementalMergeData& data) {
    // Stored first because GetCurrentCost, and through it CanPurchase, works from mData and not
    // from the argument.
    mData = data;
    if (NameText) NameText->Text = mData.Name;
    if (CostText) CostText->Text = Utilities::ShortenNumber(GetCurrentCost());
    UpdateInteraction();
}

int MergeButton::GetCurrentCost() const { return IncrementalManager::GetCost(mData); }

// Without a UI manager the answer is false, so the button cannot be pressed.
bool MergeButton::CanPurchase() const {
    const game::UIManager* ui = UIManager();
    return ui && ui->CanAfford(static_cast<float>(GetCurrentCost()));
}

void MergeButton::UpdateInteraction() {
    FadeAnimation();
    const bool affordable = CanPurchase();
    PriceLabel::ShowAffordability(CostText.Get(), affordable);
    SetInteractionWithoutColor(affordable);
}

void MergeButton::FadeAnimation() {
    const bool show = engine::Random::Range(0, 2) == 1;
    engine::Transform& transform = GetTransform();
    // Height and scale are tweened on two different targets, so each needs its own Kill before a
    // new animation starts.
    engine::Tweens::Kill(transform);
    if (engine::RectTransform* rect = RectTransform()) {
        engine::Tweens::Kill(*rect);
        engine::UITweens::AnchorPosY(*rect, show ? ShownY : HiddenY, 0.3f)
            .SetEase(show ? engine::Ease::OutBack : engine::Ease::InBack);
    }
    engine::Tweens::Scale(transform, show ? 1.0f : 0.0f, 0.1f).SetEase(show ? engine::Ease::OutExpo : engine::Ease::InExpo);
}

bool MergeButton::CanMerge() const { return engine::Random::Range(0, 2) == 1; }

} // namespace game
