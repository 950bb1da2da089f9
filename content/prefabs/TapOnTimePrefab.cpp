/*
 * Builds the timing gauge and its 3D target in code and registers both as scene templates. Both
 * gauge alignments come from one builder, which lays the pieces out along local x on a root that
 * is turned for the upright version. The builders store pointers to the pieces they make in the
 * controller and target components, so those components can drive them directly. Registration also
 * writes the template names into the tap-on-time options, which tie to the builders by name alone.
 */
#include "content/prefabs/TapOnTimePrefab.h"

#include <array>
#include <cmath>
#include <string>

#include "content/prefabs/Shapes.h"
#include "engine/core/Scene.h"
#include "engine/render/ImageQuad.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/core/GameOptions.h"
#include "game/core/TapOnTime.h"
#include "game/levelend/TapOnTimeController.h"
#include "game/levelend/Target.h"

namespace content {

namespace {

constexpr float ScaleWidth = 900.0f; // reference pixels
constexpr float ScaleHeight = 96.0f;
// Must stay odd for a single centre band, and must agree with the top score of 4 and the five
// colours in BuildGauge: the score is also the colour index, and with 11 bands the first one would
// be 4 - 5 = -1, outside the array.
constexpr int Bands = 9;

glm::vec4 Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
        static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

engine::RectTransform& UiObject(engine::Scene& scene, const std::string& name, engine::Transform* parent,
    const glm::vec2& at, const glm::vec2& size) {
    auto& go = scene.CreateGameObject(name, parent);
    auto& rect = go.AddComponent<engine::RectTransform>();
    rect.AnchoredPosition = at;
    rect.SizeDelta = size;
    return rect;
}

engine::UIText& Label(engine::Scene& scene, const std::string& name, engine::Transform& parent, const glm::vec2& at,
    const std::string& text, float size, bool upright) {
    auto& rect = UiObject(scene, name, &parent, at, {220.0f, 90.0f});
    // On the turned gauge the labels turn back so they read upright.
    if (upright) rect.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
    auto& label = rect.GetGameObject().AddComponent<engine::UIText>();
    label.Text = text;
    label.FontSize = size;
    label.OutlineWidth = 3.0f;
    return label;
}

// The gauge: the white frame whose width is the scale, the score bands inside it, the
// pointer riding on it and the three labels. `vertical` turns it a quarter and stands it
// at the screen's right edge.
engine::GameObject& BuildGauge(engine::Scene& scene, bool vertical) {
    auto& root = UiObject(scene, vertical ? TapOnTimeVerticalTemplate : TapOnTimeHorizontalTemplate, nullptr,
        {0.0f, 0.0f}, {ScaleWidth, ScaleHeight});
    if (vertical) {
        // Equal anchors pin the root to one point, so SizeDelta is its actual size and
        // AnchoredPosition counts from that point: here 150 left of the right edge and 80 below
        // mid-height.
        root.AnchorMin = root.AnchorMax = {1.0f, 0.5f};
        root.AnchoredPosition = {-150.0f, -80.0f};
        root.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    } else {
        root.AnchorMin = root.AnchorMax = {0.5f, 0.0f};
        root.AnchoredPosition = {0.0f, 430.0f};
    }
    auto& controller = root.GetGameObject().AddComponent<game::TapOnTimeController>();
    controller.FireInterval = 1.0f;
    engine::Transform& t = root.GetTransform();

    auto& frame = UiObject(scene, "Scala", &t, {0.0f, 0.0f}, {ScaleWidth, ScaleHeight});
    auto& frameImage = frame.GetGameObject().AddComponent<engine::Image>();
    frameImage.Sprite = engine::Sprite::PillShape();
    frameImage.Sprite.ShadowOffset = 8.0f;
    controller.ScalaBackgroundImage = &frameImage;

    // Nine equal bands scoring 0 1 2 3 4 3 2 1 0 from end to end.
    const std::array<unsigned, 5> colours{0xEB5757, 0xF2994A, 0xFFD84D, 0x9BE15D, 0x3DDC97};
    const float band = ScaleWidth / static_cast<float>(Bands);
    for (int i = 0; i < Bands; ++i) {
        const int score = 4 - std::abs(i - Bands / 2);
        // Band centre measured from the frame's middle: a band is 900 / 9 = 100 wide, so i = 0
        // sits at 50 - 450 = -400 and i = 8 at 400.
        const float x = (static_cast<float>(i) + 0.5f) * band - 0.5f * ScaleWidth;
        const float inset = (i == 0 || i == Bands - 1) ? 24.0f : 0.0f; // the pill's round ends
        // An end band is narrowed by 24 and moved 12 inwards, so only its outer edge draws back:
        // band 0 covers -426 to -350 and still meets band 1 at -350.
        auto& b = UiObject(scene, "Band" + std::to_string(i), &frame.GetTransform(),
            {x + (i == 0 ? inset * 0.5f : i == Bands - 1 ? -inset * 0.5f : 0.0f), 0.0f},
            {band - inset, ScaleHeight - 20.0f});
        auto& image = b.GetGameObject().AddComponent<engine::Image>();
        image.Color = Hex(colours[static_cast<std::size_t>(score)]);
    }

    auto& pointer = UiObject(scene, "Pointer", &t, {0.0f, 0.0f}, {30.0f, ScaleHeight + 70.0f});
    auto& pointerImage = pointer.GetGameObject().AddComponent<engine::Image>();
    pointerImage.Sprite = engine::Sprite::PillShape();
    pointerImage.Sprite.BorderWidth = 6.0f;
    pointerImage.Sprite.BorderColor = Hex(0x1D3557);
    pointerImage.Sprite.ShadowOffset = 6.0f;
    controller.Pointer = &pointer;
    controller.PointerImage = &pointerImage;

    // Both alignments shift the labels along local y. Flat, that is 48 + 60 = 108 above the
    // scale's centre line; turned, 48 + 90 = 138 becomes a sideways distance on screen, where the
    // width of the turned-back labels needs the extra room.
    const float above = vertical ? 0.0f : ScaleHeight * 0.5f + 60.0f;
    const float side = vertical ? -(ScaleHeight * 0.5f + 90.0f) : 0.0f;
    const glm::vec2 offset = vertical ? glm::vec2(0.0f, -side) : glm::vec2(0.0f, above);
    controller.TextZeroL = &Label(scene, "TextZeroL", t, glm::vec2(-0.5f * ScaleWidth + band * 0.5f, 0.0f) + offset,
        "x0", 56.0f, vertical);
    controller.TextZeroR = &Label(scene, "TextZeroR", t, glm::vec2(0.5f * ScaleWidth - band * 0.5f, 0.0f) + offset,
        "x0", 56.0f, vertical);
    controller.TextMaxMultiplier = &Label(scene, "TextMaxMultiplier", t, offset, "x4", 72.0f, vertical);
    return root.GetGameObject();
}

// A ring-and-dot picture for the target's reload icon.
std::shared_ptr<engine::Texture> ReloadPicture() {
    // Pixels whose centre lies between 22 and 30 from the middle are opaque. The rest stay white
    // with zero alpha, so filtering across the ring's edge fades it without darkening it.
    return engine::Texture::FromFunction(64, 64, [](int x, int y) {
        const float d = std::hypot(static_cast<float>(x) + 0.5f - 32.0f, static_cast<float>(y) + 0.5f - 32.0f);
        return d > 22.0f && d < 30.0f ? glm::vec4(1.0f) : glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    });
}

// The 3D target: a standing bullseye of three discs on a post, the reload ring in front.
engine::GameObject& BuildTarget(engine::Scene& scene) {
    auto& root = scene.CreateGameObject(TapOnTimeTargetTemplate);
    engine::Transform& t = root.GetTransform();
    auto& target = root.AddComponent<game::Target>();
    target.SetMultiplier(2.0f);
    AddShape(scene, t, "Post", engine::Mesh::Cylinder(0.08f, 1.4f), PaletteMaterial(scene, "#7A8BA3"), {0.0f, 0.7f, 0.0f});
    auto& face = scene.CreateGameObject("Face", &t);
    face.GetTransform().SetLocalPosition({0.0f, 1.9f, 0.0f});
    face.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    const std::array<std::pair<float, const char*>, 3> rings{{{0.8f, "#FFFFFF"}, {0.55f, "#EB5757"}, {0.28f, "#FFFFFF"}}};
    // The face's quarter turn about x lays the discs' axes along z, so a step down in local y
    // moves a disc towards -z. Being 0.08 thick, the three have their fronts at -0.04, -0.06 and
    // -0.08; without the steps the fronts would share one plane and flicker.
    float depth = 0.0f;
    for (const auto& [radius, colour] : rings) {
        AddShape(scene, face.GetTransform(), "Ring", engine::Mesh::Cylinder(radius, 0.08f), PaletteMaterial(scene, colour),
            {0.0f, depth, 0.0f});
        depth -= 0.02f;
    }
    // At z = -0.1 the icon clears the foremost disc front at -0.08. Its ring reaches 30 / 64 of
    // 1.9, about 0.89, and so frames the 0.8 disc.
    auto& reload = scene.CreateGameObject("ReloadIcon", &t);
    reload.GetTransform().SetLocalPosition({0.0f, 1.9f, -0.1f});
    auto& quad = reload.AddComponent<engine::ImageQuad>();
    quad.Image = ReloadPicture();
    quad.Size = {1.9f, 1.9f};
    target.ReloadIcon = &quad;
    return root;
}

} // namespace

void RegisterTapOnTimeTemplates(engine::Scene& scene, game::GameOptions& options) {
    scene.RegisterTemplate(TapOnTimeVerticalTemplate, [](engine::Scene& s) -> engine::GameObject& {
        return BuildGauge(s, true);
    });
    scene.RegisterTemplate(TapOnTimeHorizontalTemplate, [](engine::Scene& s) -> engine::GameObject& {
        return BuildGauge(s, false);
    });
    scene.RegisterTemplate(TapOnTimeTargetTemplate, [](engine::Scene& s) -> engine::GameObject& {
        return BuildTarget(s);
    });
    for (const engine::Ref<game::GameMechanic>& mechanic : options.Mechanics) {
        // Mechanics of other kinds fail the cast and are skipped; with no TapOnTime in the list
        // the templates are registered but no option changes.
        auto* tapOnTime = dynamic_cast<game::TapOnTime*>(mechanic.Get());
        if (!tapOnTime) continue;
        tapOnTime->Type = game::TapOnTimeTypes::Type2D;
        tapOnTime->Alignment = game::TapOnTime2DAlignments::Horizontal;
        tapOnTime->TapOnTimeControllerList = {TapOnTimeVerticalTemplate, TapOnTimeHorizontalTemplate};
        tapOnTime->Target3D = TapOnTimeTargetTemplate;
        tapOnTime->TargetPosition = {0.0f, 0.0f, 12.0f};
    }
}

} // namespace content
