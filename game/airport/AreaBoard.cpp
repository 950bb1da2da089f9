/*
 * Drives two displays from separate sources. The star text is written once in Initialize and again
 * after a star of any idle upgrade, while the button's scale is worked out afresh in each Update
 * from the camera's depth alone, so no scale is carried over between frames.
 */
#include "game/airport/AreaBoard.h"

#include <algorithm>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/TextLabel.h"
#include "game/core/GameManager.h"
#include "game/save/IncrementalManager.h"

namespace game {

namespace {
constexpr float SmallScale = 0.9f;
constexpr float LargeScale = 1.1f;

// Clamping t keeps the result between a and b however far the camera is from the stretch.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
} // namespace

void AreaBoard::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    // Stored before the first text update, which reads the star count through it.
    mIncrementalManager = gameManager.IncrementalManager;
    UpdateStarCountText();
    if (IncrementalManager* upgrades = gameManager.IncrementalManager.Get())
        mSubscriptions += upgrades->OnIdleIncrementalStarUnlocked.Subscribe(
            [this](IdleIncrementalTypes) { UpdateStarCountText(); });
}

void AreaBoard::UpdateStarCountText() {
    IncrementalManager* upgrades = mIncrementalManager.Get();
    const IdleIncrementalData* data = upgrades ? upgrades->GetIdleIncrementalData(IdleIncrementalType) : nullptr;
    const int stars = data ? data->StarCount : 0;
    if (engine::TextLabel* label = StarCountText.Get()) label->Text = std::to_string(stars + 1);
}

float AreaBoard::ButtonScaleAt(float z) const {
    // A zero-length stretch counts as already passed (no division by zero).
    if (z < Exit) {
        // With Entrance 0, Max 10 and Exit 20, a camera at 5 gives t = 0.5 and a scale of 1.0.
        const float span = Max - Entrance;
        return Lerp(SmallScale, LargeScale, span != 0.0f ? (z - Entrance) / span : 1.0f);
    }
    const float span = Exit - Max;
    return Lerp(LargeScale, SmallScale, span != 0.0f ? (z - Max) / span : 1.0f);
}

void AreaBoard::Update() {
    engine::Transform* button = RelatedIncrementalButton.Get();
    const engine::Transform* camera = IdleCamera.Get();
    if (!button || !camera) return;
    const float s = ButtonScaleAt(camera->Position().z);
    button->SetLocalScale(glm::vec3(s, s, 0.0f));
}

} // namespace game
