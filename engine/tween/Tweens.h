#pragma once
#include <functional>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class Object;
class Scene;
class Transform;

// The everyday way to make tweens. Durations and delays are in seconds, positions in
// world units, angles in degrees. Every tween starts at once (see TweenManager for the
// frame it first moves in), eases OutQuad unless told otherwise, plays once and is
// killed when it finishes; chain settings onto the handle:
//
//   Tweens::Scale(t, 1.2f, 0.15f).SetEase(Ease::InOutCubic).SetLoops(2, LoopType::Yoyo);
//   Tweens::MoveY(t, 5.0f, 0.5f).SetEase(Ease::Linear).OnComplete([this] { Land(); });
//
// Tweens of a transform have it as their target: Kill(transform) stops them, and they die
// with it. They run in the transform's scene. The generic ones run in the active scene
// (Scene::Active()), or in the scene of the target they are given.
namespace Tweens {

// --- where tweens run
// The scene of a component or game object; the active scene for anything else.
Scene* SceneOf(const Object& object);
// The tween manager of the active scene (null, with an error line, when there is none).
TweenManager* ActiveManager();
// The tween manager of the object's scene.
TweenManager* ManagerOf(const Object& object);

// --- transforms: whole vectors and single axes (the other axes are left alone)
TweenHandle Move(Transform& t, const glm::vec3& to, float duration);
TweenHandle MoveX(Transform& t, float to, float duration);
TweenHandle MoveY(Transform& t, float to, float duration);
TweenHandle MoveZ(Transform& t, float to, float duration);
TweenHandle LocalMove(Transform& t, const glm::vec3& to, float duration);
TweenHandle LocalMoveX(Transform& t, float to, float duration);
TweenHandle LocalMoveY(Transform& t, float to, float duration);
TweenHandle LocalMoveZ(Transform& t, float to, float duration);
// Local scale, as a vector or the same on every axis.
TweenHandle Scale(Transform& t, const glm::vec3& to, float duration);
TweenHandle Scale(Transform& t, float to, float duration);
// World (Rotate) or local (LocalRotate) rotation to Euler angles in degrees. Shortest
// turns the short way; FullTurn blends the angles as numbers, so that (0, 720, 0) from
// (0, 0, 0) turns twice around; with SetRelative the angles are added to the current ones.
TweenHandle Rotate(Transform& t, const glm::vec3& eulerDegrees, float duration,
    RotateMode mode = RotateMode::Shortest);
TweenHandle LocalRotate(Transform& t, const glm::vec3& eulerDegrees, float duration,
    RotateMode mode = RotateMode::Shortest);
// World (Path) or local (LocalPath) position along a Catmull-Rom curve from where the
// transform stands through every waypoint, at constant speed, ending on the last.
TweenHandle Path(Transform& t, const std::vector<glm::vec3>& waypoints, float duration);
TweenHandle LocalPath(Transform& t, const std::vector<glm::vec3>& waypoints, float duration);

// --- any value: float, int, glm::vec2/vec3/vec4 or glm::quat, by getter and setter.
// Colours (vec4), alphas and fill amounts (float), anchored positions (vec2) are all
// tweened this way.
//   Tweens::To(group, [&] { return group.Alpha; }, [&](float a) { group.Alpha = a; }, 0.6f, 0.3f);
template <class Getter, class Setter, class T = std::decay_t<std::invoke_result_t<Getter&>>>
TweenHandle To(Getter getter, Setter setter, std::type_identity_t<T> end, float duration) {
    TweenManager* m = ActiveManager();
    if (!m) return {};
    return m->To(std::move(getter), std::move(setter), end, duration);
}
// The same, with `target` as the tween's target (and its scene as the tween's scene).
template <class Getter, class Setter, class T = std::decay_t<std::invoke_result_t<Getter&>>>
TweenHandle To(Object& target, Getter getter, Setter setter, std::type_identity_t<T> end, float duration) {
    TweenManager* m = ManagerOf(target);
    if (!m) return {};
    return m->To(std::move(getter), std::move(setter), end, duration).SetTarget(target);
}

// --- sequences and delayed calls, in the active scene
SequenceHandle Sequence();
// Calls `callback` once after `seconds` of scaled time (unscaled when asked).
TweenHandle DelayedCall(float seconds, TweenCallback callback, bool unscaled = false);

// --- stopping
// Kills every tween whose target is `target` (completing them first when asked), in
// the target's scene. Returns how many were killed.
int Kill(const Object& target, bool complete = false);
// Some live tween has `target` as its target.
bool IsTweening(const Object& target);

} // namespace Tweens
} // namespace engine
