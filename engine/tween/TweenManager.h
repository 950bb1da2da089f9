#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/SceneSystem.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/core/RecycledAllocator.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class Object;
class Scene;

// Runs the tweens of one scene. Get it with scene.GetSystem<TweenManager>(); the
// Tweens functions find it for you.
//
// Each frame: Normal and Unscaled tweens advance at FrameStage::Tweens (after Update
// and the frame's routines, before LateUpdate), Late and LateUnscaled ones at
// FrameStage::LateTweens (after LateUpdate), in the order they were created.
//
// When a new tween starts to run: at every run of its stage that begins after it was
// created, it advances by that frame's delta. So a tween made in Update (or before the
// frame) moves by the whole delta of that same frame: a 1 s tween made before 60 frames
// of 1/60 s stands at its end after them, and halfway after 30. A tween made while its
// stage runs (in another tween's callback) starts at the next frame.
//
// The manager owns every tween; it drops a tween once it is killed. Tweens and their
// callbacks live in blocks of the recycler of small blocks, reused from one tween to the next. A tween whose
// target has been destroyed is killed silently, before it would touch it. When the
// scene goes, every tween is killed silently.
class TweenManager : public SceneSystem {
public:
    explicit TweenManager(Scene& scene);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void RunStage(FrameStage stage) override;
    Scene& GetScene() const { return mScene; }

    // Tweens any value of float, int, glm::vec2/vec3/vec4 or glm::quat type, read with
    // `getter` and written with `setter`, to `end` in `duration` seconds. The value type
    // is the getter's result type.
    //   manager.To([&] { return group.Alpha; }, [&](float a) { group.Alpha = a; }, 0.0f, 0.3f);
    template <class Getter, class Setter, class T = std::decay_t<std::invoke_result_t<Getter&>>>
    TweenHandle To(Getter getter, Setter setter, std::type_identity_t<T> end, float duration) {
        static_assert(IsTweenValue<T>, "tweens blend float, int, vec2, vec3, vec4 or quat values");
        return Add(std::allocate_shared<ValueTween<T>>(RecycledAllocator<ValueTween<T>>{},
            typename ValueTween<T>::Getter(std::move(getter)), typename ValueTween<T>::Setter(std::move(setter)), end,
            CheckedDuration(duration)));
    }
    // Moves a position along a Catmull-Rom curve through `waypoints` (see PathTween).
    TweenHandle Path(PathTween::Getter getter, PathTween::Setter setter, std::span<const glm::vec3> waypoints,
        float duration);
    // An empty sequence to build (see SequenceHandle).
    SequenceHandle Sequence();
    // Calls `callback` once after `seconds` (scaled time, or unscaled when asked).
    // It has no target; kill it through its handle.
    TweenHandle DelayedCall(float seconds, TweenCallback callback, bool unscaled = false);
    // Takes over a tween made elsewhere (an engine module's own kind of tween).
    TweenHandle Add(std::shared_ptr<Tween> tween);

    // Kills every tween whose target is `target`, completing them first when asked
    // (OnKill fires). Tweens with that target inside a sequence are dropped from it
    // silently while the sequence goes on. Returns how many were killed.
    int Kill(const Object& target, bool complete = false);
    // Kills every tween of the scene.
    int KillAll(bool complete = false);
    // Some live tween (possibly inside a sequence) has `target` as its target.
    bool IsTweening(const Object& target) const;
    // Live top-level tweens and sequences (those inside sequences are not counted).
    int ActiveCount() const;

    // Durations that are negative or not numbers become 0.
    static float CheckedDuration(float seconds);

private:
    friend class Tween;
    friend class SequenceTween;
    void Run(bool late);
    void Compact();
    // A tween of the list was killed or moved into a sequence: compact at the next chance.
    void NoteLeaving() { mHasLeavers = true; }

    Scene& mScene;
    std::vector<std::shared_ptr<Tween>> mTweens; // in creation order
    int mRunning = 0;                            // depth of Run; no compaction inside
    bool mHasLeavers = false;
};

} // namespace engine
