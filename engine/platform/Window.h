#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {

struct WindowOptions {
    std::string Title = "Skyport";
    int Width = 540;  // pixels; portrait by default
    int Height = 960;
    bool Resizable = true;
    bool VSync = true;      // swap in step with the display when the platform allows it
    int MultisampleCount = 0; // 0 = none; falls back to none when the display cannot
    bool Fullscreen = false;  // covers the display (desktop fullscreen, no mode change)
    bool FitDisplay = false;  // a size bigger than the display's usable area shrinks to it, keeping its shape
    // The shapes (width over height) the game's picture keeps within; 0 = no limit. Where
    // the window is wider or narrower, the picture is centred with bars (see Screen).
    float NarrowestAspect = 0.0f;
    float WidestAspect = 0.0f;
};

// The game's window on the platform layer (SDL2): a window with an OpenGL ES 3.0
// context, and the event pump that feeds the pointer and the keys (engine::Input) and
// the screen size (engine::Screen). One window at a time. It also runs without a display under
// SDL_VIDEODRIVER=offscreen (EGL), which tests and screenshots use.
//
// The main loop, each frame:
//     if (!window->PollEvents()) break;   // quit asked
//     scene.RunFrame(delta);               // the Renderer draws in the frame's last stage
//     window->SwapBuffers();
class Window {
public:
    // Opens the window and makes its context current. On failure writes one error line
    // to the log and returns nullptr.
    //
    // Without a display it fails: SDL's offscreen (or dummy) driver, which has no
    // display, is used only when SDL_VIDEODRIVER asks for it, never as a fallback.
    static std::unique_ptr<Window> Open(const WindowOptions& options = {});
    // The same, with the reason of a failure written to `error` (one line) instead of the log.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending event, then calls Input::BeginFrame. Follows resizes
    // (Screen and OnResize), raises OnPause / OnResume, applies
    // AppSettings::ScreenNeverSleeps. Returns false once quitting was asked.
    bool PollEvents();
    // Shows the frame drawn into the back buffer.
    void SwapBuffers();
    // Asks for a new window size in pixels; Screen and OnResize follow when it is applied.
    void Resize(int width, int height);
    // Covers the display (desktop fullscreen) or goes back to the window it was.
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;
    // The window's size (in window coordinates, as WindowOptions takes it) the last time
    // it was neither fullscreen nor maximised: what to open with next time.
    int WindowedWidth() const { return mWindowedWidth; }
    int WindowedHeight() const { return mWindowedHeight; }

    bool QuitRequested() const { return mQuitRequested; }
    void RequestQuit() { mQuitRequested = true; }
    // In the background or minimised (between OnPause and OnResume).
    bool IsPaused() const { return mPaused; }
    // Drawable size in pixels (the whole window; Screen has the game's picture in it).
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    bool VSyncEnabled() const { return mVSync; }

    // For platform-level tools such as the debug panel: every raw SDL_Event (passed as
    // `const SDL_Event*`) goes here first; returning true keeps it from the game (quit and
    // window events still reach the window).
    std::function<bool(const void* sdlEvent)> RawEventHook;
    // The SDL_Window* and SDL_GLContext, for the same tools.
    void* NativeWindow() const;
    void* NativeContext() const;

    Event<> OnPause;          // the game went to the background or was minimised
    Event<> OnResume;         // it came back
    Event<int, int> OnResize; // new drawable size in pixels
    Event<bool> OnFocusChanged;

    // The open window, or nullptr (headless runs).
    static Window* Current();
    // Changes whenever a graphics context is created or destroyed; GPU resources made
    // under another generation are gone and must be made again.
    static std::uint64_t GraphicsGeneration();

private:
    struct Native;
    Window();
    void SetPaused(bool paused);
    void UpdateSize();

    std::unique_ptr<Native> mNative;
    bool mQuitRequested = false;
    bool mPaused = false;
    bool mVSync = false;
    bool mScreenSaverDisabled = false;
    int mWidth = 0;
    int mHeight = 0;
    int mWindowedWidth = 0;
    int mWindowedHeight = 0;
    float mNarrowestAspect = 0.0f;
    float mWidestAspect = 0.0f;
};

} // namespace engine
