#pragma once
#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"

namespace engine {
class Image;
class RectTransform;
} // namespace engine

namespace game {

// The HUD's level progress bar: a filled image and a marker travelling along it. The
// fill keeps a margin of `min` at both ends (progress 0 shows 0.145, progress 1 shows
// 0.855 with the default), and the marker moves from -mHandleZeroPosX to
// +mHandleZeroPosX (reference pixels, its anchored x).
class LevelProgressionBar : public CustomBehaviour {
public:
    engine::Ref<engine::Image> BarImage;      // filled image
    engine::Ref<engine::RectTransform> Handle;
    float mHandleZeroPosX = 140.0f;           // half the marker's travel (scene value)
    float min = 0.145f;                       // fill shown at progress 0 (scene value)
    float test = 0.0f;                        // unused

    // Base initialisation, progress 0, and the bar's object shown.
    void Initialize(game::GameManager& gameManager) override;
    // Shows progress `value` (0..1).
    void FillAmount(float value);
};

} // namespace game
