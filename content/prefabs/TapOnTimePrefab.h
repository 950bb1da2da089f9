#pragma once

namespace engine {
class Scene;
} // namespace engine
namespace game {
class GameOptions;
} // namespace game

namespace content {

// Template names of the tap-on-time pieces.
inline constexpr const char* TapOnTimeVerticalTemplate = "TapOnTimeVertical";
inline constexpr const char* TapOnTimeHorizontalTemplate = "TapOnTimeHorizontal";
inline constexpr const char* TapOnTimeTargetTemplate = "TapOnTimeTarget";

// Registers the HUD gauge in both alignments (a scale of nine score bands, 0 at the ends
// to 4 at the centre, with a pointer and its labels) and the 3D target, and points the
// options' tap-on-time mechanic at them: the horizontal gauge by default, the target in
// front of the runner's track start.
void RegisterTapOnTimeTemplates(engine::Scene& scene, game::GameOptions& options);

} // namespace content
