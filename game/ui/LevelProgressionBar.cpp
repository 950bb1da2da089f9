#include "game/ui/LevelProgressionBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void LevelProgressionBar::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    FillAmount(0.0f);
    GetGameObject().SetActive(true);
}

void LevelProgressionBar::FillAmount(float value) {
    if (engine::Image* bar = BarImage.Get()) bar->FillAmount = min + (1.0f - 2.0f * min) * value;
    // The UI places an element by its anchored position; the marker slides along x.
    if (engine::RectTransform* handle = Handle.Get())
        handle->AnchoredPosition = {mHandleZeroPosX * value * 2.0f - mHandleZeroPosX, 0.0f};
}

} // namespace game
