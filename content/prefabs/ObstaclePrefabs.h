#pragma once
#include "content/LevelData.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
} // namespace engine

namespace content {

// A tower on the track: a stacked block with its remaining value on the front and a
// coin on top (its money collectable).
engine::GameObject& BuildTower(engine::Scene& scene, const LevelTowerData& data, engine::Transform* parent);
// A saw standing across a lane: a post and a blade that spins once the game starts.
engine::GameObject& BuildSaw(engine::Scene& scene, const LevelSawData& data, engine::Transform* parent);
// A coin lying on the track.
engine::GameObject& BuildMoney(engine::Scene& scene, const LevelMoneyData& data, engine::Transform* parent);

} // namespace content
