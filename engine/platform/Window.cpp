/*
 * Keeps the game's one SDL window and its OpenGL ES context, and turns SDL events into engine
 * input, picture size and pause state. Open builds up in stages inside a Native that the new
 * Window already owns, so an early return at any stage releases just what exists by then. From
 * there PollEvents drives everything: size events go through UpdateSize, which refreshes the
 * Screen viewport, and pointer events are mapped through that same viewport before they reach
 * Input. The current window and the graphics generation are plain globals with no locking.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/input/Screen.h"
#include "engine/platform/AppSettings.h"

namespace engine {

namespace {
// Not an owner: set near the end of a successful Open and cleared by the destructor. While it is
// set, another Open is refused.
Window* gCurrent = nullptr;
// Goes up once when a context is made and once when it is destroyed: the first window runs under
// 2, closing it gives 3, and the next window runs under 4.
std::uint64_t gGraphicsGeneration = 1;

// The keys the engine reports; -1 for the others. A phone's back key is Escape.
constexpr int ToEngineKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return static_cast<int>(Key::Escape);
    case SDLK_F11: return static_cast<int>(Key::F11);
    default: return -1;
    }
}

// The drivers that show nothing: used only when SDL_VIDEODRIVER names them.
bool IsDisplaylessDriver(const char* driver) {
    // A null driver name (no video system running) becomes an empty string, since std::string must
    // not be built from null, and so counts as not displayless.
    const std::string name = driver ? driver : "";
    return name == "offscreen" || name == "dummy";
}

constexpr const char* NoDisplayMessage =
    "no display to open a window on; run with --headless, or with SDL_VIDEODRIVER=offscreen for a window nobody sees";

// SDL numbers the buttons left 1, middle 2, right 3, while the engine puts right before middle, so
// subtracting one would swap the last two. Other buttons give -1, which the caller drops.
constexpr int ToEngineButton(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}
} // namespace

// Owns the SDL objects. As a member of Window it is destroyed after the body of ~Window, so
// Current() is already null when the context goes.
struct Window::Native {
    SDL_Window* Handle = nullptr;
    SDL_GLContext Context = nullptr;
    bool VideoStarted = false;
    // A driver that shows nothing (offscreen) does not wait for a frame to be drawn, as a
    // display does when it takes the picture: glFinish, to wait at each swap instead.
    void (*FinishFrame)() = nullptr;

    // Tears down in reverse order of creation: the context needs its window, and the window needs
    // the video system. Each step is tested because Open may have stopped halfway.
    ~Native() {
        if (Context) {
            SDL_GL_DeleteContext(Context);
            ++gGraphicsGeneration;
        }
        if (Handle) SDL_DestroyWindow(Handle);
        if (VideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // SDL window coordinates (top-left origin, window points) to bottom-left drawable pixels.
    glm::vec2 ToPixels(float x, float y) const {
        // On a high-density display the two sizes differ. For a 540x960 window with a 1080x1920
        // drawable both scales are 2, so point (10, 0) becomes pixel (20, 1919): the extra minus
        // one makes the top row the last row, not one past it.
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(Handle, &ww, &wh);
        SDL_GL_GetDrawableSize(Handle, &dw, &dh);
        const float sx = static_cast<float>(dw) / static_cast<float>(ww > 0 ? ww : 1);
        const float sy = static_cast<float>(dh) / static_cast<float>(wh > 0 ? wh : 1);
        return {x * sx, static_cast<float>(dh) - 1.0f - y * sy};
    }
};

Window::Window() : mNative(std::make_unique<Native>()) {}

Window::~Window() {
    if (gCurrent == this) gCurrent = nullptr;
}

Window* Window::Current() { return gCurrent; }
std::uint64_t Window::GraphicsGeneration() { return gGraphicsGeneration; }

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    std::string error;
    std::unique_ptr<Window> window = Open(options, error);
    if (!window) Log::Error("Window: " + error);
    return window;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (gCurrent) {
        error = "a window is already open";
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<Window> window(new Window());
    Native& n = *window->mNative;

    // Touches come as touches and mouse as mouse: no synthetic events either way.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Asks SDL for a real OpenGL ES library where it could also take an ES profile from the
    // desktop driver. Like the other hints, it is set before the video system starts.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    const char* askedDriver = SDL_GetHint(SDL_HINT_VIDEODRIVER); // SDL_VIDEODRIVER, as the hint reads it
    // A variable that is set but empty counts as not asked.
    const bool driverAsked = askedDriver && *askedDriver;
#if defined(__linux__) && !defined(__ANDROID__)
    // A desktop session names its display; without one, SDL would only try its way through
    // every driver (and the Wayland library would print its own complaint) to none.
    const auto named = [](const char* variable) {
        const char* value = SDL_getenv(variable);
        return value && *value;
    };
    if (!driverAsked && !named("DISPLAY") && !named("WAYLAND_DISPLAY")) {
        error = NoDisplayMessage;
        return nullptr;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // SDL's own reason helps only someone who named a driver; otherwise the likely cause is a
        // missing display, and the message says what to do about it.
        error = driverAsked ? std::string("cannot start the video system: ") + SDL_GetError() : NoDisplayMessage;
        return nullptr;
    }
    // Set only after a successful start, so that the destructor's quit matches exactly one init.
    n.VideoStarted = true;
    // With no display SDL falls back to a driver that shows nothing: a game nobody can see
    // or close, unless that is what was asked for.
    if (!driverAsked && IsDisplaylessDriver(SDL_GetCurrentVideoDriver())) {
        error = NoDisplayMessage;
        return nullptr;
    }

    // These attributes must be set before the window is created, because its pixel format is
    // chosen then. The reset keeps a second attempt from inheriting anything from the first.
    auto requestContext = [](int samples) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
    };
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int width = options.Width > 0 ? options.Width : 1;
    int height = options.Height > 0 ? options.Height : 1;
    // The smaller ratio is applied to both sides to keep the shape. For 540x960 on a usable area
    // of 1920x900 the ratios are about 3.56 and 0.9375, so the window becomes 506x900.
    if (SDL_Rect usable{}; options.FitDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 &&
                           usable.h > 0 && (width > usable.w || height > usable.h)) {
        const float shrink = std::min(static_cast<float>(usable.w) / static_cast<float>(width),
            static_cast<float>(usable.h) / static_cast<float>(height));
        width = std::max(1, static_cast<int>(static_cast<float>(width) * shrink));
        height = std::max(1, static_cast<int>(static_cast<float>(height) * shrink));
    }
    // Stored before UpdateSize runs: a window opened fullscreen skips the measurement there and
    // would otherwise have no windowed size to report. The aspect limits are needed by that same
    // call.
    window->mWindowedWidth = width;
    window->mWindowedHeight = height;
    window->mNarrowestAspect = options.NarrowestAspect;
    window->mWidestAspect = options.WidestAspect;

    // With a count of 4 this tries 4 samples, then none. With 0 the first round already ends the
    // loop. The window is destroyed between rounds because its pixel format cannot be changed
    // afterwards.
    for (int samples : {options.MultisampleCount, 0}) {
        requestContext(samples);
        n.Handle = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
            width, height, flags);
        if (n.Handle) n.Context = SDL_GL_CreateContext(n.Handle);
        // After the last attempt a window without a context is kept, which lets the checks below
        // tell the two failures apart; Native then destroys it.
        if (n.Context || samples == 0) break;
        if (n.Handle) SDL_DestroyWindow(n.Handle);
        n.Handle = nullptr;
    }
    if (!n.Handle) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    if (!n.Context) {
        error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    ++gGraphicsGeneration;
    // The function lookup and the swap interval below work on the current context, so this comes
    // first.
    SDL_GL_MakeCurrent(n.Handle, n.Context);
    if (IsDisplaylessDriver(SDL_GetCurrentVideoDriver()))
        n.FinishFrame = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    // VSyncEnabled reports what the platform accepted, not what was asked: a refused interval
    // leaves it false.
    window->mVSync = options.VSync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.VSync) SDL_GL_SetSwapInterval(0);

    // The caller cannot have subscribed to OnResize yet when UpdateSize raises it here, so the
    // first size is read from Width and Height.
    gCurrent = window.get();
    window->UpdateSize();
#if !defined(__ANDROID__) && !defined(__IPHONEOS__)
    Input::SetMousePresent(true); // a desktop: the mouse stands in for the finger
#endif
    return window;
}

void Window::UpdateSize() {
    // Fullscreen, maximised and minimised sizes are left out, so the windowed size stays the one
    // to return to.
    if ((SDL_GetWindowFlags(mNative->Handle) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) == 0)
        SDL_GetWindowSize(mNative->Handle, &mWindowedWidth, &mWindowedHeight);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(mNative->Handle, &w, &h);
    // One resize can bring both a SIZE_CHANGED and a RESIZED event; the second finds the same size
    // and stops here, so OnResize is raised once.
    if (w <= 0 || h <= 0 || (w == mWidth && h == mHeight)) return; // minimised, or no change
    mWidth = w;
    mHeight = h;
    // The viewport is replaced before the event is raised, so handlers already see the new picture
    // area.
    Screen::SetViewport(Letterbox::Fit({w, h}, mNarrowestAspect, mWidestAspect));
    OnResize.Raise(w, h);
}

void Window::SetPaused(bool paused) {
    // Several events can report the same change, such as minimising and going to the background.
    // Only a real change passes, which keeps OnPause and OnResume strictly alternating.
    if (paused == mPaused) return;
    mPaused = paused;
    if (paused)
        OnPause.Raise();
    else
        OnResume.Raise();
}

bool Window::PollEvents() {
    if (AppSettings::ScreenNeverSleeps != mScreenSaverDisabled) {
        mScreenSaverDisabled = AppSettings::ScreenNeverSleeps;
        if (mScreenSaverDisabled)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (RawEventHook && RawEventHook(&e) && e.type != SDL_QUIT && e.type != SDL_WINDOWEVENT) continue;
        switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            // Nothing in the class clears this again. The remaining events are still handled, and
            // every later PollEvents returns false too.
            mQuitRequested = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                UpdateSize();
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                SetPaused(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            // A minimised window can come back directly as maximised, so this resumes as well;
            // when not paused it does nothing.
            case SDL_WINDOWEVENT_MAXIMIZED:
                SetPaused(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                OnFocusChanged.Raise(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                Input::FeedCancelAll(); // a button let go outside the window never reports back
                OnFocusChanged.Raise(false);
                break;
            default:
                break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats sent while a key is held are dropped, so Input gets one press and one
            // release.
            if (const int key = ToEngineKey(e.key.keysym.sym); key >= 0 && e.key.repeat == 0)
                Input::FeedKey(static_cast<Key>(key), e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            // Mouse events that SDL makes out of touches are skipped, since the finger events
            // below already carry them.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Input::FeedMouseMotion(Screen::Viewport().ToPicture(
                    mNative->ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID) {
                const int button = ToEngineButton(e.button.button);
                if (button >= 0)
                    Input::FeedMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN,
                        Screen::Viewport().ToPicture(
                            mNative->ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y))));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        // Being normalised, these need only the drawable size, not the point-to-pixel scale of
        // ToPixels. In a 1080x1920 drawable, (0.5, 0.25) becomes (540, 1440) after the vertical
        // flip.
        case SDL_FINGERUP: {
            // Finger positions come normalised over the window, from the top-left corner.
            const glm::vec2 p = Screen::Viewport().ToPicture(
                {e.tfinger.x * static_cast<float>(mWidth), (1.0f - e.tfinger.y) * static_cast<float>(mHeight)});
            const TouchAction action = e.type == SDL_FINGERDOWN ? TouchAction::Down
                                       : e.type == SDL_FINGERUP ? TouchAction::Up
                                                                : TouchAction::Move;
            Input::FeedTouch(static_cast<std::int64_t>(e.tfinger.fingerId), action, p);
            break;
        }
        default:
            break;
        }
    }
    // Comes after the queue is empty, so everything fed above is in place when Input starts the
    // frame.
    Input::BeginFrame();
    return !mQuitRequested;
}

void* Window::NativeWindow() const { return mNative->Handle; }
void* Window::NativeContext() const { return mNative->Context; }

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(mNative->Handle);
    // Else a software rasteriser's frames pile up behind the game, and the first wait for
    // one of them (a copy, a read) takes all of them at once.
    if (mNative->FinishFrame) mNative->FinishFrame();
}

void Window::Resize(int width, int height) {
    // Sizes of zero or less become 1. If the system applies the new size later, the call below
    // finds no change and the size event picks it up.
    SDL_SetWindowSize(mNative->Handle, width > 0 ? width : 1, height > 0 ? height : 1);
    UpdateSize();
}

void Window::SetFullscreen(bool fullscreen) {
    // Compares with the window's actual state rather than a remembered one, so a switch that
    // failed earlier can be tried again.
    if (fullscreen == IsFullscreen()) return;
    if (SDL_SetWindowFullscreen(mNative->Handle, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("Window: cannot switch fullscreen: ") + SDL_GetError());
    UpdateSize();
}

// SDL's desktop fullscreen flag contains this bit, so the test covers both kinds of fullscreen.
bool Window::IsFullscreen() const { return (SDL_GetWindowFlags(mNative->Handle) & SDL_WINDOW_FULLSCREEN) != 0; }

} // namespace engine
