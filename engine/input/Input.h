#pragma once
#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace engine {

struct InputEvent;

// What a finger (or another pointer source) did, as fed to Input.
enum class TouchAction { Down, Move, Up, Cancel };

// The pointer: one model for mouse and touch, read by game code, fed by the platform.
//
// Reading. Touches are listed in the order they touched down; the first one is the
// one the game follows. The left mouse button acts as a touch too, so game code
// written for fingers works with a mouse: while it is held, a touch follows the
// mouse (Began on press, Moved / Stationary while held, Ended on release).
// Positions are pixels with the origin at the bottom-left of the screen (Screen).
// Mouse buttons: 0 left, 1 right, 2 middle.
//
// Feeding. The platform window (or a test, or a scenario driving simulated fingers)
// reports what happened with the Feed operations, then calls BeginFrame once before
// the frame runs. Fed events wait in a queue; BeginFrame moves every touch on one
// frame (Began -> Stationary, Ended touches go away) and then applies the queue in
// order. A touch that starts and ends within one frame is listed as Began in that
// frame and Ended in the next, so no tap is lost.
//
//     engine::Input::FeedMouseButton(0, true, {270, 480});
//     engine::Input::BeginFrame();
//     scene.RunFrame();          // game code sees touch 0 Began at (270, 480)
class Input {
public:
    static constexpr int MouseButtonCount = 3;
    static constexpr int MaxTouches = 10;

    // --- reading (game code)
    static int TouchCount();
    // Touch `index` in [0, TouchCount()); an index outside logs an error and gives a default touch.
    static Touch GetTouch(int index);
    static glm::vec2 MousePosition();
    // Held down this frame.
    static bool GetMouseButton(int button);
    // Pressed during the events applied by the last BeginFrame.
    static bool GetMouseButtonDown(int button);
    // Released during the events applied by the last BeginFrame.
    static bool GetMouseButtonUp(int button);
    // A mouse drives the game (a desktop, or a test that feeds mouse events).
    static bool MousePresent();
    // Pixels to viewport space: (0, 0) bottom-left, (1, 1) top-right of the screen.
    static glm::vec2 ScreenToViewport(const glm::vec2& screenPixels);
    // The key is held down this frame.
    static bool GetKey(Key key);
    // The key went down during the events applied by the last BeginFrame (auto-repeat
    // of a held key does not count).
    static bool GetKeyDown(Key key);

    // --- feeding (platform, tests, scenarios); positions in bottom-left pixels
    static void FeedMouseMotion(const glm::vec2& position);
    static void FeedMouseButton(int button, bool pressed, const glm::vec2& position);
    // `sourceId` names the finger for the source (any number, e.g. the OS finger id);
    // it is mapped to a small FingerId while the finger is down.
    static void FeedTouch(std::int64_t sourceId, TouchAction action, const glm::vec2& position);
    // A key went down or up.
    static void FeedKey(Key key, bool pressed);
    // Every touch is cancelled and every mouse button and key let go (the window lost the pointer).
    static void FeedCancelAll();
    static void SetMousePresent(bool present);
    // Feeds a recorded event again, as the Feed operation of its kind does.
    static void Feed(const InputEvent& event);
    // `listener` sees every fed event, in order, as BeginFrame applies it (before the
    // frame's scene runs): the events of a run, for a recording. One listener; an empty
    // function removes it. Reset leaves it.
    static void SetEventListener(std::function<void(const InputEvent&)> listener);
    // Advances one frame and applies the fed events. Once per frame, before the scene runs.
    static void BeginFrame();

    // Forgets every touch, button and queued event (a new test or a new scene).
    static void Reset();
};

} // namespace engine
