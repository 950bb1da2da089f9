#pragma once
#include <glm/glm.hpp>

namespace engine {

// A change of one pointer (a finger, or the left mouse button), as the event system hands
// it to its subscribers (EventSystem::OnPointer): it went down, moved, was lifted, or the
// system took it away. Positions are screen pixels, origin bottom-left.
enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
    PointerPhase Phase = PointerPhase::Down;
    glm::vec2 Position{0.0f};
    int FingerId = 0; // the touch's FingerId: stable from down to up or cancel

    bool operator==(const PointerEvent&) const = default;
};

} // namespace engine
