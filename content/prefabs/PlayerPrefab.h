#pragma once
#include <memory>

#include "content/LevelData.h"

namespace engine {
class AnimatorController;
class GameObject;
class Scene;
class Transform;
} // namespace engine

namespace content {

// The runner character, 1.8 tall, standing at `data.Position` under `parent`: tagged
// "Player", a trigger capsule for its contacts, its swipe controller, the body animator
// (Idle, Run, Die, Win, Fail) and the throwing right hand with its own animator, whose
// throwing loop calls SpawnTicket and then Fire once per cycle at the fire rate. The
// left hand holds a ticket model that shows the ticket level.
engine::GameObject& BuildPlayer(engine::Scene& scene, const LevelPlayerData& data, const TicketData& ticket,
    engine::Transform* parent);

// The animator data, shared by every character of a scene (kept by its engine::ResourceCache).
std::shared_ptr<const engine::AnimatorController> RunnerBodyController(engine::Scene& scene);
std::shared_ptr<const engine::AnimatorController> RunnerHandController(engine::Scene& scene);

} // namespace content
