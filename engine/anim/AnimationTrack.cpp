/*
 * Stores sorted keyframes and turns a time into a value written to a transform. Adding a key
 * inserts it at its place by time, and evaluation relies on that order to find the two
 * neighbouring keys by binary search. Apply picks the key list by Property, evaluates it and
 * writes the result, blended with the target's present value when the weight is below one.
 */
#include "engine/anim/AnimationTrack.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Index of the first key after `time` (keys sorted by time).
template <class Key>
std::size_t UpperKey(const std::vector<Key>& keys, float time) {
    return static_cast<std::size_t>(
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.Time; }) -
        keys.begin());
}

template <class Key>
void InsertSorted(std::vector<Key>& keys, Key key) {
    // A key goes after those with the same time. Two keys at 1.0 therefore make a jump: just
    // before 1.0 the track nears the first, from 1.0 on it starts at the second.
    keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(UpperKey(keys, key.Time)), std::move(key));
}

// Blend factor between keys a and b at `time`, shaped by the interpolation.
float Factor(float aTime, float bTime, float time, Interpolation interp) {
    const float span = bTime - aTime;
    // A span of zero counts as finished, which avoids dividing by zero.
    float t = span > 0.0f ? std::clamp((time - aTime) / span, 0.0f, 1.0f) : 1.0f;
    // Smoothing turns 0.25 into 0.0625 * 2.5 = 0.156 and leaves 0, 0.5 and 1 as they are.
    if (interp == Interpolation::Smooth) t = t * t * (3.0f - 2.0f * t);
    return t;
}

} // namespace

AnimationTrack& AnimationTrack::AddKey(float time, const glm::vec3& value) {
    InsertSorted(VectorKeys, VectorKey{time, value});
    return *this;
}

AnimationTrack& AnimationTrack::AddKey(float time, const glm::quat& value) {
    // Slerp expects unit quaternions, so they are normalized once here and not at each evaluation.
    InsertSorted(RotationKeys, RotationKey{time, glm::normalize(value)});
    return *this;
}

AnimationTrack& AnimationTrack::AddEulerKey(float time, const glm::vec3& degrees) {
    return AddKey(time, QuatFromEuler(degrees));
}

bool AnimationTrack::Empty() const {
    return Property == TrackProperty::LocalRotation ? RotationKeys.empty() : VectorKeys.empty();
}

glm::vec3 AnimationTrack::EvaluateVector(float time) const {
    // These neutral values reach direct callers only, because Apply returns early on an empty
    // track and leaves the target alone.
    if (VectorKeys.empty()) return Property == TrackProperty::LocalScale ? glm::vec3(1.0f) : glm::vec3(0.0f);
    const std::size_t i = UpperKey(VectorKeys, time);
    if (i == 0) return VectorKeys.front().Value;
    if (i == VectorKeys.size()) return VectorKeys.back().Value;
    const VectorKey& a = VectorKeys[i - 1];
    const VectorKey& b = VectorKeys[i];
    return glm::mix(a.Value, b.Value, Factor(a.Time, b.Time, time, Interp));
}

glm::quat AnimationTrack::EvaluateRotation(float time) const {
    if (RotationKeys.empty()) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const std::size_t i = UpperKey(RotationKeys, time);
    if (i == 0) return RotationKeys.front().Value;
    if (i == RotationKeys.size()) return RotationKeys.back().Value;
    const RotationKey& a = RotationKeys[i - 1];
    const RotationKey& b = RotationKeys[i];
    // glm::slerp takes the shorter arc.
    return glm::slerp(a.Value, b.Value, Factor(a.Time, b.Time, time, Interp));
}

void AnimationTrack::Apply(Transform& target, float time, float weight) const {
    if (Empty()) return;
    const bool full = weight >= 1.0f;
    switch (Property) {
    case TrackProperty::LocalPosition: {
        const glm::vec3 v = EvaluateVector(time);
        // With weight 0.25, a held value of 0 and a track value of 4, the target gets 1.
        target.SetLocalPosition(full ? v : glm::mix(target.LocalPosition(), v, weight));
        break;
    }
    case TrackProperty::LocalScale: {
        const glm::vec3 v = EvaluateVector(time);
        target.SetLocalScale(full ? v : glm::mix(target.LocalScale(), v, weight));
        break;
    }
    case TrackProperty::LocalRotation: {
        const glm::quat q = EvaluateRotation(time);
        target.SetLocalRotation(full ? q : glm::slerp(target.LocalRotation(), q, weight));
        break;
    }
    }
}

} // namespace engine
