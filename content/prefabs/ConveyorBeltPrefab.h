#pragma once

namespace engine {
class GameObject;
class Scene;
class Transform;
} // namespace engine

namespace content {

// The layout's conveyor belt: a dark strip with a lighter stripe texture on each side of
// the track (x = +-4.2) from `fromZ` to `toZ`, sharing one belt material whose texture
// scrolls, with the belt component that carries the stands' luggage holders forward.
engine::GameObject& BuildConveyorBelt(engine::Scene& scene, float fromZ, float toZ, float beltSpeed,
    engine::Transform* parent);

} // namespace content
