/*
 * Builds a row of gates across the track from level data. BuildGateSet places a root at the set's
 * z, calls BuildGate for each entry and collects the doors in a DoorGroup. BuildGate adds the Door
 * component first, then makes the frame, panes, lines and header as children and stores pointers
 * to the parts the door works with. Sizes and offsets inside a gate are in its own units, which
 * the root's 0.5 scale halves.
 */
#include "content/prefabs/GatePrefab.h"

#include "content/prefabs/Shapes.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Color.h"
#include "engine/render/ImageQuad.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/core/TAGS.h"
#include "game/runner/Door.h"
#include "game/runner/DoorGroup.h"
#include "game/runner/GateLine.h"

namespace content {

namespace {

// Sizes in the gate's own units (the gate object stands at scale 0.5).
constexpr float Width = 3.8f;
constexpr float Height = 5.2f;
constexpr float Post = 0.24f;
// 5.2 + 1.9 = 7.1 in gate units, which is 3.55 after the gate's scale.
constexpr float HeaderY = Height + 1.9f;

// The colour starts as opaque white, which is what the caller gets if parsing leaves it untouched.
glm::vec4 Hex(const char* hex) {
    glm::vec4 c(1.0f);
    engine::Color::TryParse(hex, c);
    return c;
}

// Makes a new material on each call, so changing one pane's colour leaves the other panes alone.
// It is double-sided so that the pane shows from behind as well.
std::shared_ptr<engine::Material> PaneMaterial(const char* name, const glm::vec4& color) {
    auto material = engine::Material::Create(name, color);
    material->Blend = engine::MaterialBlend::Transparent;
    material->DoubleSided = true;
    return material;
}

engine::TextLabel& AddLabel(engine::Scene& scene, engine::Transform& parent, const char* name, const glm::vec3& at,
    float size) {
    auto& go = scene.CreateGameObject(name, &parent);
    go.GetTransform().SetLocalPosition(at);
    auto& label = go.AddComponent<engine::TextLabel>("", size);
    label.OutlineWidth = 0.1f;
    return label;
}

// The default pivot centres the quad on `at`; the fill bar passes another one to be anchored at
// its left edge.
engine::ImageQuad& AddQuad(engine::Scene& scene, engine::Transform& parent, const char* name, const glm::vec3& at,
    const glm::vec2& size, const glm::vec2& pivot = glm::vec2(0.5f)) {
    auto& go = scene.CreateGameObject(name, &parent);
    go.GetTransform().SetLocalPosition(at);
    auto& quad = go.AddComponent<engine::ImageQuad>();
    quad.Size = size;
    quad.Pivot = pivot;
    return quad;
}

// A whole-gate overlay pane of one colour (the unlocked, refused and spent looks).
engine::GameObject& AddOverlay(engine::Scene& scene, engine::Transform& parent, const char* name, const glm::vec4& color) {
    // The pane fills the opening of the frame: 3.8 - 0.48 = 3.32 wide and 5.2 - 0.24 = 4.96 high.
    // Its centre at 2.48 puts the lower edge on the ground and the upper edge at the underside of
    // the beam.
    auto& go = AddShape(scene, parent, name, engine::Mesh::Box({Width - 2 * Post, Height - Post, 0.04f}),
        PaneMaterial(name, color), {0.0f, (Height - Post) * 0.5f, -0.03f});
    // Overlays start hidden, so a fresh gate shows none of its five looks until one is activated.
    go.SetActive(false);
    return go;
}

game::Door& BuildGate(engine::Scene& scene, const LevelGateData& data, engine::Transform& parent) {
    // Any text other than exactly "Range" gives a Rate gate, an empty one included.
    const game::GateType type = data.Type == "Range" ? game::GateType::Range : game::GateType::Rate;
    engine::GameObject& root = scene.CreateGameObject("Gate " + data.Name, &parent);
    root.Tag = game::TAGS::INTERACTABLE;
    engine::Transform& t = root.GetTransform();
    t.SetLocalPosition({data.X, 0.0f, 0.0f});
    t.SetLocalScale(glm::vec3(0.5f));

    auto& door = root.AddComponent<game::Door>();
    door.DoorName = data.Name;
    door.Type = type;
    door.DefaultHealth = data.Health;
    door.DefaultValue = data.Value;
    // Purple for Rate, then blue for Range: the same order as GateObjects below, whose panes use
    // the same two hues.
    door.Colors = {Hex("#9B5CFF"), Hex("#3DA5FF")};

    auto& box = root.AddComponent<engine::BoxCollider>();
    // A trigger reports the contact without blocking the runner, who has to pass through the gate.
    box.SetIsTrigger(true);
    box.SetSize({Width, Height, 0.4f});
    // Raised by half its height so that the box stands on the ground instead of being centred on
    // it.
    box.SetCenter({0.0f, Height * 0.5f, 0.0f});

    // Frame: two posts and a beam, tinted by the gate's state.
    for (int side : {-1, 1}) {
        // The posts are centred at x = +-1.78, so their outer faces are flush with the ends of the
        // beam at +-1.9.
        auto& post = AddShape(scene, t, "Post", engine::Mesh::RoundedBox({Post, Height, Post}, 0.06f),
            PaletteMaterial(scene, "#FFFFFF"), {side * (Width - Post) * 0.5f, Height * 0.5f, 0.0f});
        door.MeshRenderers.push_back(post.GetComponent<engine::MeshRenderer>());
    }
    auto& beam = AddShape(scene, t, "Beam", engine::Mesh::RoundedBox({Width, Post, Post}, 0.06f), PaletteMaterial(scene, "#FFFFFF"),
        {0.0f, Height - Post * 0.5f, 0.0f});
    door.MeshRenderers.push_back(beam.GetComponent<engine::MeshRenderer>());

    // The flat pane the collider object stands for.
    auto& pane = scene.CreateGameObject("ColliderObject", &t);
    // This object has no mesh or collider of its own here; the door just gets its transform.
    door.ColliderObject = &pane.GetTransform();

    // One look per kind: a soft pane in the kind's colour.
    door.GateObjects = {&AddOverlay(scene, t, "RateLook", {0.608f, 0.361f, 1.0f, 0.35f}),
        &AddOverlay(scene, t, "RangeLook", {0.239f, 0.647f, 1.0f, 0.35f})};
    door.GreenObject = &AddOverlay(scene, t, "GreenLook", {0.0f, 0.894f, 0.02f, 0.3f});
    door.RedObject = &AddOverlay(scene, t, "RedLook", {1.0f, 0.19f, 0.19f, 0.35f});
    door.GrayObject = &AddOverlay(scene, t, "GrayLook", {0.545f, 0.545f, 0.545f, 0.35f});

    // Line pieces across the pane, from the bottom up.
    auto purple = PaletteMaterial(scene, "#9B5CFF");
    auto blue = PaletteMaterial(scene, "#3DA5FF");
    for (int i = 0; i < 4; ++i) {
        auto& line = scene.CreateGameObject("GateLine", &t);
        // The lines sit at heights 0.9, 1.9, 2.9 and 3.9, below the pane's top at 4.96. At z =
        // -0.06 their front faces lie nearer the runner than the panes, so a visible overlay does
        // not cover them.
        line.GetTransform().SetLocalPosition({0.0f, 0.9f + 1.0f * static_cast<float>(i), -0.06f});
        auto& piece = AddShape(scene, line.GetTransform(), "Mesh", engine::Mesh::Box({Width - 2 * Post, 0.06f, 0.03f}), purple);
        auto& gateLine = line.AddComponent<game::GateLine>();
        gateLine.MeshRenderer = piece.GetComponent<engine::MeshRenderer>();
        gateLine.Mesh = &piece.GetTransform();
        gateLine.PurpleMat = purple;
        gateLine.BlueMat = blue;
        gateLine.SoftBlueMat = PaletteMaterial(scene, "#A9CBF7");
        gateLine.Gate = &door;
        gateLine.Order = i;
        // Called once the renderer and the three materials are in place. The mesh is created
        // purple whatever the type, so this call is what fits the line to its gate.
        gateLine.SetMaterial(type);
        // The index in GateLines equals the line's Order, with 0 at the bottom; keep the two in
        // step.
        door.GateLines.push_back(&gateLine);
    }

    // Header board above the gate, facing the runner (labels read towards -z).
    auto& header = scene.CreateGameObject("Header", &t);
    header.GetTransform().SetLocalPosition({0.0f, HeaderY, 0.0f});
    door.HeaderCanvasGroup = &header.GetTransform();
    engine::Transform& h = header.GetTransform();
    // The runner looks towards +z, so a smaller z is nearer: the backgrounds at 0.3 lie behind the
    // labels at -0.3.
    door.LockBG = &AddQuad(scene, h, "LockBG", {0.0f, 0.55f, 0.3f}, {Width, 1.7f});
    door.UnlockBG = &AddQuad(scene, h, "UnlockBG", {0.0f, -0.9f, 0.3f}, {Width, 1.2f});
    door.NameText = &AddLabel(scene, h, "NameText", {0.0f, 0.95f, -0.3f}, 0.55f);
    door.UpNameText = &AddLabel(scene, h, "UpNameText", {0.0f, 1.8f, -0.3f}, 0.55f);
    door.HealthText = &AddLabel(scene, h, "HealthText", {0.0f, 0.45f, -0.3f}, 0.45f);
    auto& barHolder = scene.CreateGameObject("BarHolder", &h);
    barHolder.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    door.BarHolder = &barHolder;
    // The bar's backing is fixed decoration, set 0.15 behind the fill, so the door gets no pointer
    // to it.
    AddQuad(scene, barHolder.GetTransform(), "BarBack", {0.0f, 0.0f, 0.15f}, {Width - 0.5f, 0.22f}).Color = {0.1f, 0.1f, 0.15f, 0.6f};
    // The pivot is on the left edge, placed at x = -1.65 for a full width of 3.3. Shrinking the
    // quad's width therefore empties the bar from the right while its left end stays put.
    door.BarImage = &AddQuad(scene, barHolder.GetTransform(), "Bar", {-(Width - 0.5f) * 0.5f, 0.0f, 0.0f},
        {Width - 0.5f, 0.22f}, {0.0f, 0.5f});
    auto& valueHolder = scene.CreateGameObject("ValueHolder", &h);
    valueHolder.GetTransform().SetLocalPosition({0.0f, -0.9f, -0.3f});
    door.MultiplierText = &AddLabel(scene, valueHolder.GetTransform(), "MultiplierText", glm::vec3(0.0f), 1.2f);
    auto& icon = AddQuad(scene, h, "Icon", {-Width * 0.5f + 0.4f, 0.95f, -0.3f}, {0.5f, 0.5f});
    // The icon begins switched off, since no image is set for it here.
    icon.SetEnabled(false);
    door.Icon = &icon;
    return door;
}

} // namespace

engine::GameObject& BuildGateSet(engine::Scene& scene, const LevelGateSetData& data, engine::Transform* parent) {
    engine::GameObject& root = scene.CreateGameObject("GateSet", parent);
    root.GetTransform().SetLocalPosition({0.0f, 0.0f, data.Z});
    auto& group = root.AddComponent<game::DoorGroup>();
    // The set supplies z and each gate its own x. The doors keep the order of the data, and an
    // empty list gives a group without doors.
    for (const LevelGateData& gate : data.Gates) group.doors.push_back(&BuildGate(scene, gate, root.GetTransform()));
    return root;
}

} // namespace content
