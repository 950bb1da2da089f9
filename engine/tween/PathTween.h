#pragma once
#include <span>

#include <glm/glm.hpp>

#include "engine/tween/CatmullRomPath.h"
#include "engine/core/InlineFunction.h"
#include "engine/tween/Tween.h"

namespace engine {

// Moves a position along a Catmull-Rom curve at constant speed: from where it stands
// when the tween starts, through every waypoint in order, ending exactly on the last.
// With Relative the waypoints are offsets from the start position. Incremental loops
// shift the whole curve by (last − start) per completed loop.
class PathTween final : public Tween {
public:
    // Held in the tween itself (a Ref and a few values fit): no heap for a tween of a transform.
    using Getter = InlineFunction<glm::vec3()>;
    using Setter = InlineFunction<void(const glm::vec3&)>;

    PathTween(Getter getter, Setter setter, std::span<const glm::vec3> waypoints, float duration);

    // The curve walked (empty until the tween starts).
    const CatmullRomPath& Path() const { return mPath; }

protected:
    void Startup() override;
    void Render(double local, int loop, bool atEnd, bool forward, bool withCallbacks) override;

private:
    Getter mGetter;
    Setter mSetter;
    RecycledVector<glm::vec3> mWaypoints;
    CatmullRomPath mPath;
};

} // namespace engine
