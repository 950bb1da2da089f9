#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Sprite.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Image;
class UIText;
} // namespace engine

namespace game {

class CustomButton;

// A ready-made screen presenting an unlocked item: a header, the item's picture, two
// texts and a claim button that closes the screen. Whoever opens it supplies the texts
// and the picture; no flow of the game opens it.
class NewItemPanel : public UIPanel {
public:
    static constexpr float ClaimPulseScale = 1.2f;
    static constexpr float ClaimPulseDuration = 0.25f;

    engine::Ref<engine::UIText> HeaderText;
    engine::Ref<engine::UIText> LeftText;
    engine::Ref<engine::UIText> RightText;
    engine::Ref<game::CustomButton> Claim;
    engine::Ref<engine::Image> Icon;

    using UIPanel::Initialize;
    // Base initialisation; the claim button (shown, its click closes the screen); follows
    // the life-cycle events without reacting to them.
    void Initialize(game::UIManager& uiManager) override;
    void InitializeCustomOptions() {}
    void ShowPanel() override;
    // The claim button shown or hidden, then the base show.
    void ShowPanel(bool claimActive);
    // Base hide; a running claim pulse stops and the button is back at scale 1.
    void HidePanel() override;

    // Shows the claim button; with animation it pulses to 1.2 endlessly.
    void ShowClaim(bool withAnimation);
    void OnButtonClickedClaim();
    void UpdateLabels(const std::string& headerText, const engine::Sprite& icon, const std::string& leftText,
        const std::string& rightText);

    const engine::TweenHandle& ClaimTween() const { return mClaimTween; }

private:
    engine::TweenHandle mClaimTween;
    bool mClaimPulsing = false; // a pulse was started and not yet undone by a hide
    engine::Subscriptions mSubscriptions;
};

} // namespace game
