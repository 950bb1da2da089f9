#pragma once
#include <string>

#include "game/core/Enums.h"

namespace engine {
class Scene;
class Transform;
} // namespace engine

namespace game {
class Confetti;
} // namespace game

// The completion confetti: bright paper rectangles and long streamers that tumble and
// fall, in three families (a narrow upward shot, an all-round burst, a spraying
// fountain) of six colour sets each.
namespace content {

// The scene template name of one family and colour, "Confetti.Fountain.Purple".
std::string ConfettiTemplateName(game::ConfettiTypes type, game::ConfettiColors color);

// Registers the eighteen templates in the scene (once; a second call leaves them) and
// gives `confetti` its three lists in ConfettiColors order.
void RegisterConfettiTemplates(engine::Scene& scene, game::Confetti& confetti);

// Places the three spawn points of the celebration under `anchor` (the main camera:
// the copies burst in front of whatever the camera shows when the level is completed)
// and lists them on `confetti`.
void PlaceConfettiSpawnPoints(game::Confetti& confetti, engine::Transform& anchor);

} // namespace content
