#pragma once
#include "engine/core/InlineFunction.h"

namespace engine {

// What a tween calls when something happens to it (OnComplete, a sequence's callback):
// a callable of up to 48 bytes (a lambda holding a Ref or two) is kept inside, without
// the heap.
using TweenCallback = InlineFunction<void()>;

// What a tween does when one loop ends and another begins.
enum class LoopType {
    Restart,     // jump back to the start value and play again
    Yoyo,        // play back towards the start value, then forward again, ...
    Incremental, // continue from the end value: loop k plays start + k × (end − start) onwards
};

// Which clock drives a tween, and at which point of the frame it runs.
enum class UpdateType {
    Normal,       // scaled time (Time::DeltaTime), after Update and the frame's routines
    Unscaled,     // unscaled time (ignores Time::TimeScale), same point of the frame
    Late,         // scaled time, after LateUpdate
    LateUnscaled, // unscaled time, after LateUpdate
};

// How a rotation tween travels.
enum class RotateMode {
    Shortest, // the shortest way between the two orientations (never more than 180 degrees)
    FullTurn, // Euler angles are blended as numbers, so (0, 360, 0) really turns once around
};

} // namespace engine
