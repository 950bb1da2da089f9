#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/SequenceHandle.h"
#include "game/core/Enums.h"
#include "game/save/IdleIncrementalData.h"
#include "game/ui/CustomButton.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class UIText;
} // namespace engine

namespace game {

// One idle upgrade on the idle upgrade panel: caption, price, "LEVEL 4", the income it
// buys ("Income: $1.2 --> $1.4", the next value in green), the stars earned so far, the
// number of the next star, and a bar filling towards the next star with a marker where
// the next purchase will bring it. Pressable exactly while the balance covers the price
// and the upgrade is below its last level; at the last level price and income read
// "MAX" and the bar is hidden. An unaffordable price shows in red.
//
// The button keeps a copy of the record it was refreshed with last. The marker's anchor
// is the bar's left edge, so its anchored x is a distance along the bar.
class IdleIncrementalButton : public CustomButton {
public:
    IdleIncrementalTypes Type = IdleIncrementalTypes::Xray; // which upgrade it buys
    engine::Ref<engine::UIText> NameText;
    engine::Ref<engine::UIText> CostText;
    engine::Ref<engine::UIText> LevelText;                  // "LEVEL 4"
    engine::Ref<engine::UIText> NextStarLevelText;          // the number on the next star
    engine::Ref<engine::UIText> UpgradeEffectText;          // income now and after the purchase
    std::vector<engine::Ref<engine::Image>> StarList;       // the star icons, in order
    engine::Ref<engine::Image> LevelProgressBar;            // filled image
    engine::Ref<engine::RectTransform> NextUpgradePoint;    // the marker on the bar
    engine::Ref<engine::GameObject> BarGroup;               // holds bar and marker

    // Shows `data`: caption, price, level, next star number, income, interaction, stars,
    // then starts the bar's animation.
    void UpdateLabels(const game::IdleIncrementalData& data);

    // The price of the next level by the upgrade manager's cost rule.
    int GetCurrentCost() const;
    bool IsMaxLevel() const;
    // The balance covers the price.
    bool CanPurchase() const;

    // "Income: $x --> <color=green>$y</color>" with x = 1 + 0.2 per level above the first
    // and y = x + 0.2; " --> MAX" instead when the next level is the last.
    void HandleUpgradeEffectText(const game::IdleIncrementalData& data);
    // Below the last level: pressable exactly when affordable (the colour block is left
    // alone) and the bar shown. At the last level: price and income "MAX", bar hidden,
    // never pressable.
    void UpdateInteraction();
    // Shows the first StarCount stars and hides the others.
    void UpdateStars();
    // Stops the running bar animation where it is and starts the one for the record:
    // with n purchases in the current star step and k made, the bar fills to k / n and
    // the marker slides to (k + 1) / n of the bar's width (0.2 s). A full bar with the
    // marker shrunk away at the last level, and once every star is earned.
    void UpdateLevelProgressBar();

    // Stars shown now, and whether that is all of them. Nothing in the game asks these.
    int GetUnlockedStarCount() const;
    bool IsAllStarsUnlocked() const;

    // The record shown last, and the bar's running animation.
    const game::IdleIncrementalData& Data() const { return mData; }
    const engine::SequenceHandle& ProgressBarSequence() const { return mProgressBarSequence; }

private:
    game::IdleIncrementalData mData;
    engine::SequenceHandle mProgressBarSequence;
    std::string mEffectText; // built here on every coin change, kept between them
};

} // namespace game
