/*
 * Presents an item with texts, a picture and a claim button that closes the screen. The caller
 * fills it through UpdateLabels and may start a pulse with ShowClaim; HidePanel ends that pulse,
 * so the next opening finds the button at normal size.
 */
#include "game/ui/NewItemPanel.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIText.h"
#include "game/core/GameManager.h"
#include "game/ui/CustomButton.h"

namespace game {

void NewItemPanel::Initialize(game::UIManager& uiManager) {
    UIPanel::Initialize(uiManager);
    if (Claim) Claim->Initialize(&uiManager, [this] { OnButtonClickedClaim(); }, true);
    mSubscriptions.Clear();
    SubscribeQuietlyToPlayEvents(mSubscriptions);
}

// Leaves the claim button as visible or hidden as it was, unlike the overload below.
void NewItemPanel::ShowPanel() { UIPanel::ShowPanel(); }

void NewItemPanel::ShowPanel(bool claimActive) {
    if (game::CustomButton* button = Claim.Get()) button->GetGameObject().SetActive(claimActive);
    UIPanel::ShowPanel();
}

void NewItemPanel::HidePanel() {
    UIPanel::HidePanel();
    // Without a pulse to undo, the button's scale is left alone.
    if (!mClaimPulsing) return;
    mClaimPulsing = false;
    mClaimTween.Kill();
    mClaimTween.Reset();
    if (game::CustomButton* button = Claim.Get()) button->GetTransform().SetLocalScale(glm::vec3(1.0f));
}

void NewItemPanel::ShowClaim(bool withAnimation) {
    game::CustomButton* button = Claim.Get();
    if (!button) return;
    if (withAnimation) {
        // The handle keeps one tween, so the earlier pulse must end before it is replaced. With
        // Restart loops the button grows for 0.25 s, then jumps back and grows again.
        mClaimTween.Kill();
        mClaimTween = engine::Tweens::Scale(button->GetTransform(), ClaimPulseScale, ClaimPulseDuration)
                          .SetLoops(-1, engine::LoopType::Restart);
        mClaimPulsing = true;
    }
    // Reached with or without animation, so the button becomes visible either way.
    button->GetGameObject().SetActive(true);
}

void NewItemPanel::OnButtonClickedClaim() { HidePanel(); }

void NewItemPanel::UpdateLabels(const std::string& headerText, const engine::Sprite& icon,
    const std::string& leftText, const std::string& rightText) {
    if (engine::UIText* label = HeaderText.Get()) label->Text = headerText;
    if (engine::Image* image = Icon.Get()) image->Sprite = icon;
    if (engine::UIText* label = LeftText.Get()) label->Text = leftText;
    if (engine::UIText* label = RightText.Get()) label->Text = rightText;
}

} // namespace game
