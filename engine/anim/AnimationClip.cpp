/*
 * Builds a clip in place: the position, rotation and scale helpers funnel into AddTrack, which
 * appends a track without keys for the caller to fill, while AddEvent keeps the event list sorted
 * by time.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

AnimationTrack& AnimationClip::AddTrack(std::string path, TrackProperty property, Interpolation interp) {
    AnimationTrack& t = Tracks.emplace_back();
    t.Path = std::move(path);
    t.Property = property;
    t.Interp = interp;
    return t;
}

AnimationTrack& AnimationClip::AddPositionTrack(std::string path, Interpolation interp) {
    return AddTrack(std::move(path), TrackProperty::LocalPosition, interp);
}

AnimationTrack& AnimationClip::AddRotationTrack(std::string path, Interpolation interp) {
    return AddTrack(std::move(path), TrackProperty::LocalRotation, interp);
}

AnimationTrack& AnimationClip::AddScaleTrack(std::string path, Interpolation interp) {
    return AddTrack(std::move(path), TrackProperty::LocalScale, interp);
}

AnimationClip& AnimationClip::AddEvent(float normalizedTime, std::string name) {
    AnimationEvent e{std::clamp(normalizedTime, 0.0f, 1.0f), std::move(name)};
    // An event goes after those already at the same time, so a second one at 0.5 is fired after
    // the first when the clip plays forward.
    auto at = std::upper_bound(Events.begin(), Events.end(), e.NormalizedTime,
        [](float t, const AnimationEvent& x) { return t < x.NormalizedTime; });
    Events.insert(at, std::move(e));
    return *this;
}

} // namespace engine
