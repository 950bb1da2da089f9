#pragma once
#include <functional>

#include "engine/core/Event.h"

namespace engine {
class Window;
}

namespace app {

// Pauses the game while its window is out of the player's hands: it lost the focus, was
// minimised or went to the background. Paused, scaled time stands still (engine::Time's
// pause, which leaves the game's own time scale as the game set it, slow motion and all)
// and every sound holds; the game is saved (`onPause`). Back in focus and on screen, time
// goes on at the game's time scale and the sounds go on.
//
// Only windowed runs in real time pause: headless and fixed-step runs (screenshots,
// tests) have no window to lose and must stay repeatable, so they make none.
class WindowPause {
public:
    explicit WindowPause(std::function<void()> onPause = {});
    // A run that ends paused leaves the clocks and the sound unpaused.
    ~WindowPause();
    WindowPause(const WindowPause&) = delete;
    WindowPause& operator=(const WindowPause&) = delete;

    // Follows the window's focus and its minimise / background events.
    void Follow(engine::Window& window);

    // What the window reports. A window starts focused and on screen.
    void SetFocused(bool focused);
    void SetInBackground(bool inBackground);

    bool Paused() const { return mPaused; }

private:
    void Apply();

    std::function<void()> mOnPause;
    bool mFocused = true;
    bool mInBackground = false;
    bool mPaused = false;
    engine::Subscriptions mSubscriptions;
};

} // namespace app
