#pragma once
#include "content/LevelData.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
} // namespace engine

namespace content {

// The floor of a level from z = 0 to the track's length: the light floor, two lane
// stripes and the raised edges.
engine::GameObject& BuildTrack(engine::Scene& scene, const LevelTrackData& track, engine::Transform* parent);

// The finish line across the track at `line.Z`: a trigger wall the runner runs into, a
// chequered strip on the floor and a banner on two posts.
engine::GameObject& BuildFinishLine(engine::Scene& scene, const LevelFinishLineData& line, const LevelTrackData& track,
    engine::Transform* parent);

} // namespace content
