#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/input/Input.h"
#include "engine/input/Key.h"

namespace engine {

// One event as it was fed to Input (by the platform window, a bot or a test), in a form
// a recording can keep: Input::SetEventListener hands out every event as a frame applies
// it, and Input::Feed puts one back in the queue, so a recorded run's pointer can be
// played again event for event.
struct InputEvent {
    enum class Kind { MouseMotion, MouseButton, Touch, Key, CancelAll };

    Kind Type = Kind::MouseMotion;
    glm::vec2 Position{0.0f};               // pointer kinds: pixels from the bottom-left
    int Button = 0;                         // MouseButton: 0 left, 1 right, 2 middle
    bool Pressed = false;                   // MouseButton, Key: went down (true) or up
    std::int64_t Source = 0;                // Touch: the finger as its source named it
    TouchAction Action = TouchAction::Down; // Touch
    engine::Key PressedKey = engine::Key::Escape; // Key

    bool operator==(const InputEvent&) const = default;
};

} // namespace engine
