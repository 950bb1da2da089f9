#pragma once
#include "content/LevelData.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
} // namespace engine

namespace content {

// A gate set across the track: a DoorGroup with one gate per entry. Each gate is a
// 1.9 x 2.6 frame (built at twice the size under the gate's 0.5 scale, which its pulses
// start from) with a tinted pane, four line pieces, its trigger, and a header board above
// it with the name, the "a / b" health, the fill bar and the big "+N".
engine::GameObject& BuildGateSet(engine::Scene& scene, const LevelGateSetData& data, engine::Transform* parent);

} // namespace content
