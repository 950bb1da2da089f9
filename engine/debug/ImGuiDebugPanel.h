#pragma once
#include <cstdint>
#include <memory>
#include <set>

#include <glm/glm.hpp>

#include "engine/core/Event.h"

namespace engine {

class DebugPanel;
class Renderer;
class Scene;
class Window;

// The debug options panel on screen: a Dear ImGui window over the game's picture, drawn
// after the UI. F1 or a three-finger tap opens and closes it; while it is open, the
// presses, drags, wheel turns and keys it uses do not reach the game.
//
// Nothing of Dear ImGui is set up until the panel becomes available (DebugPanel::Start);
// a run whose panel never starts never initialises it, and the window's events pass
// untouched. ImGui draws into the renderer's screen overlay with the engine's own quads,
// so it works on any context the renderer works on (OpenGL ES 3.0 on SDL and EGL).
//
//     engine::ImGuiDebugPanel panelView(*window);
//     content::BuildGameScene(scene, ...);
//     panelView.Attach(scene);                // again for every scene that replaces it
class ImGuiDebugPanel {
public:
    explicit ImGuiDebugPanel(Window& window);
    ImGuiDebugPanel(Window& window, DebugPanel& panel);
    ~ImGuiDebugPanel();
    ImGuiDebugPanel(const ImGuiDebugPanel&) = delete;
    ImGuiDebugPanel& operator=(const ImGuiDebugPanel&) = delete;

    // Draws over `scene` from now on, after the UI it already has (and runs what the
    // tester asked for at the start of its frames). Replaces an earlier scene.
    void Attach(Scene& scene);

    // A developer's start (screenshots): the panel opens as soon as it becomes available.
    bool OpenWhenAvailable = false;

    // Dear ImGui has been set up (only ever once the panel became available).
    bool Initialised() const { return mInitialised; }

private:
    struct Gpu;
    // The window's raw event; true keeps it from the game.
    bool HandleEvent(const void* sdlEvent);
    bool HandlePointer(const void* sdlEvent);
    void Draw(Renderer& renderer);
    bool EnsureInitialised();
    void BuildPanel();
    void Emit(Renderer& renderer);
    // Window coordinates of an SDL event to the picture's pixels, top-left origin (ImGui's).
    glm::vec2 ToPanel(float windowX, float windowY) const;
    glm::vec2 FingerToPanel(float x, float y) const;
    bool OverPanel(const glm::vec2& point) const;

    Window& mWindow;
    DebugPanel& mPanel;
    Subscription mOverlay;
    bool mInitialised = false;
    bool mWasAvailable = false;
    std::unique_ptr<Gpu> mGpu;
    // What ImGui wanted as of the frame it last drew.
    bool mWantMouse = false;
    bool mWantKeyboard = false;
    glm::vec2 mPanelMin{0.0f};
    glm::vec2 mPanelMax{0.0f};
    // The pointer as ImGui sees it (mouse or one finger), in its coordinates.
    glm::vec2 mPointer{-1.0f};
    bool mPointerKnown = false;
    bool mPointerDown = false;
    bool mPressLatched = false; // a press that may already be over by the next frame
    // Presses and keys that went to the panel, so their releases and moves go there too.
    std::uint32_t mHeldButtons = 0;
    std::set<std::int64_t> mHeldFingers;
    std::set<int> mHeldKeys;
    std::set<std::int64_t> mFingersDown; // every finger on the screen, for the three-finger tap
};

} // namespace engine
