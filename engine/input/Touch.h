#pragma once
#include <glm/glm.hpp>

namespace engine {

// Where a finger (or the pressed mouse) is in its life this frame.
//   Began:      it touched down this frame.
//   Moved:      it moved since the last frame.
//   Stationary: it is down and did not move since the last frame.
//   Ended:      it lifted this frame (the last frame it is listed).
//   Canceled:   the system took it away (the window lost it); last frame listed.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One pointer on the screen. Positions are in pixels with the origin at the
// bottom-left corner of the screen, x to the right and y up.
struct Touch {
    int FingerId = 0;               // small number, stable while the finger is down
    glm::vec2 Position{0.0f};       // pixels
    glm::vec2 DeltaPosition{0.0f};  // pixels moved since the last frame
    TouchPhase Phase = TouchPhase::Began;
};

} // namespace engine
