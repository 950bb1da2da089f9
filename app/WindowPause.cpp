/*
 * Folds two window signals, focus and background, into one paused state. Each report sets its own
 * flag and then runs Apply, which touches game time, audio and the callback only when the combined
 * state changes.
 */
#include "app/WindowPause.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioServices.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"

namespace app {

WindowPause::WindowPause(std::function<void()> onPause) : mOnPause(std::move(onPause)) {}

WindowPause::~WindowPause() {
    // Dropped first, so that no window event calls back into this object while it undoes the
    // pause.
    mSubscriptions.Clear();
    if (!mPaused) return;
    engine::Time::SetPaused(false);
    engine::AudioServices::GetAudio().SetPaused(false);
}

void WindowPause::Follow(engine::Window& window) {
    mSubscriptions += window.OnFocusChanged.Subscribe([this](bool focused) { SetFocused(focused); });
    mSubscriptions += window.OnPause.Subscribe([this] { SetInBackground(true); });
    mSubscriptions += window.OnResume.Subscribe([this] { SetInBackground(false); });
}

void WindowPause::SetFocused(bool focused) {
    mFocused = focused;
    Apply();
}

void WindowPause::SetInBackground(bool inBackground) {
    mInBackground = inBackground;
    Apply();
}

void WindowPause::Apply() {
    const bool paused = !mFocused || mInBackground;
    // Focus lost and then minimised pauses once; focus regained while still in the background
    // leaves the pause on.
    if (paused == mPaused) return;
    mPaused = paused;
    engine::Time::SetPaused(paused);
    engine::AudioServices::GetAudio().SetPaused(paused);
    engine::Log::Debug(paused ? "Window: paused (out of focus or minimised)" : "Window: resumed");
    if (paused && mOnPause) mOnPause();
}

} // namespace app
