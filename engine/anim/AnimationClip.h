#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationTrack.h"

namespace engine {

// A named point of a clip where the animator tells the game something happened
// ("SpawnTicket", "Fire"). `NormalizedTime` is 0 at the start of the clip and 1 at its end.
struct AnimationEvent {
    float NormalizedTime = 0.0f;
    std::string Name;
};

// Keyframed motion of an object and its descendants: plain data, built by content
// code and shared (as shared_ptr<const AnimationClip>) by every state that plays it.
// A looping clip starts over at its end; a clip that does not loop holds its last pose.
class AnimationClip {
public:
    std::string Name;
    float Length = 1.0f; // seconds
    bool Loop = true;
    std::vector<AnimationTrack> Tracks;
    std::vector<AnimationEvent> Events; // kept in time order

    AnimationClip() = default;
    AnimationClip(std::string name, float length, bool loop) : Name(std::move(name)), Length(length), Loop(loop) {}

    // The returned track is valid until the next track is added.
    AnimationTrack& AddPositionTrack(std::string path, Interpolation interp = Interpolation::Linear);
    AnimationTrack& AddRotationTrack(std::string path, Interpolation interp = Interpolation::Linear);
    AnimationTrack& AddScaleTrack(std::string path, Interpolation interp = Interpolation::Linear);
    AnimationTrack& AddTrack(std::string path, TrackProperty property, Interpolation interp = Interpolation::Linear);
    // `normalizedTime` is clamped to 0..1.
    AnimationClip& AddEvent(float normalizedTime, std::string name);
};

} // namespace engine
