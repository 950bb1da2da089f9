/*
 * Builds the visible parts of the airport out of simple shapes, labels and image quads: floor,
 * walls, apron, the units' furniture, planes, passengers, bags, pads and boards. A builder hangs
 * its objects under a transform given by the caller and places them in that transform's local
 * space. The unit builders also store pointers to belts, lamps, screens and bright trims in the
 * unit, and the plane and board builders hand back the labels to be filled in. Meshes and
 * materials shared by many objects come from the scene's resource cache by key, while striped and
 * tiled surfaces get their own material because their tiling depends on the size.
 */
#include "content/prefabs/AirportLooks.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/prefabs/Shapes.h"
#include "engine/core/ResourceCache.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "engine/render/Font.h"
#include "engine/render/ImageQuad.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureScroller.h"
#include "game/airport/CounterUnit.h"
#include "game/airport/EscalatorUnit.h"
#include "game/airport/TicketUnit.h"
#include "game/airport/XrayUnit.h"

namespace content {

namespace {

// Palette of the airport.
constexpr const char* FloorColor = "#F3F4F6";
constexpr const char* FloorJointColor = "#E4E8EE";
constexpr const char* WallColor = "#D9E2EC";
constexpr const char* GlassColor = "#A5D8FF";
constexpr const char* FrameColor = "#95A5A6";
constexpr const char* BeltColor = "#2D3436";
constexpr const char* BeltStripeColor = "#4B5559";
constexpr const char* XrayColor = "#5C7080";
constexpr const char* DeskColor = "#C8A27A";
constexpr const char* EscalatorColor = "#95A5A6";
constexpr const char* StepColor = "#7F8C8D";
constexpr const char* PlaneColor = "#FFFFFF";
constexpr const char* PlaneWindowColor = "#1D3557";
constexpr const char* TarmacColor = "#8C98A6";
constexpr const char* TaxiLineColor = "#FFD84D";
constexpr const char* LockedColor = "#7A8BA3";
constexpr const char* PurchasableColor = "#FFB703";
constexpr const char* TrouserColor = "#1F2D3D";
constexpr const char* ShirtColor = "#F4A261";
constexpr const char* DressColor = "#E76F51";
constexpr const char* HairColor = "#3D2C29";
constexpr const char* BagColor = "#4D9DE0";
constexpr const char* BoardColor = "#1D3557";
constexpr const char* StarColor = "#FFC300";
constexpr const char* SkinColors[] = {"#F2C6A0", "#D9A27E", "#A86F4C", "#FFDDC2"};

// The icons are code points from Unicode's private use area, which an ordinary text font need not
// contain, so a label showing one also has its TextFont set to IconFont.
constexpr const char* StarIcon = "\xEF\x80\x85";   // U+F005
constexpr const char* LockIcon = "\xEF\x80\xA3";   // U+F023
constexpr const char* UnlockIcon = "\xEF\x82\x9C"; // U+F09C
constexpr const char* UpgradeIcon = "\xEF\x82\xAA"; // U+F0AA, a circled arrow up
constexpr const char* ButtonColor = "#FFB703";     // the UI's primary button
constexpr const char* ButtonOffColor = "#95A5B8";

std::shared_ptr<engine::Font> IconFont(engine::Scene& scene) {
    return scene.GetSystem<engine::ResourceCache>().Get<engine::Font>(
        "Icons", [] { return engine::Font::Load(engine::Font::IconFile()); });
}

// A material of its own with a scrolling stripe texture: belts and steps.
std::shared_ptr<engine::Material> StripedMaterial(const char* a, const char* b, float repeats) {
    auto material = engine::Material::Create("Stripes", glm::vec4(1.0f));
    material->SetTexture(engine::Material::BaseMap,
        engine::Texture::Stripes(64, 4, engine::Color::Hex(a), engine::Color::Hex(b), 0.6f));
    // The repeats run along the second texture axis. Callers keep them in step with the length of
    // the piece (3 for the 3 metre scanner belt, 2.5 per metre on the walkway), so stripes do not
    // stretch on longer pieces.
    material->SetTextureScale(engine::Material::BaseMap, {1.0f, repeats});
    return material;
}

// Windows and the glass front share this one cached material, so changing it through one pane
// changes the glass of the whole scene.
std::shared_ptr<engine::Material> GlassMaterial(engine::Scene& scene) {
    return scene.GetSystem<engine::ResourceCache>().Get<engine::Material>("Glass", [] {
        auto m = engine::Material::Create("Glass", engine::Color::WithAlpha(engine::Color::Hex(GlassColor), 0.4f));
        m->Blend = engine::MaterialBlend::Transparent;
        return m;
    });
}

std::shared_ptr<engine::Material> LampMaterial(engine::Scene& scene) {
    return scene.GetSystem<engine::ResourceCache>().Get<engine::Material>("Lamp", [] {
        auto m = engine::Material::Create("Lamp", glm::vec4(1.0f));
        // Unlit, so the bulb shows its own colour whatever light falls on it.
        m->Lit = false;
        return m;
    });
}

// `at` is the centre of the box in the parent's space, so a box standing on the floor is placed at
// half its height: the counter's desk is 1.1 high and sits at y = 0.55. A radius of 0 gives sharp
// edges.
engine::GameObject& Box(engine::Scene& scene, engine::Transform& parent, const char* name, const glm::vec3& size,
    const char* hex, const glm::vec3& at, float radius = 0.0f) {
    auto mesh = radius > 0.0f ? engine::Mesh::RoundedBox(size, radius) : engine::Mesh::Box(size);
    return AddShape(scene, parent, name, std::move(mesh), PaletteMaterial(scene, hex), at);
}

// Meshes every passenger of a scene shares, made once: one copy on the GPU however many walk.
template <class Make>
std::shared_ptr<const engine::Mesh> Shared(engine::Scene& scene, const std::string& key, Make make) {
    // The key alone decides which mesh comes back, so it has to name everything `make` depends on.
    // Two shapes under one key would both show the shape that was made first.
    return scene.GetSystem<engine::ResourceCache>().Get<const engine::Mesh>(key, make);
}

// Dereferences without a check, so it is meant for objects that carry a MeshRenderer, such as
// those made by Box and AddShape.
engine::MeshRenderer& RendererOf(engine::GameObject& go) { return *go.GetComponent<engine::MeshRenderer>(); }

void CastShadow(engine::GameObject& go) { RendererOf(go).CastShadow = true; }

} // namespace

engine::TextLabel& AddAirportLabel(engine::Scene& scene, engine::Transform& parent, const char* name,
    const glm::vec3& localPosition, float size) {
    engine::GameObject& go = scene.CreateGameObject(name, &parent);
    go.GetTransform().SetLocalPosition(localPosition);
    auto& label = go.AddComponent<engine::TextLabel>("", size);
    label.OutlineWidth = 0.12f;
    // Labels turn to the camera by default; builders that lay text on a tilted face switch this
    // off again after the call. The text starts empty and is the caller's to set.
    label.Billboard = true;
    return label;
}

void BuildFloorLook(engine::Scene& scene, engine::Transform& parent, const glm::vec3& size) {
    // Two-metre tiles: a checker of two close greys, one cell per tile.
    auto material = engine::Material::Create("FloorTiles", glm::vec4(1.0f));
    material->SetTexture(engine::Material::BaseMap,
        engine::Texture::Checker(64, 2, engine::Color::Hex(FloorColor), engine::Color::Hex(FloorJointColor)));
    // The checker has two cells a side and a cell is two metres, so one repeat covers four metres:
    // a floor of 24 by 40 metres repeats the texture 6 by 10 times.
    material->SetTextureScale(engine::Material::BaseMap, {size.x / 4.0f, size.z / 4.0f});
    AddShape(scene, parent, "Tiles", engine::Mesh::Box(size), material);
}

void BuildApronLook(engine::Scene& scene, engine::Transform& airport, float terminalEndZ, float centerX, float width) {
    constexpr float ApronDepth = 40.0f;
    engine::GameObject& apron = scene.CreateGameObject("Apron", &airport);
    // The tarmac is 0.2 thick, so at this height its top lies at -0.02. The painted lines rest on
    // it, 0.02 thick, and end level with y = 0. Along z the apron starts exactly where the
    // terminal ends.
    apron.GetTransform().SetLocalPosition({centerX, -0.12f, terminalEndZ + ApronDepth * 0.5f});
    Box(scene, apron.GetTransform(), "Tarmac", {width + 40.0f, 0.2f, ApronDepth}, TarmacColor, {0.0f, 0.0f, 0.0f});
    // Three lines six metres apart. They are 36 metres long and shifted by 2, so they begin 4
    // metres out from the terminal and run to the far edge, leaving room for the stop bar 3 metres
    // out.
    for (int i = -1; i <= 1; ++i)
        Box(scene, apron.GetTransform(), "TaxiLine", {0.25f, 0.02f, ApronDepth - 4.0f}, TaxiLineColor,
            {static_cast<float>(i) * 6.0f, 0.11f, 2.0f});
    Box(scene, apron.GetTransform(), "StopBar", {width - 4.0f, 0.02f, 0.3f}, "#FFFFFF",
        {0.0f, 0.11f, -ApronDepth * 0.5f + 3.0f});
    // The glass front of the gate hall, low enough that the planes show over it.
    engine::GameObject& front = scene.CreateGameObject("GlassFront", &airport);
    // Set back by half the sill's depth of 0.4, so the outer face of the sill is flush with the
    // end of the terminal.
    front.GetTransform().SetLocalPosition({centerX, 0.0f, terminalEndZ - 0.2f});
    Box(scene, front.GetTransform(), "Sill", {width, 0.4f, 0.4f}, WallColor, {0.0f, 0.2f, 0.0f});
    AddShape(scene, front.GetTransform(), "Glass", engine::Mesh::Box({width, 1.8f, 0.1f}), GlassMaterial(scene),
        {0.0f, 1.3f, 0.0f});
    // The slack of 0.01 keeps the last post from being lost to rounding. A width of 24 gives seven
    // posts from -12 to 12; a width that is no multiple of four, such as 22, ends its row at 9
    // instead of at the edge.
    for (float x = -width * 0.5f; x <= width * 0.5f + 0.01f; x += 4.0f)
        Box(scene, front.GetTransform(), "Mullion", {0.15f, 2.2f, 0.2f}, FrameColor, {x, 1.1f, 0.0f});
}

void BuildWallLook(engine::Scene& scene, engine::Transform& parent, const glm::vec3& size) {
    Box(scene, parent, "Look", size, WallColor, glm::vec3(0.0f));
    const float length = std::max(size.x, size.z);
    // Short walls stay plain boxes; from 10 metres on, the longer horizontal side decides which
    // way the window band runs.
    if (length < 10.0f) return;
    // Windows: a glass band on top with frames every four metres.
    const bool alongZ = size.z >= size.x;
    // The wall is centred on its parent, so its upper edge is half its height up. From there the
    // glass rises 1.6 and the top rail closes it between 1.6 and 1.8.
    const float top = size.y * 0.5f;
    // The glass is half as thick as the wall, which leaves it recessed under the rail.
    const glm::vec3 glassSize = alongZ ? glm::vec3(size.x * 0.5f, 1.6f, size.z) : glm::vec3(size.x, 1.6f, size.z * 0.5f);
    AddShape(scene, parent, "Windows", engine::Mesh::Box(glassSize), GlassMaterial(scene), {0.0f, top + 0.8f, 0.0f});
    Box(scene, parent, "WindowTop", alongZ ? glm::vec3(size.x, 0.2f, size.z) : glm::vec3(size.x, 0.2f, size.z), FrameColor,
        {0.0f, top + 1.7f, 0.0f});
    for (float s = -length * 0.5f; s <= length * 0.5f + 0.01f; s += 4.0f)
        Box(scene, parent, "WindowFrame", {0.2f, 1.6f, 0.2f}, FrameColor,
            alongZ ? glm::vec3(0.0f, top + 0.8f, s) : glm::vec3(s, top + 0.8f, 0.0f));
}

// Both states have the same geometry and differ in object name, colours and icon. The inner plate
// rests on the pad: the pad ends at 0.12 and the plate fills 0.12 to 0.14.
engine::GameObject& BuildLockedPad(engine::Scene& scene, engine::Transform& unit, bool purchasable) {
    engine::GameObject& pad = scene.CreateGameObject(purchasable ? "PartiallyUnlocked" : "Locked", &unit);
    pad.GetTransform().SetLocalPosition(UnitPadCentre);
    Box(scene, pad.GetTransform(), "Pad", {2.6f, 0.12f, 2.6f}, purchasable ? PurchasableColor : LockedColor,
        {0.0f, 0.06f, 0.0f}, 0.05f);
    Box(scene, pad.GetTransform(), "Inner", {2.2f, 0.02f, 2.2f}, purchasable ? "#FFD84D" : "#95A5B8", {0.0f, 0.13f, 0.0f});
    engine::TextLabel& icon = AddAirportLabel(scene, pad.GetTransform(), "Icon", {0.0f, 0.9f, 0.0f}, 1.1f);
    icon.TextFont = IconFont(scene);
    icon.Text = purchasable ? UnlockIcon : LockIcon;
    icon.Color = purchasable ? engine::Color::Hex("#FFFFFF") : engine::Color::Hex("#E3EAF2");
    return pad;
}

// Besides building shapes, this sets the unit's Movable1Mesh and Light and appends two renderers
// to BrightRenderers. A second call on the same unit would replace the first two but add to the
// list again. The unit gets plain addresses of components that belong to the scene's objects.
void BuildXrayLook(engine::Scene& scene, engine::Transform& parent, game::XrayUnit& unit) {
    // The bag side (+x): a belt on its stand running through the scanner housing.
    Box(scene, parent, "Stand", {0.9f, 0.7f, 3.0f}, FrameColor, {1.3f, 0.35f, 2.0f});
    auto& belt = AddShape(scene, parent, "Belt", engine::Mesh::Box({0.8f, 0.1f, 3.0f}),
        StripedMaterial(BeltStripeColor, BeltColor, 3.0f), {1.3f, 0.75f, 2.0f});
    unit.Movable1Mesh = &RendererOf(belt);
    auto& housing = Box(scene, parent, "Scanner", {1.1f, 1.0f, 1.4f}, XrayColor, {1.3f, 1.2f, 2.0f}, 0.12f);
    CastShadow(housing);
    // Slightly larger than the housing, so it stands 0.02 proud on each side; faces lying in the
    // same plane would flicker against each other. The other trims use the same margin or a
    // similar one.
    auto& stripe = Box(scene, parent, "ScannerStripe", {1.14f, 0.18f, 1.44f}, "#FFFFFF", {1.3f, 1.45f, 2.0f});
    unit.BrightRenderers.emplace_back(&RendererOf(stripe));
    // The housing's near face is at z = 2.0 - 0.7 = 1.3, and the curtain straddles it so that it
    // shows from the front.
    Box(scene, parent, "Curtain", {0.8f, 0.5f, 0.05f}, "#1F2D3D", {1.3f, 0.95f, 1.29f});
    Box(scene, parent, "LampPost", {0.08f, 0.4f, 0.08f}, FrameColor, {1.3f, 1.85f, 2.0f});
    // The lane pulses the lamp at a scale of about 0.16: a big sphere shows as a 0.26 m bulb.
    auto& lamp = AddShape(scene, parent, "Lamp", engine::Mesh::Sphere(1.6f, 16, 10), LampMaterial(scene), {1.3f, 2.2f, 2.0f});
    lamp.GetTransform().SetLocalScale(glm::vec3(0.16f));
    unit.Light = &RendererOf(lamp);
    // The walk-through arch the passenger steps through (x = 0).
    const glm::vec3 archAt{0.0f, 0.0f, 2.0f};
    // Posts 0.16 wide at 0.6 to either side leave an opening of 1.04 metres, and their outer faces
    // are 1.36 apart, which is the width of the top piece. Moving the posts means changing the top
    // and its stripe as well.
    for (float side : {-0.6f, 0.6f}) {
        auto& post = Box(scene, parent, "ArchPost", {0.16f, 2.2f, 0.4f}, XrayColor, archAt + glm::vec3(side, 1.1f, 0.0f), 0.05f);
        CastShadow(post);
    }
    auto& top = Box(scene, parent, "ArchTop", {1.36f, 0.2f, 0.4f}, XrayColor, archAt + glm::vec3(0.0f, 2.2f, 0.0f), 0.05f);
    auto& topStripe = Box(scene, parent, "ArchStripe", {1.38f, 0.08f, 0.42f}, "#FFFFFF", archAt + glm::vec3(0.0f, 2.2f, 0.0f));
    unit.BrightRenderers.emplace_back(&RendererOf(topStripe));
    (void)top;
}

void BuildCounterLook(engine::Scene& scene, engine::Transform& parent, game::CounterUnit& unit) {
    auto& desk = Box(scene, parent, "Desk", {1.0f, 1.1f, 2.0f}, DeskColor, {1.3f, 0.55f, 1.0f}, 0.08f);
    CastShadow(desk);
    auto& front = Box(scene, parent, "DeskFront", {1.02f, 0.22f, 2.02f}, "#FFFFFF", {1.3f, 0.85f, 1.0f});
    unit.BrightRenderers.emplace_back(&RendererOf(front));
    Box(scene, parent, "DeskTop", {1.1f, 0.06f, 2.1f}, "#E8D3B9", {1.3f, 1.13f, 1.0f});
    // The screen on its post, turned to the queue and the camera.
    Box(scene, parent, "ScreenPost", {0.08f, 0.7f, 0.08f}, FrameColor, {1.3f, 1.5f, 1.6f});
    engine::GameObject& screenObject = scene.CreateGameObject("Screen", &parent);
    screenObject.GetTransform().SetLocalPosition({1.3f, 1.95f, 1.55f});
    screenObject.GetTransform().SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
    // The image quad lies at z = 0 of the screen object and is seen from the -z side. The back
    // plate's near face is at 0.04 - 0.03 = 0.01, just behind the picture; moved forward, it would
    // cover it.
    Box(scene, screenObject.GetTransform(), "Back", {0.8f, 0.55f, 0.06f}, "#1F2D3D", {0.0f, 0.0f, 0.04f});
    auto& screen = screenObject.AddComponent<engine::ImageQuad>();
    screen.Size = {0.7f, 0.45f};
    unit.ScreenImage = &screen;
    // The bag belt from the desk up to the wall behind it, along the counter's waypoints.
    const glm::vec3 from{1.3f, 0.9f, 1.0f}, to{3.0f, 1.2f, 3.4f};
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    engine::GameObject& beltObject = scene.CreateGameObject("BagBelt", &parent);
    beltObject.GetTransform().SetLocalPosition((from + to) * 0.5f);
    // Turns the belt's z axis onto the line between the two points. Here d is (1.7, 0.3, 2.4) and
    // the length about 2.96, so the yaw is about 35 degrees and the pitch about 6. The pitch is
    // negated because a positive turn about x tips +z downwards. The two points must differ, or
    // the length would be 0 and the division fail.
    beltObject.GetTransform().SetLocalEulerAngles(
        {-glm::degrees(std::asin(d.y / length)), glm::degrees(std::atan2(d.x, d.z)), 0.0f});
    Box(scene, beltObject.GetTransform(), "Frame", {0.75f, 0.12f, length}, FrameColor, {0.0f, -0.08f, 0.0f});
    auto& belt = AddShape(scene, beltObject.GetTransform(), "Belt", engine::Mesh::Box({0.6f, 0.06f, length}),
        StripedMaterial(BeltStripeColor, BeltColor, length), glm::vec3(0.0f));
    unit.Movable1Mesh = &RendererOf(belt);
}

// The walkway starts at the parent's origin and runs `length` metres along +z, so its long parts
// are centred on `mid`. One handrail on each side joins the unit's BrightRenderers.
void BuildEscalatorLook(engine::Scene& scene, engine::Transform& parent, game::EscalatorUnit& unit, float length) {
    // A moving walkway along the passengers' path: steps between two balustrades.
    const float mid = length * 0.5f;
    auto& steps = AddShape(scene, parent, "Steps", engine::Mesh::Box({1.4f, 0.08f, length}),
        StripedMaterial(EscalatorColor, StepColor, length * 2.5f), {0.0f, 0.04f, mid});
    auto& scroller = steps.AddComponent<engine::TextureScroller>();
    scroller.Target = &RendererOf(steps);
    // The speed is given on the axis along which StripedMaterial repeats its stripes, so the
    // pattern travels lengthwise; the sign picks the direction.
    scroller.Speed = {0.0f, -1.5f};
    for (float side : {-0.9f, 1.1f}) {
        Box(scene, parent, "Balustrade", {0.25f, 1.0f, length}, EscalatorColor, {side, 0.5f, mid}, 0.08f);
        auto& hand = Box(scene, parent, "Handrail", {0.3f, 0.1f, length + 0.1f}, "#FFFFFF", {side, 1.03f, mid}, 0.04f);
        unit.BrightRenderers.emplace_back(&RendererOf(hand));
    }
    // The balustrades stand at -0.9 and 1.1, not evenly about the path, so both landings are
    // centred on x = 0.1. Each reaches 0.1 under the end of the steps, which leaves no gap.
    Box(scene, parent, "Landing", {1.8f, 0.06f, 0.8f}, FrameColor, {0.1f, 0.03f, -0.3f});
    Box(scene, parent, "Landing", {1.8f, 0.06f, 0.8f}, FrameColor, {0.1f, 0.03f, length + 0.3f});
}

// The gate's counterpart to the counter: it sets ScreenImage and appends the podium's front and
// the door's top to BrightRenderers, but has no belt to hand over.
void BuildGateLook(engine::Scene& scene, engine::Transform& parent, game::TicketUnit& unit) {
    // The boarding desk beside the gate door, its screen and the door frame ahead.
    auto& desk = Box(scene, parent, "Podium", {0.8f, 1.1f, 1.0f}, DeskColor, {1.3f, 0.55f, 1.0f}, 0.08f);
    CastShadow(desk);
    auto& front = Box(scene, parent, "PodiumFront", {0.82f, 0.2f, 1.02f}, "#FFFFFF", {1.3f, 0.85f, 1.0f});
    unit.BrightRenderers.emplace_back(&RendererOf(front));
    engine::GameObject& screenObject = scene.CreateGameObject("Screen", &parent);
    screenObject.GetTransform().SetLocalPosition({1.3f, 1.55f, 1.0f});
    screenObject.GetTransform().SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
    Box(scene, screenObject.GetTransform(), "Back", {0.7f, 0.5f, 0.06f}, "#1F2D3D", {0.0f, 0.0f, 0.04f});
    auto& screen = screenObject.AddComponent<engine::ImageQuad>();
    screen.Size = {0.6f, 0.4f};
    unit.ScreenImage = &screen;
    for (float side : {-0.9f, 0.9f}) {
        auto& post = Box(scene, parent, "DoorPost", {0.2f, 2.4f, 0.3f}, WallColor, {side, 1.2f, 2.4f}, 0.05f);
        CastShadow(post);
    }
    // As wide as the posts measured over their outer faces (2.0). It begins at 2.325, below the
    // posts' tops at 2.4, so the joint is closed despite the rounded edges.
    auto& lintel = Box(scene, parent, "DoorTop", {2.0f, 0.35f, 0.3f}, "#FFFFFF", {0.0f, 2.5f, 2.4f}, 0.05f);
    unit.BrightRenderers.emplace_back(&RendererOf(lintel));
}

// The model number scales the whole plane: model 0 is 6 metres long with a span of 4.8, model 2 is
// 8 long with a span of 5.6. The tail colour is used for the fin and the stripe along the body.
engine::GameObject& BuildPlaneModel(engine::Scene& scene, engine::Transform& parent, int model, const char* tailHex) {
    engine::GameObject& body = scene.CreateGameObject("Model_" + std::to_string(model), &parent);
    engine::Transform& t = body.GetTransform();
    const float m = static_cast<float>(model);
    const float length = 6.0f + 1.0f * m; // nose along +z
    const float radius = 0.65f + 0.05f * m;
    // The span has to stay below the gate distance or neighbouring planes touch; model 3 would
    // already reach the full six metres.
    const float span = 4.8f + 0.4f * m; // gates stand six metres apart
    const float y = 1.3f;
    auto& fuselage = AddShape(scene, t, "Body", engine::Mesh::Capsule(radius, length), PaletteMaterial(scene, PlaneColor), {0.0f, y, 0.0f});
    // The capsule is made standing along y, so a quarter turn about x lays it along z. The
    // engines' cylinders are turned the same way.
    fuselage.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    RendererOf(fuselage).CastShadow = true;
    RendererOf(fuselage).ShadowRadius = length * 0.45f;
    RendererOf(fuselage).ShadowGroundHeight = 0.0f;
    // One box pushed through the whole body shows as a strip on both sides, because 2.02 radii is
    // just more than the diameter. The coloured stripe below works the same way.
    Box(scene, t, "Windows", {radius * 2.02f, 0.12f, length * 0.6f}, PlaneWindowColor, {0.0f, y + radius * 0.35f, 0.3f});
    Box(scene, t, "Cockpit", {radius * 1.4f, 0.22f, 0.35f}, PlaneWindowColor, {0.0f, y + radius * 0.45f, length * 0.5f - 0.2f});
    Box(scene, t, "Wings", {span, 0.16f, 1.5f + 0.2f * m}, PlaneColor, {0.0f, y - 0.2f, 0.2f}, 0.06f);
    Box(scene, t, "Stabilizer", {span * 0.4f, 0.12f, 0.8f}, PlaneColor, {0.0f, y + 0.2f, -length * 0.5f + 0.3f}, 0.04f);
    // The fin's foot is sunk into the body by at least 0.2, so no gap shows above the curved back.
    // For model 0 it spans 1.75 to 3.35, and the body's top is at 1.95.
    Box(scene, t, "Fin", {0.18f, 1.6f + 0.2f * m, 1.2f}, tailHex, {0.0f, y + radius + 0.6f, -length * 0.5f + 0.5f}, 0.06f);
    Box(scene, t, "Stripe", {radius * 2.04f, 0.14f, length * 0.9f}, tailHex, {0.0f, y - radius * 0.3f, 0.0f});
    for (float side : {-1.0f, 1.0f}) {
        auto& engineObject = AddShape(scene, t, "Engine", engine::Mesh::Cylinder(0.28f, 0.9f, 12), PaletteMaterial(scene, "#CBD6E2"),
            {side * span * 0.28f, y - 0.5f, 0.6f});
        engineObject.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    }
    for (float side : {-0.6f, 0.6f})
        Box(scene, t, "Wheel", {0.2f, 0.5f, 0.4f}, "#1F2D3D", {side, 0.25f, 0.0f});
    return body;
}

namespace {

// The passengers' walk: legs swinging from the hips and a small bob, played while the
// "Speed" the passenger sets (its agent's speed against its own, 0 when standing) is
// above one half; standing otherwise.
std::shared_ptr<const engine::AnimatorController> PassengerController(engine::Scene& scene) {
    // One controller serves all passengers of the scene. Its tracks find their targets by the
    // names "Figure", "LegL" and "LegR" below the object with the Animator, so renaming those in
    // BuildPassengerLook would stop the walk from moving them.
    return scene.GetSystem<engine::ResourceCache>().Get<const engine::AnimatorController>("AirportPassenger", [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->Name = "Passenger";
        c->AddFloat("Speed", 0.0f);
        auto stand = std::make_shared<engine::AnimationClip>("Stand", 1.0f, true);
        // Standing sets the same three targets the walk moves, so fading to it brings the legs
        // back upright and the figure back down instead of leaving them in mid-stride.
        stand->AddPositionTrack("Figure").AddKey(0.0f, glm::vec3(0.0f));
        stand->AddRotationTrack("Figure/LegL").AddEulerKey(0.0f, glm::vec3(0.0f));
        stand->AddRotationTrack("Figure/LegR").AddEulerKey(0.0f, glm::vec3(0.0f));
        auto walk = std::make_shared<engine::AnimationClip>("Walk", 0.6f, true);
        // The first and last keys are equal, so the loop closes without a jump. The right leg has
        // the same keys with opposite signs.
        walk->AddRotationTrack("Figure/LegL", engine::Interpolation::Smooth)
            .AddEulerKey(0.0f, {25.0f, 0.0f, 0.0f})
            .AddEulerKey(0.3f, {-25.0f, 0.0f, 0.0f})
            .AddEulerKey(0.6f, {25.0f, 0.0f, 0.0f});
        walk->AddRotationTrack("Figure/LegR", engine::Interpolation::Smooth)
            .AddEulerKey(0.0f, {-25.0f, 0.0f, 0.0f})
            .AddEulerKey(0.3f, {25.0f, 0.0f, 0.0f})
            .AddEulerKey(0.6f, {-25.0f, 0.0f, 0.0f});
        // Two rises in one cycle, one for each step: the body is highest at 0.15 and 0.45, halfway
        // between the keys of the swing, when the legs pass each other.
        walk->AddPositionTrack("Figure", engine::Interpolation::Smooth)
            .AddKey(0.0f, {0.0f, 0.0f, 0.0f})
            .AddKey(0.15f, {0.0f, 0.05f, 0.0f})
            .AddKey(0.3f, {0.0f, 0.0f, 0.0f})
            .AddKey(0.45f, {0.0f, 0.05f, 0.0f})
            .AddKey(0.6f, {0.0f, 0.0f, 0.0f});
        c->AddState("Stand", stand);
        c->AddState("Walk", walk);
        c->DefaultState = "Stand";
        // A speed of exactly 0.5 meets neither condition, so the passenger stays in the state it
        // is in.
        c->AddTransition("Stand", "Walk").WhenGreater("Speed", 0.5f).CrossFade(0.1f);
        c->AddTransition("Walk", "Stand").WhenLess("Speed", 0.5f).CrossFade(0.1f);
        return c;
    });
}

// A leg hanging from its hip: the pivot the walk swings.
void AddLeg(engine::Scene& scene, engine::Transform& figure, const char* name, float x, float hip, float radius,
    const char* hex) {
    engine::GameObject& pivot = scene.CreateGameObject(name, &figure);
    // The pivot sits at hip height and the mesh hangs with its centre half a leg below it, so the
    // foot ends at the figure's zero: 0.82 - 0.41 - 0.41 = 0. Rotating the pivot then swings the
    // leg from its top end.
    pivot.GetTransform().SetLocalPosition({x, hip, 0.0f});
    // Radius and hip height are both part of the key, so the two body types get separate leg
    // meshes while left and right legs share one.
    auto mesh = Shared(scene, "Leg" + std::to_string(radius) + "/" + std::to_string(hip),
        [&] { return engine::Mesh::SmoothBox({2.0f * radius, hip, 2.0f * radius}); });
    AddShape(scene, pivot.GetTransform(), "Leg", std::move(mesh), PaletteMaterial(scene, hex),
        {0.0f, -hip * 0.5f, 0.0f});
}

} // namespace

engine::GameObject& BuildPassengerLook(engine::Scene& scene, engine::Transform& parent, int gender, int skinIndex) {
    // Two levels on purpose: the outer object carries the Animator and is free for the caller to
    // place, while the walk's bob writes the position of the inner "Figure".
    engine::GameObject& look = scene.CreateGameObject(gender == 0 ? "Male" : "Female", &parent);
    engine::GameObject& figure = scene.CreateGameObject("Figure", &look.GetTransform());
    engine::Transform& t = figure.GetTransform();
    // The index wraps around the four tones, so 5 picks the second. A negative index becomes a
    // large unsigned number first and still lands inside the table.
    const char* skin = SkinColors[static_cast<std::size_t>(skinIndex) % std::size(SkinColors)];
    if (gender == 0) {
        AddLeg(scene, t, "LegL", -0.11f, 0.82f, 0.1f, TrouserColor);
        AddLeg(scene, t, "LegR", 0.11f, 0.82f, 0.1f, TrouserColor);
        auto& torso = AddShape(scene, t, "Shirt", Shared(scene, "Shirt", [] { return engine::Mesh::Capsule(0.25f, 0.75f, 6, 2); }), PaletteMaterial(scene, ShirtColor),
            {0.0f, 1.05f, 0.0f});
        RendererOf(torso).CastShadow = true;
        RendererOf(torso).ShadowGroundHeight = 0.0f;
    } else {
        AddLeg(scene, t, "LegL", -0.09f, 0.62f, 0.08f, skin);
        AddLeg(scene, t, "LegR", 0.09f, 0.62f, 0.08f, skin);
        auto& dress = AddShape(scene, t, "Dress", Shared(scene, "Dress", [] { return engine::Mesh::Cone(0.36f, 1.0f, 6); }), PaletteMaterial(scene, DressColor),
            {0.0f, 0.95f, 0.0f});
        RendererOf(dress).CastShadow = true;
        RendererOf(dress).ShadowGroundHeight = 0.0f;
    }
    AddShape(scene, t, "Head", Shared(scene, "Head", [] { return engine::Mesh::Sphere(0.2f, 6, 4); }), PaletteMaterial(scene, skin), {0.0f, 1.5f, 0.0f});
    // The two hair sizes need separate keys, because the cache would otherwise return whichever
    // sphere was made first for both.
    auto& hair = AddShape(scene, t, "Hair", Shared(scene, gender == 0 ? "HairShort" : "HairLong",
        [gender] { return engine::Mesh::Sphere(gender == 0 ? 0.21f : 0.23f, 6, 3); }), PaletteMaterial(scene, HairColor),
        {0.0f, gender == 0 ? 1.56f : 1.54f, -0.04f});
    hair.GetTransform().SetLocalScale({1.0f, gender == 0 ? 0.6f : 0.9f, 1.0f});
    auto& animator = look.AddComponent<engine::Animator>();
    animator.Controller = PassengerController(scene);
    return look;
}

engine::GameObject& BuildBagLook(engine::Scene& scene, engine::Transform& parent, const glm::vec3& localPosition) {
    engine::GameObject& bag = scene.CreateGameObject("Luggage", &parent);
    // The position is the bag's foot point: the case is 0.55 high and centred 0.3 up, so it clears
    // the floor by 0.025.
    bag.GetTransform().SetLocalPosition(localPosition);
    // One mesh: hundreds of passengers pull one each.
    AddShape(scene, bag.GetTransform(), "Case", Shared(scene, "Bag", [] { return engine::Mesh::SmoothBox({0.4f, 0.55f, 0.22f}); }),
        PaletteMaterial(scene, BagColor), {0.0f, 0.3f, 0.0f});
    return bag;
}

namespace {

// A board leaning back to face the idle camera, which looks down at 45 degrees.
engine::Transform& TiltedPanel(engine::Scene& scene, engine::Transform& parent, const glm::vec2& size) {
    // Returns the tilted transform, so whatever is placed under it lies in the board's plane, with
    // x and y measured from the middle of the board.
    engine::GameObject& panel = scene.CreateGameObject("Panel", &parent);
    panel.GetTransform().SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
    Box(scene, panel.GetTransform(), "Board", {size.x, size.y, 0.12f}, BoardColor, glm::vec3(0.0f), 0.06f);
    return panel.GetTransform();
}

// A label lying on a panel's face.
engine::TextLabel& PanelText(engine::Scene& scene, engine::Transform& panel, const char* name, const glm::vec2& at, float size) {
    // The board is 0.12 thick, so its front face is at -0.06; the text floats 0.02 before it and
    // would vanish inside the board at a smaller offset.
    engine::TextLabel& label = AddAirportLabel(scene, panel, name, {at.x, at.y, -0.08f}, size);
    label.Billboard = false;
    return label;
}

} // namespace

// The three labels are handed back empty, for the caller to fill. They belong to the scene's
// objects, so the pointers hold only as long as the board exists.
PlaneInfoLabels BuildPlaneInfoLook(engine::Scene& scene, engine::Transform& parent) {
    engine::Transform& panel = TiltedPanel(scene, parent, {3.4f, 2.1f});
    PlaneInfoLabels labels;
    labels.Capacity = &PanelText(scene, panel, "Capacity", {0.0f, 0.55f}, 0.7f);
    labels.Cooldown = &PanelText(scene, panel, "Cooldown", {0.0f, -0.1f}, 0.45f);
    labels.State = &PanelText(scene, panel, "State", {0.0f, -0.65f}, 0.45f);
    return labels;
}

// Hands back the face, its two labels and both materials, so the caller can switch the button's
// look without building anything. The button starts out inactive, with its price and level empty.
PlaneButtonLook BuildPlaneButtonLook(engine::Scene& scene, engine::Transform& parent) {
    constexpr float FaceHeight = 2.0f; // the middle of the face above the floor
    Box(scene, parent, "Foot", {0.8f, 0.06f, 0.6f}, FrameColor, {0.0f, 0.03f, 0.0f}, 0.02f);
    auto& post = Box(scene, parent, "Post", {0.14f, FaceHeight, 0.14f}, FrameColor, {0.0f, FaceHeight * 0.5f, 0.2f});
    CastShadow(post);

    PlaneButtonLook look;
    look.Active = PaletteMaterial(scene, ButtonColor);
    look.Inactive = PaletteMaterial(scene, ButtonOffColor);
    look.FaceSize = {2.0f, 1.5f, 0.18f};
    engine::GameObject& face = AddShape(scene, parent, "UpgradeButton", engine::Mesh::RoundedBox(look.FaceSize, 0.1f),
        look.Inactive, {0.0f, FaceHeight, 0.0f});
    face.GetTransform().SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
    CastShadow(face);
    look.Face = &face;
    // The price on top, an arrow and the level below, on the face turned to the camera.
    engine::Transform& t = face.GetTransform();
    // Just before the front of the face: -0.09 - 0.02 = -0.11. It is derived from FaceSize, so the
    // labels follow when the thickness changes.
    const float front = -look.FaceSize.z * 0.5f - 0.02f;
    look.Value = &AddAirportLabel(scene, t, "Price", {0.0f, 0.25f, front}, 0.75f);
    look.Value->Billboard = false;
    engine::TextLabel& arrow = AddAirportLabel(scene, t, "Arrow", {-0.5f, -0.38f, front}, 0.45f);
    arrow.Billboard = false;
    arrow.TextFont = IconFont(scene);
    arrow.Text = UpgradeIcon;
    look.Level = &AddAirportLabel(scene, t, "Level", {0.18f, -0.38f, front}, 0.5f);
    look.Level->Billboard = false;
    return look;
}

engine::TextLabel& BuildAreaBoardLook(engine::Scene& scene, engine::Transform& parent, const char* title) {
    // Takes the parent's world height, so the parent has to be placed before this call. A board at
    // height 4 gets posts 4 long, centred 2 below it, which reach down to the floor at 0.
    const float height = parent.Position().y;
    for (float side : {-1.6f, 1.6f})
        Box(scene, parent, "Post", {0.12f, height, 0.12f}, FrameColor, {side, -height * 0.5f, 0.1f});
    engine::Transform& panel = TiltedPanel(scene, parent, {3.6f, 1.7f});
    PanelText(scene, panel, "Title", {0.0f, 0.4f}, 0.45f).Text = title;
    engine::TextLabel& star = PanelText(scene, panel, "Star", {-0.4f, -0.3f}, 0.7f);
    star.TextFont = IconFont(scene);
    star.Text = StarIcon;
    star.Color = engine::Color::Hex(StarColor);
    engine::TextLabel& count = PanelText(scene, panel, "StarCount", {0.35f, -0.3f}, 0.7f);
    // A starting value; the returned label is the one the caller updates, while title and star
    // stay as built here.
    count.Text = "1";
    return count;
}

} // namespace content
