/*
 * Moves a position along a CatmullRomPath. Startup reads the current position and builds the curve
 * from it, and Render maps loop time through the ease to a fraction of the curve's length and
 * passes the point to the setter. Startup has to come first, because an empty path evaluates to
 * the origin.
 */
#include "engine/tween/PathTween.h"

namespace engine {

PathTween::PathTween(Getter getter, Setter setter, std::span<const glm::vec3> waypoints, float duration)
    : mGetter(std::move(getter)), mSetter(std::move(setter)), mWaypoints(waypoints.begin(), waypoints.end()) {
    Duration = duration;
}

void PathTween::Startup() {
    const glm::vec3 start = mGetter ? mGetter() : glm::vec3(0.0f);
    RecycledVector<glm::vec3> points;
    points.reserve(mWaypoints.size() + 1);
    points.push_back(start);
    for (const glm::vec3& w : mWaypoints) {
        const glm::vec3 p = Relative ? start + w : w;
        if (p != points.back()) points.push_back(p); // a waypoint on the start adds nothing
    }
    mPath.Assign(points);
}

void PathTween::Render(double local, int loop, bool atEnd, bool /*forward*/, bool /*withCallbacks*/) {
    if (!mSetter) return;
    const float t = Duration > 0.0 ? static_cast<float>(local / Duration) : (atEnd ? 1.0f : 0.0f);
    // The path clamps its fraction, so a Back ease waits at an end of the curve instead of
    // overshooting it.
    glm::vec3 p = mPath.Evaluate(Evaluate(EaseType, t));
    // A curve from x = 0 to x = 5 is shifted by 10 in loop 2.
    if (Loop == LoopType::Incremental && loop > 0 && !mPath.Points().empty())
        p += (mPath.Points().back() - mPath.Points().front()) * static_cast<float>(loop);
    mSetter(p);
}

} // namespace engine
