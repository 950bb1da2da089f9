// skyport_icon: draws the game's desktop icon with the game's own renderer and UI toolkit
// and writes it as PNG files, one per size, for the desktop's icon theme:
//     skyport_icon OUTPUT_DIR SIZE...   ->  OUTPUT_DIR/hicolor/<S>x<S>/apps/skyport.png
// The emblem is a sky-blue tile with a white plane over an amber sun. The build runs it
// under SDL's offscreen driver (no display needed). The corners around the tile are
// transparent: the emblem is drawn once over black and once over white, and each
// pixel's coverage is read from the difference.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Window.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

constexpr float Layout = 1024.0f; // the emblem is laid out on a 1024 x 1024 canvas

Image& AddImage(Scene& scene, GameObject& parent, const char* name, const glm::vec2& centre, const glm::vec2& size,
    const Sprite& sprite, const glm::vec4& color) {
    GameObject& go = scene.CreateGameObject(name, &parent.GetTransform());
    auto& rect = go.AddComponent<RectTransform>();
    rect.AnchoredPosition = centre;
    rect.SizeDelta = size;
    auto& image = go.AddComponent<Image>();
    image.Sprite = sprite;
    image.Color = color;
    return image;
}

// The emblem over a plain background of `background`, at the window's size.
Bitmap DrawEmblem(const glm::vec4& background) {
    Scene scene("Icon");
    GameObject& view = scene.CreateGameObject("Main Camera");
    view.Tag = Camera::MainCameraTag;
    auto& camera = view.AddComponent<Camera>();
    camera.ClearFlags = CameraClearFlags::SolidColor;
    camera.BackgroundColor = background;
    GameObject& canvasObject = scene.CreateGameObject("Canvas");
    canvasObject.AddComponent<Canvas>().ReferenceResolution = {Layout, Layout};

    // The tile: the sky's gradient, from its top colour down to the horizon's, in the
    // rounded square of the desktop's icons (a small margin all round).
    Sprite tile = Sprite::RoundedRect(190.0f);
    tile.Gradient = true;
    tile.GradientTop = Color::Hex("#3DA5FF");
    tile.GradientBottom = Color::Hex("#D6F1FF");
    tile.BorderWidth = 24.0f;
    tile.BorderColor = Color::Hex("#1D3557");
    AddImage(scene, canvasObject, "Tile", {0, 0}, {928, 928}, tile, glm::vec4(1.0f));

    // The sun behind the plane, in the primary button's amber.
    AddImage(scene, canvasObject, "Sun", {150, 150}, {400, 400}, Sprite::CircleShape(), Color::Hex("#FFB703"));

    // The runway: a dark strip with the taxiway's yellow line, low on the tile.
    Image& runway = AddImage(scene, canvasObject, "Runway", {0, -300}, {700, 120}, Sprite::PillShape(),
        Color::Hex("#1D3557"));
    for (float x : {-210.0f, 0.0f, 210.0f})
        AddImage(scene, runway.GetGameObject(), "Line", {x, 0}, {120, 24}, Sprite::PillShape(), Color::Hex("#FFD84D"));

    // The plane, climbing away from the runway, white with the UI text's dark outline.
    Sprite plane = Sprite::FromIcon(Icon::Plane);
    plane.BorderWidth = 14.0f;
    plane.BorderColor = Color::Hex("#1D3557");
    AddImage(scene, canvasObject, "Plane", {-20, 40}, {560, 560}, plane, glm::vec4(1.0f));

    scene.RunFrames(1);
    return scene.GetSystem<Renderer>().CaptureFrame();
}

// The picture with its coverage from two drawings, over black and over white: where the
// background shows through, the two differ by the background's share.
Bitmap WithCoverage(const Bitmap& overBlack, const Bitmap& overWhite) {
    Bitmap out = overBlack;
    for (std::size_t i = 0; i + 3 < out.Pixels.size(); i += 4) {
        int spread = 0;
        for (int c = 0; c < 3; ++c) spread += overWhite.Pixels[i + c] - overBlack.Pixels[i + c];
        const float alpha = std::clamp(1.0f - static_cast<float>(spread) / (3.0f * 255.0f), 0.0f, 1.0f);
        for (int c = 0; c < 3; ++c) {
            const float colour = alpha > 0.0f ? overBlack.Pixels[i + c] / alpha : 0.0f;
            out.Pixels[i + c] = static_cast<std::uint8_t>(std::clamp(colour + 0.5f, 0.0f, 255.0f));
        }
        out.Pixels[i + 3] = static_cast<std::uint8_t>(alpha * 255.0f + 0.5f);
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: skyport_icon OUTPUT_DIR SIZE...\n");
        return 2;
    }
    const std::filesystem::path outputDir = argv[1];
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "skyport_icon: a size is a whole number of pixels from 16 to 1024, not \"%s\"\n", argv[i]);
            return 2;
        }
        sizes.push_back(size);
    }
    if (!Font::Icons().Ok()) {
        std::fprintf(stderr, "skyport_icon: the icon font cannot be read (%s)\n", Font::IconFile().c_str());
        return 1;
    }

    // The offscreen surface does not grow: the window opens at the biggest size.
    WindowOptions options;
    options.Title = "Skyport icon";
    options.Width = options.Height = *std::max_element(sizes.begin(), sizes.end());
    options.VSync = false;
    std::unique_ptr<Window> window = Window::Open(options);
    if (!window) {
        std::fprintf(stderr, "skyport_icon: no OpenGL ES 3.0 context (run it with SDL_VIDEODRIVER=offscreen)\n");
        return 1;
    }
    Time::Reset();
    Time::SetFixedStep(true);
    for (int size : sizes) {
        window->Resize(size, size);
        const Bitmap icon = WithCoverage(DrawEmblem({0, 0, 0, 1}), DrawEmblem({1, 1, 1, 1}));
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path dir = outputDir / "hicolor" / dim / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (icon.Width != size || icon.Height != size || !icon.SavePng((dir / "skyport.png").string())) {
            std::fprintf(stderr, "skyport_icon: could not write the %s icon in %s\n", dim.c_str(), dir.c_str());
            return 1;
        }
    }
    return 0;
}
