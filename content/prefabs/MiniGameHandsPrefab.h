#pragma once

namespace engine {
class Scene;
class Transform;
} // namespace engine

namespace game {
class MiniGameHands;
}

namespace content {

// The mini-game hands under the character `player`: two open hands in front of the chest
// with their animators (triggers "Idle" and "Throw": a short push forward) and the spot
// the held stack sits on. Inactive until a milestone starts the mini game.
game::MiniGameHands& BuildMiniGameHands(engine::Scene& scene, engine::Transform& player);

} // namespace content
