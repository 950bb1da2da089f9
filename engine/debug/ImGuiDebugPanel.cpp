/*
 * Shows the debug options as a Dear ImGui window and shares the window's input between it and the
 * game. Events arrive first through the raw event hook, which records pointer state and decides
 * who gets each one. The overlay callback then sets ImGui up on first need, hands it that state,
 * builds the window from the panel's entries and turns the resulting triangles into screen quads.
 * Input between two frames is judged by the rectangle and the capture flags the last draw left
 * behind. Widgets post their changes instead of applying them while drawing.
 */
#include "engine/debug/ImGuiDebugPanel.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/debug/DebugPanelStage.h"
#include "engine/input/Screen.h"
#include "engine/platform/DebugPanel.h"
#include "engine/platform/Window.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// One bit per SDL button in mHeldButtons: the left button is 1 and gives the value 2. The mask
// keeps the shift within 32 bits.
constexpr std::uint32_t ButtonBit(int sdlButton) { return 1u << static_cast<unsigned>(sdlButton & 31); }

// SDL counts left, middle, right from 1, ImGui left, right, middle from 0, so the numbers cannot
// be passed straight through. Other buttons give -1.
int ImGuiButton(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// Letters tall enough to read and tap on a phone: about a fortieth of the picture's
// height, never below 14 pixels.
float FontPixels() { return std::clamp(std::round(static_cast<float>(Screen::Height()) / 40.0f), 14.0f, 48.0f); }

// One ImGui vertex as a corner of the overlay, in the picture's bottom-left pixels.
ScreenVertex ToScreen(const ImDrawVert& v) {
    // ImGui measures y downwards and the overlay upwards: in a picture 720 high, y 20 becomes 700.
    ScreenVertex s;
    s.Position = {v.pos.x, static_cast<float>(Screen::Height()) - v.pos.y};
    s.Uv = {v.uv.x, 1.0f - v.uv.y}; // the texture's rows run from the bottom
    const ImVec4 c = ImGui::ColorConvertU32ToFloat4(v.col);
    s.Color = {c.x, c.y, c.z, c.w};
    return s;
}

// A corner cut where an edge crosses a clip line: position, uv and colour in between.
ImDrawVert Between(const ImDrawVert& a, const ImDrawVert& b, float t) {
    // With t at 0 the result is a, at 1 it is b.
    ImDrawVert v;
    v.pos = {a.pos.x + (b.pos.x - a.pos.x) * t, a.pos.y + (b.pos.y - a.pos.y) * t};
    v.uv = {a.uv.x + (b.uv.x - a.uv.x) * t, a.uv.y + (b.uv.y - a.uv.y) * t};
    // The packed colour is opened into four floats first, because blending the 32-bit number as a
    // whole would carry one channel into the next.
    const ImVec4 ca = ImGui::ColorConvertU32ToFloat4(a.col), cb = ImGui::ColorConvertU32ToFloat4(b.col);
    v.col = ImGui::ColorConvertFloat4ToU32(
        {ca.x + (cb.x - ca.x) * t, ca.y + (cb.y - ca.y) * t, ca.z + (cb.z - ca.z) * t, ca.w + (cb.w - ca.w) * t});
    return v;
}

// The part of a polygon on the inner side of one clip line (Sutherland-Hodgman).
template <class Inside, class Cross>
void ClipEdge(std::vector<ImDrawVert>& poly, std::vector<ImDrawVert>& scratch, Inside inside, Cross cross) {
    // Walks the edges in order, the last one closing back to the first corner. An inner corner is
    // kept and each crossing adds one, so a triangle with a single corner outside comes out with
    // four corners. An empty polygon skips the loop, and with it the division by its size.
    scratch.clear();
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const ImDrawVert& a = poly[i];
        const ImDrawVert& b = poly[(i + 1) % poly.size()];
        const bool ia = inside(a), ib = inside(b);
        if (ia) scratch.push_back(a);
        // Called just for edges whose ends lie on different sides, so the divisor in the cross
        // functions is not zero.
        if (ia != ib) scratch.push_back(Between(a, b, cross(a, b)));
    }
    // The result ends up in poly, ready for the next clip line, and both vectors keep their
    // storage for reuse.
    poly.swap(scratch);
}
} // namespace

// What drawing needs from frame to frame. The vectors are cleared and refilled rather than
// rebuilt, and the shared pointer keeps the atlas alive while ImGui holds its raw address as a
// texture id.
struct ImGuiDebugPanel::Gpu {
    std::shared_ptr<Texture> FontAtlas;
    std::vector<ScreenVertex> Corners; // four a quad; a triangle repeats its last corner
    std::vector<ImDrawVert> Polygon;
    std::vector<ImDrawVert> Scratch;
};

ImGuiDebugPanel::ImGuiDebugPanel(Window& window) : ImGuiDebugPanel(window, DebugPanel::Get()) {}

// The hook is set before ImGui exists, so HandleEvent must not call into ImGui until mInitialised
// is true. It captures this, which is why the destructor takes it away.
ImGuiDebugPanel::ImGuiDebugPanel(Window& window, DebugPanel& panel) : mWindow(window), mPanel(panel) {
    mWindow.RawEventHook = [this](const void* e) { return HandleEvent(e); };
}

// The hook and the overlay subscription go first, so neither an event nor a draw can come in while
// ImGui is taken down. The SDL backend is shut down before the context because it needs that
// context. The window is still used here and must outlive this object.
ImGuiDebugPanel::~ImGuiDebugPanel() {
    mWindow.RawEventHook = nullptr;
    mOverlay.Reset();
    if (mInitialised) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
}

// The system returned for the stage is not needed here; asking for it ties the stage to this
// scene, so that posted changes are run.
void ImGuiDebugPanel::Attach(Scene& scene) {
    scene.GetSystem<DebugPanelStage>();
    mOverlay = scene.GetSystem<Renderer>().OnDrawOverlay.Subscribe([this](Renderer& r) { Draw(r); });
}

// Draw calls this each frame the panel is available; after the first success it returns at once.
// The order inside matters: context, backend, fonts, atlas texture, then style.
bool ImGuiDebugPanel::EnsureInitialised() {
    if (mInitialised) return true;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // no imgui.ini beside the game
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange; // the game's cursor stays the game's
    // This backend covers the window and input side. No ImGui renderer backend is set up, since
    // Emit does the drawing.
    if (!ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(mWindow.NativeWindow()), mWindow.NativeContext())) {
        Log::Error("Debug panel: cannot attach Dear ImGui to the window");
        // The flag stays false on failure, so the destructor does not shut down a backend that
        // never started.
        ImGui::DestroyContext();
        mPanel.Stop();
        return false;
    }
    mInitialised = true;

    // Taken from the picture's height once, at setup; a later resize does not rebuild the font. A
    // height of 1080 gives 27 pixels, 2160 would give 54 and is held at 48.
    const float pixels = FontPixels();
    ImFontConfig config;
    config.SizePixels = pixels;
    ImFont* font = nullptr;
    // The game's own text font when it could be read, else ImGui's built-in one.
    const std::string fontFile = Font::Default().Path();
    // Opened once as a trial, because ImGui treats a missing font file as a programming error and
    // may assert.
    if (SDL_RWops* file = fontFile.empty() ? nullptr : SDL_RWFromFile(fontFile.c_str(), "rb")) {
        SDL_RWclose(file);
        font = io.Fonts->AddFontFromFileTTF(fontFile.c_str(), pixels, &config);
    }
    if (!font) io.Fonts->AddFontDefault(&config);

    unsigned char* atlas = nullptr;
    int width = 0, height = 0;
    // Builds the atlas from the fonts added so far, so they must be in place before this call.
    io.Fonts->GetTexDataAsRGBA32(&atlas, &width, &height);
    // ImGui's rows run from the top, the engine's textures' from the bottom.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // With a height of 64, row 0 is copied to row 63 and row 63 to row 0. ToScreen flips v to
    // match.
    for (int y = 0; y < height; ++y)
        std::copy_n(atlas + static_cast<std::size_t>(y) * rowBytes, rowBytes,
            rows.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes);
    mGpu = std::make_unique<Gpu>();
    mGpu->FontAtlas = Texture::FromPixels(width, height, std::move(rows));
    if (mGpu->FontAtlas) {
        mGpu->FontAtlas->Filter = TextureFilter::Bilinear;
        mGpu->FontAtlas->Wrap = TextureWrap::Clamp;
    }
    io.Fonts->SetTexID(static_cast<ImTextureID>(mGpu->FontAtlas.get()));
    // The pixels were copied into rows above, so ImGui's own copy can be freed.
    io.Fonts->ClearTexData();

    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    // Spacing grows with the letters: 26-pixel letters double the sizes. This call scales the
    // roundings too, so the values set below must come after it.
    style.ScaleAllSizes(pixels / 13.0f);
    style.WindowRounding = pixels * 0.4f;
    style.FrameRounding = pixels * 0.25f;
    style.WindowBorderSize = 0.0f;
    style.Colors[ImGuiCol_WindowBg].w = 0.88f;
    return true;
}

// Goes from window units to drawable pixels, which differ on high-density screens, then through
// the viewport to the picture, and flips y on the way in and out. In an 800x600 window with a
// 1600x1200 drawable, (100, 50) becomes surface point (200, 1100) before the viewport is applied.
glm::vec2 ImGuiDebugPanel::ToPanel(float windowX, float windowY) const {
    auto* window = static_cast<SDL_Window*>(mWindow.NativeWindow());
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    const float sx = static_cast<float>(dw) / static_cast<float>(std::max(ww, 1));
    const float sy = static_cast<float>(dh) / static_cast<float>(std::max(wh, 1));
    const glm::vec2 surface{windowX * sx, static_cast<float>(dh) - windowY * sy};
    const glm::vec2 picture = Screen::Viewport().ToPicture(surface);
    return {picture.x, static_cast<float>(Screen::Height()) - picture.y};
}

// SDL gives finger positions as fractions of the window: x 0.5 in a window 800 wide is 400.
glm::vec2 ImGuiDebugPanel::FingerToPanel(float x, float y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(static_cast<SDL_Window*>(mWindow.NativeWindow()), &ww, &wh);
    return ToPanel(x * static_cast<float>(ww), y * static_cast<float>(wh));
}

// The right and bottom edges are outside. While closed, both corners are zero, so no point is
// inside.
bool ImGuiDebugPanel::OverPanel(const glm::vec2& point) const {
    return point.x >= mPanelMin.x && point.y >= mPanelMin.y && point.x < mPanelMax.x && point.y < mPanelMax.y;
}

bool ImGuiDebugPanel::HandleEvent(const void* sdlEvent) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    if (!mPanel.IsAvailable()) return false; // never available: every event is the game's

    // Opening and closing: F1, or a third finger on the screen.
    if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && e.key.keysym.sym == SDLK_F1) {
        // Key repeats are swallowed without toggling, or holding F1 would flick the panel open and
        // shut.
        if (e.type == SDL_KEYDOWN && !e.key.repeat) mPanel.Toggle();
        return true;
    }
    if (e.type == SDL_FINGERDOWN) {
        mFingersDown.insert(static_cast<std::int64_t>(e.tfinger.fingerId));
        // Equality, not "at least": a fourth finger does not toggle again. The first two fingers
        // were already dealt with as ordinary touches, so the third alone is claimed here.
        if (mFingersDown.size() == 3) {
            mPanel.Toggle();
            mHeldFingers.insert(static_cast<std::int64_t>(e.tfinger.fingerId)); // its lift is ours too
            return true;
        }
    } else if (e.type == SDL_FINGERUP) {
        mFingersDown.erase(static_cast<std::int64_t>(e.tfinger.fingerId));
    }

    // Also covers the time before the first draw has set ImGui up, when there is no context to
    // pass events to.
    if (!mInitialised || !mPanel.IsOpen()) {
        // What the panel held when it closed goes on to its end without the game.
        if (e.type == SDL_FINGERUP || e.type == SDL_FINGERMOTION)
            if (mHeldFingers.count(static_cast<std::int64_t>(e.tfinger.fingerId))) {
                if (e.type == SDL_FINGERUP) mHeldFingers.erase(static_cast<std::int64_t>(e.tfinger.fingerId));
                return true;
            }
        if (e.type == SDL_MOUSEBUTTONUP && (mHeldButtons & ButtonBit(e.button.button))) {
            mHeldButtons &= ~ButtonBit(e.button.button);
            return true;
        }
        return false;
    }

    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const int key = static_cast<int>(e.key.keysym.scancode);
        const bool held = mHeldKeys.count(key) > 0;
        // A press is taken if ImGui wanted the keyboard at the last draw, a release if its press
        // was taken. A key held down in the game before a field got the focus is therefore still
        // released in the game.
        const bool take = e.type == SDL_KEYDOWN ? mWantKeyboard : held;
        if (!take) return false;
        ImGui_ImplSDL2_ProcessEvent(&e);
        if (e.type == SDL_KEYDOWN)
            mHeldKeys.insert(key);
        else
            mHeldKeys.erase(key);
        return true;
    }
    case SDL_TEXTINPUT:
        if (!mWantKeyboard) return false;
        ImGui_ImplSDL2_ProcessEvent(&e);
        return true;
    case SDL_MOUSEWHEEL:
        // The wheel goes by ImGui's wish from the last draw, not by the panel's rectangle.
        if (!mWantMouse) return false;
        ImGui_ImplSDL2_ProcessEvent(&e);
        return true;
    default:
        return HandlePointer(sdlEvent);
    }
}

// Presses and moves are not forwarded to the ImGui backend. They are stored in picture
// coordinates, and Draw writes them into ImGui's input before each frame.
bool ImGuiDebugPanel::HandlePointer(const void* sdlEvent) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
    case SDL_MOUSEMOTION:
        // SDL can also report touches as mouse events; the finger cases handle those, and taking
        // both would count a touch twice.
        if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
        mPointer = ToPanel(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        mPointerKnown = true;
        return mHeldButtons != 0; // a drag begun on the panel stays the panel's
    case SDL_MOUSEBUTTONDOWN: {
        // The left button alone works the panel; other buttons go to the game even over it.
        if (e.button.which == SDL_TOUCH_MOUSEID || ImGuiButton(e.button.button) != 0) return false;
        mPointer = ToPanel(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        mPointerKnown = true;
        if (!OverPanel(mPointer)) return false; // the panel has no pop-ups: beside it is the game's
        mPointerDown = true;
        // Remembers the press until the next draw. A tap that goes down and up between two frames
        // would otherwise never be seen by ImGui.
        mPressLatched = true;
        mHeldButtons |= ButtonBit(e.button.button);
        return true;
    }
    case SDL_MOUSEBUTTONUP:
        // A release belongs to whoever got the press, wherever the pointer is by now.
        if (!(mHeldButtons & ButtonBit(e.button.button))) return false;
        mHeldButtons &= ~ButtonBit(e.button.button);
        mPointer = ToPanel(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        mPointerDown = false;
        return true;
    case SDL_FINGERDOWN: {
        const glm::vec2 at = FingerToPanel(e.tfinger.x, e.tfinger.y);
        if (!OverPanel(at)) return false;
        mPointer = at;
        mPointerKnown = true;
        mPointerDown = true;
        mPressLatched = true;
        mHeldFingers.insert(static_cast<std::int64_t>(e.tfinger.fingerId));
        return true;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
        // Fingers that landed beside the panel stay the game's, even when they slide over it.
        if (!mHeldFingers.count(id)) return false;
        mPointer = FingerToPanel(e.tfinger.x, e.tfinger.y);
        if (e.type == SDL_FINGERUP) {
            mHeldFingers.erase(id);
            mPointerDown = false;
        }
        return true;
    }
    default:
        return false;
    }
}

void ImGuiDebugPanel::Draw(Renderer& renderer) {
    const bool available = mPanel.IsAvailable();
    // True on the first draw after the panel turns available, so OpenWhenAvailable opens it once
    // and does not undo a later close.
    const bool becameAvailable = available && !mWasAvailable;
    mWasAvailable = available;
    if (!available) return;
    if (!EnsureInitialised()) return;
    if (becameAvailable && OpenWhenAvailable) mPanel.SetOpen(true);
    if (!mPanel.IsOpen()) {
        // Clears what the last open frame left, so that no event is judged by a panel that is no
        // longer shown.
        mWantMouse = mWantKeyboard = false;
        mPanelMin = mPanelMax = glm::vec2(0.0f);
        return;
    }

    // The backend fills in the time step and the window's size. It must run before the lines
    // below, which replace the size with the picture's, and before ImGui::NewFrame.
    ImGui_ImplSDL2_NewFrame();
    // ImGui measures in the game's picture, whatever the window around it.
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    io.DisplayFramebufferScale = {1.0f, 1.0f};
    // ImGui reads -FLT_MAX as no pointer at all, so nothing is hovered before the first event.
    io.MousePos = mPointerKnown ? ImVec2(mPointer.x, mPointer.y) : ImVec2(-FLT_MAX, -FLT_MAX);
    // For a quick tap the latch shows one frame with the button down, and the next frame shows it
    // up, which ImGui takes as a click.
    io.MouseDown[0] = mPointerDown || mPressLatched;
    io.MouseDown[1] = io.MouseDown[2] = false;
    mPressLatched = false;

    ImGui::NewFrame();
    BuildPanel();
    ImGui::Render();
    mWantMouse = io.WantCaptureMouse;
    mWantKeyboard = io.WantCaptureKeyboard;
    Emit(renderer);
}

void ImGuiDebugPanel::BuildPanel() {
    const ImGuiIO& io = ImGui::GetIO();
    // A 1280x720 picture gives a margin of 14 and a width of 432, set by the height. At 720x1280
    // they are 26 and 668, set by the picture's width.
    const float margin = std::round(io.DisplaySize.y * 0.02f);
    const float width = std::round(std::min(io.DisplaySize.x - 2.0f * margin, io.DisplaySize.y * 0.6f));
    ImGui::SetNextWindowPos({margin, margin * 3.0f}, ImGuiCond_Always);
    // A height of 0 lets ImGui fit the window to its contents.
    ImGui::SetNextWindowSize({width, 0.0f}, ImGuiCond_Always);
    bool open = true;
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoResize;
    if (ImGui::Begin("Debug options", &open, flags)) {
        const float labelWidth = ImGui::CalcTextSize("PlayerSpeed").x + ImGui::GetStyle().ItemInnerSpacing.x * 2.0f;
        // ImGui puts the label to the right of its field, so room is left for one about as long as
        // the sample text. The field keeps at least 40% of the window's width.
        const float fieldWidth = std::max(ImGui::GetContentRegionAvail().x - labelWidth, width * 0.4f);
        for (const std::string& group : mPanel.Groups()) {
            if (!ImGui::CollapsingHeader(group.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
            for (const DebugPanelEntry& entry : mPanel.Entries()) {
                if (entry.Group != group) continue;
                ImGui::PushID(entry.Name.c_str());
                // The posted functions run later, outside this loop, so they carry their own copy
                // of the name.
                const std::string name = entry.Name;
                switch (entry.Type) {
                case DebugPanelEntry::Kind::Action:
                    if (ImGui::Button(entry.Name.c_str(), {ImGui::GetContentRegionAvail().x, 0.0f}))
                        mPanel.Post([this, name] { mPanel.Press(name); });
                    break;
                case DebugPanelEntry::Kind::Number: {
                    float value = entry.GetNumber ? entry.GetNumber() : 0.0f;
                    // Written as a negation so that a NaN reading also lands here. The break
                    // leaves just the switch, so PopID still runs.
                    if (!(value >= entry.Min)) { // nothing to read it from now (below its range)
                        ImGui::TextDisabled("%s: not available now", entry.Name.c_str());
                        break;
                    }
                    ImGui::SetNextItemWidth(fieldWidth);
                    // Returns true on Enter or a step button, so half-typed numbers are not
                    // posted. With Ctrl held a button moves four steps: a step of 0.5 becomes 2.
                    if (ImGui::InputFloat(entry.Name.c_str(), &value, entry.Step, entry.Step * 4.0f, "%.1f",
                            ImGuiInputTextFlags_EnterReturnsTrue))
                        mPanel.Post([this, name, value] { mPanel.SetNumber(name, value); });
                    break;
                }
                case DebugPanelEntry::Kind::WholeNumber: {
                    const float read = entry.GetNumber ? entry.GetNumber() : 0.0f;
                    if (!(read >= entry.Min)) {
                        ImGui::TextDisabled("%s: not available now", entry.Name.c_str());
                        break;
                    }
                    // Rounded rather than cut, so a reading of 2.9999 shows as 3.
                    int value = static_cast<int>(std::lround(read));
                    ImGui::SetNextItemWidth(fieldWidth);
                    if (ImGui::InputInt(entry.Name.c_str(), &value, static_cast<int>(entry.Step), 10,
                            ImGuiInputTextFlags_EnterReturnsTrue))
                        mPanel.Post([this, name, value] { mPanel.SetNumber(name, static_cast<float>(value)); });
                    break;
                }
                }
                ImGui::PopID();
            }
        }
        ImGui::TextDisabled("F1 or three fingers: close");
        // Kept for OverPanel, which tests the presses that arrive before the next draw. The height
        // follows the contents, so it is read again each frame.
        const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
        mPanelMin = {pos.x, pos.y};
        mPanelMax = {pos.x + size.x, pos.y + size.y};
    }
    // ImGui needs End after each Begin, even one that returned false.
    ImGui::End();
    if (!open) mPanel.SetOpen(false); // the window's close button
}

// All triangles go out in one call that takes no clip rectangles, so the clipping is done here on
// the corners. The order of ImGui's lists is kept, which puts later pieces over earlier ones.
void ImGuiDebugPanel::Emit(Renderer& renderer) {
    const ImDrawData* data = ImGui::GetDrawData();
    if (!data || !mGpu || !mGpu->FontAtlas) return;
    std::vector<ScreenVertex>& corners = mGpu->Corners;
    corners.clear();
    std::vector<ImDrawVert>& poly = mGpu->Polygon;
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList* list = data->CmdLists[l];
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) continue; // the panel draws no custom pieces
            const ImVec4 clip = cmd.ClipRect;
            // An empty clip rectangle shows nothing.
            if (clip.z <= clip.x || clip.w <= clip.y) continue;
            for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
                const ImDrawIdx* idx = list->IdxBuffer.Data + cmd.IdxOffset + i;
                // Indices count from the command's own vertex offset, not from the start of the
                // list's buffer.
                const ImDrawVert& a = list->VtxBuffer[static_cast<int>(cmd.VtxOffset + idx[0])];
                const ImDrawVert& b = list->VtxBuffer[static_cast<int>(cmd.VtxOffset + idx[1])];
                const ImDrawVert& c = list->VtxBuffer[static_cast<int>(cmd.VtxOffset + idx[2])];
                const float minX = std::min({a.pos.x, b.pos.x, c.pos.x}), maxX = std::max({a.pos.x, b.pos.x, c.pos.x});
                const float minY = std::min({a.pos.y, b.pos.y, c.pos.y}), maxY = std::max({a.pos.y, b.pos.y, c.pos.y});
                // Touching the clip line from outside counts as outside, as no area would be left.
                if (maxX <= clip.x || minX >= clip.z || maxY <= clip.y || minY >= clip.w) continue; // clipped away
                // Wholly inside: sent on uncut, the last corner twice to make a quad of it.
                if (minX >= clip.x && maxX <= clip.z && minY >= clip.y && maxY <= clip.w) {
                    corners.insert(corners.end(), {ToScreen(a), ToScreen(b), ToScreen(c), ToScreen(c)});
                    continue;
                }
                // Partly outside its clip rectangle: cut to it, then drawn as a fan.
                poly.assign({a, b, c});
                // Left, right, top, then bottom, each cutting what the one before left. For a clip
                // line at x 10 and an edge from 4 to 16, the crossing is at (10 - 4) / (16 - 4) =
                // 0.5.
                ClipEdge(poly, mGpu->Scratch, [&](const ImDrawVert& v) { return v.pos.x >= clip.x; },
                    [&](const ImDrawVert& p, const ImDrawVert& q) { return (clip.x - p.pos.x) / (q.pos.x - p.pos.x); });
                ClipEdge(poly, mGpu->Scratch, [&](const ImDrawVert& v) { return v.pos.x <= clip.z; },
                    [&](const ImDrawVert& p, const ImDrawVert& q) { return (clip.z - p.pos.x) / (q.pos.x - p.pos.x); });
                ClipEdge(poly, mGpu->Scratch, [&](const ImDrawVert& v) { return v.pos.y >= clip.y; },
                    [&](const ImDrawVert& p, const ImDrawVert& q) { return (clip.y - p.pos.y) / (q.pos.y - p.pos.y); });
                ClipEdge(poly, mGpu->Scratch, [&](const ImDrawVert& v) { return v.pos.y <= clip.w; },
                    [&](const ImDrawVert& p, const ImDrawVert& q) { return (clip.w - p.pos.y) / (q.pos.y - p.pos.y); });
                // The cut shape is convex, so a fan from its first corner covers it: five corners
                // give three triangles. Fewer than three corners give none.
                for (std::size_t k = 1; k + 1 < poly.size(); ++k)
                    corners.insert(corners.end(), {ToScreen(poly[0]), ToScreen(poly[k]), ToScreen(poly[k + 1]), ToScreen(poly[k + 1])});
            }
        }
    }
    // Four corners make one quad, hence the division.
    if (!corners.empty()) renderer.DrawScreenQuads(*mGpu->FontAtlas, ScreenDrawMode::Picture, corners.data(), corners.size() / 4);
}

} // namespace engine
