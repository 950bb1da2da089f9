/*
 * Turns milestone template data into an object tree and wires it to the Milestone component on its
 * root. The platform, blockers, stacks, target spots, triggers, crosshair, tier board and
 * mini-game panel are built in turn below that root at local positions, so the whole milestone
 * moves as one. Pointers to the parts that change during play are stored on the Milestone or on
 * the panel's controller. Registration wraps the same builder in a factory per template, and the
 * placeholder is a bare Milestone that only marks a position in the layout.
 */
#include "content/prefabs/MilestonePrefab.h"

#include <cmath>

#include "content/prefabs/Shapes.h"
#include "content/prefabs/StandPrefab.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ImageQuad.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Texture.h"
#include "engine/render/Font.h"
#include "engine/ui/Icons.h"
#include "game/core/TAGS.h"
#include "game/levelend/MiniGameUIController.h"
#include "game/levelend/TargetPlace.h"
#include "game/runner/LuggageGroup.h"
#include "game/runner/LuggageGroups.h"
#include "game/runner/Milestone.h"

namespace content {

namespace {

constexpr float BeltReach = 4.6f;   // the luggage trigger spans both belts (x = +-4.2)
constexpr float TriggerWidth = 4.4f; // the entry and exit triggers span the track
// The upper limit given to each stack beside the platform.
constexpr int StackCapacity = 99;

// A crosshair picture for a volley of n: n rings side by side.
std::shared_ptr<engine::Texture> CrosshairPicture(int n) {
    // Every ring gets a square cell of 32 by 32 pixels, so the picture grows wider with n and the
    // rings stay round. n must be at least 1, because the cell width is found by dividing by n.
    const int w = 32 * n;
    const int h = 32;
    return engine::Texture::FromFunction(w, h, [n, w](int x, int y) {
        const float cell = static_cast<float>(w) / static_cast<float>(n);
        // Centre of the cell that holds this pixel. With n = 2 the picture is 64 wide and a cell
        // is 32: x = 40 gives floor(40 / 32) = 1, so the centre is 1.5 * 32 = 48.
        const float cx = (std::floor(static_cast<float>(x) / cell) + 0.5f) * cell;
        // The added 0.5 measures from the middle of the pixel, which keeps the ring symmetric; 16
        // is half the picture's height.
        const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - 16.0f);
        // The outer radius of 14 stays below the half cell of 16, so neighbouring rings never
        // touch.
        const bool ring = d > 10.0f && d < 14.0f;
        const bool dot = d < 3.0f;
        // Clear pixels are white with zero alpha rather than black, so filtering along the ring's
        // edge fades it out without a dark fringe.
        return ring || dot ? glm::vec4(1.0f, 1.0f, 1.0f, 1.0f) : glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    });
}

// Creates a child object carrying an outlined label and returns the label, so callers can keep its
// address or override the text, font and colour set here.
engine::TextLabel& Label(engine::Scene& scene, engine::Transform& parent, const char* name, const glm::vec3& at,
    float size) {
    auto& go = scene.CreateGameObject(name, &parent);
    go.GetTransform().SetLocalPosition(at);
    auto& label = go.AddComponent<engine::TextLabel>();
    label.FontSize = size;
    // Light text with a dark rim reads on the dark board and over the scene alike.
    label.Color = {1.0f, 1.0f, 1.0f, 1.0f};
    label.OutlineWidth = 0.14f;
    label.OutlineColor = {0.05f, 0.08f, 0.15f, 1.0f};
    return label;
}

// A glyph of the icon font as a world label.
engine::TextLabel& IconLabel(engine::Scene& scene, engine::Transform& parent, const char* name, const glm::vec3& at,
    float size, std::string_view glyph, const glm::vec4& colour) {
    engine::TextLabel& label = Label(scene, parent, name, at, size);
    label.Text = std::string(glyph);
    // Font::Icons() returns a reference that this code does not own, so the shared pointer gets a
    // deleter that does nothing. With the default one, the last label to go would delete the font.
    label.TextFont = std::shared_ptr<engine::Font>(&engine::Font::Icons(), [](engine::Font*) {});
    label.Color = colour;
    label.OutlineWidth = 0.08f;
    return label;
}

// Font Awesome's suitcase (U+F0F2): the luggage of the bags-per-throw row.
constexpr std::string_view SuitcaseGlyph = "\xEF\x83\xB2";

// Adds a thin trigger wall across the track. Its centre at height 1 and its height of 2 make it
// reach from 0 to 2 above the milestone's origin. The entry and the exit carry the same tag, so
// only their names and positions tell them apart.
engine::GameObject& Trigger(engine::Scene& scene, engine::Transform& parent, const char* name, float z) {
    auto& go = scene.CreateGameObject(name, &parent);
    go.Tag = game::TAGS::MILESTONE;
    go.GetTransform().SetLocalPosition({0.0f, 1.0f, z});
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({TriggerWidth, 2.0f, 0.2f});
    return go;
}

} // namespace

engine::GameObject& BuildMilestone(engine::Scene& scene, const MilestoneTemplateData& data) {
    auto& root = scene.CreateGameObject(data.Name);
    engine::Transform& t = root.GetTransform();
    auto& m = root.AddComponent<game::Milestone>();

    // The luggage trigger: belt luggage arriving at the platform's front.
    auto& luggageTrigger = root.AddComponent<engine::BoxCollider>();
    luggageTrigger.SetIsTrigger(true);
    luggageTrigger.SetSize({BeltReach * 2.0f, 2.0f, 1.0f});
    // Centred on the platform's front edge, so its depth of 1 reaches half a unit before the edge
    // and half a unit over the platform.
    luggageTrigger.SetCenter({0.0f, 0.8f, -data.Depth * 0.5f});

    // The floor: solid, so thrown luggage lands on it.
    auto& floor = AddShape(scene, t, "Platform", engine::Mesh::RoundedBox({data.Width, 0.3f, data.Depth}, 0.06f),
        PaletteMaterial(scene, data.Color), {0.0f, -0.14f, 0.0f});
    // The collider repeats the mesh's size and must change together with it. The top surface lies
    // at -0.14 + 0.3 / 2 = 0.01, just above the milestone's origin.
    floor.AddComponent<engine::BoxCollider>().SetSize({data.Width, 0.3f, data.Depth});

    // Area blockers in rows across the platform's back half; the first FreeAreas are free.
    const int columns = 4;
    for (int i = 0; i < data.AreaCount; ++i) {
        // The 1.5 centres four columns on x = 0. With Width = 4, area 5 is in column 1 and row 1:
        // x = (1 - 1.5) * 1 = -0.5, and z is one row step of 0.5 beyond the first row, towards
        // negative z.
        const float x = (static_cast<float>(i % columns) - 1.5f) * (data.Width / static_cast<float>(columns));
        const float z = -data.Depth * 0.25f - 0.5f * static_cast<float>(i / columns);
        auto& area = AddShape(scene, t, "Area" + std::to_string(i), engine::Mesh::Box({0.8f, 0.1f, 0.4f}),
            PaletteMaterial(scene, "#7A8BA3"), {x, 0.05f, z});
        area.Tag = game::TAGS::BOX;
        area.AddComponent<engine::BoxCollider>().SetSize({0.8f, 0.1f, 0.4f});
        // A free area is built and switched off rather than left out, so the index in
        // AreaObstacles remains the area's number and the blocker can still be activated later.
        if (i < data.FreeAreas) area.SetActive(false);
        m.AreaObstacles.emplace_back(&area);
    }

    // The stacks beside the platform, filled from the belt.
    auto& groups = scene.CreateGameObject("LuggageGroups", &t);
    m.LuggageGroups = &groups.AddComponent<game::LuggageGroups>();
    for (const SpotData& s : data.Stacks) {
        engine::GameObject& group = BuildLuggageGroup(scene);
        group.GetTransform().SetParent(&groups.GetTransform(), false);
        // Set after the reparenting, because the position is meant relative to the groups object.
        group.GetTransform().SetLocalPosition({s.X, 0.0f, s.Z});
        // Relies on BuildLuggageGroup putting the LuggageGroup component on the very object it
        // returns.
        group.GetComponent<game::LuggageGroup>()->UpperLuggageLimit = StackCapacity;
    }

    // The target spots, one layout per throw count, snapped to the luggage grid.
    auto& placeObject = scene.CreateGameObject("TargetPlace", &t);
    // Lifts the spots to 0.02, just clear of the platform's surface at 0.01.
    placeObject.GetTransform().SetLocalPosition({0.0f, 0.02f, 0.0f});
    auto& place = placeObject.AddComponent<game::TargetPlace>();
    // Entry n of the list serves a throw count of n + 1, and the spot names count from 1 as well:
    // Targets[1][2] becomes Spot2_3. A count without spots still adds an empty layout, which keeps
    // the later entries at their index.
    for (std::size_t n = 0; n < data.Targets.size(); ++n) {
        game::TargetObjects layout;
        for (std::size_t k = 0; k < data.Targets[n].size(); ++k) {
            auto& spot = scene.CreateGameObject("Spot" + std::to_string(n + 1) + "_" + std::to_string(k + 1),
                &placeObject.GetTransform());
            spot.GetTransform().SetLocalPosition({data.Targets[n][k].X, 0.0f, data.Targets[n][k].Z});
            layout.Targets.emplace_back(&spot.GetTransform());
        }
        place.TargetObjectsList.push_back(std::move(layout));
    }
    m.TargetPlace = &place;

    auto& start = scene.CreateGameObject("PlayerStartPos", &t);
    start.GetTransform().SetLocalPosition({0.0f, 0.0f, data.PlayerStartZ});
    m.PlayerStartPos = &start.GetTransform();
    auto& aim = scene.CreateGameObject("AimPoint", &t);
    aim.GetTransform().SetLocalPosition({0.0f, 0.05f, data.AimZ});
    m.AimPoint = &aim.GetTransform();
    Trigger(scene, t, "Entry", data.EntryZ);
    Trigger(scene, t, "Exit", data.ExitZ);

    // The crosshair lies flat over the aim point while the milestone is played.
    auto& crosshair = scene.CreateGameObject("CrosshairHolder", &aim.GetTransform());
    // Turned to lie flat, the holder's local negative z points up.
    crosshair.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto& bg = scene.CreateGameObject("CrosshairBG", &crosshair.GetTransform()).AddComponent<engine::ImageQuad>();
    bg.Color = {1.0f, 1.0f, 1.0f, 0.35f};
    bg.Size = {0.7f, 0.7f};
    auto& fill = scene.CreateGameObject("Crosshair", &crosshair.GetTransform()).AddComponent<engine::ImageQuad>();
    fill.Color = {1.0f, 0.72f, 0.01f, 1.0f};
    fill.Size = {0.7f, 0.7f};
    // Raises the coloured picture 0.01 above its background, so the two quads do not fight over
    // the same depth.
    fill.GetTransform().SetLocalPosition({0.0f, 0.0f, -0.01f});
    m.CrosshairBG = &bg;
    m.Crosshair = &fill;
    // The picture with n rings ends up at index n - 1.
    for (int n = 1; n <= MaxThrowCount; ++n) m.CrosshairSprites.push_back(CrosshairPicture(n));
    // Both quads hang below the holder, so this one switch hides them together.
    crosshair.SetActive(false);

    // The tier board stands at the platform's far end, facing the runner.
    auto& board = scene.CreateGameObject("MilestoneCanvas", &t);
    board.GetTransform().SetLocalPosition({0.0f, 2.4f, data.Depth * 0.5f});
    auto& back = board.AddComponent<engine::ImageQuad>();
    back.Size = {3.2f, 1.6f};
    back.Color = {20.0f / 255.0f, 30.0f / 255.0f, 50.0f / 255.0f, 0.85f};
    auto& barBack = scene.CreateGameObject("BarBack", &board.GetTransform());
    // On the board a smaller z is nearer to the runner: the bar's back is at -0.01, and the fill
    // and the texts are at -0.02, so each layer is drawn in front of the one behind it.
    barBack.GetTransform().SetLocalPosition({0.0f, -0.45f, -0.01f});
    auto& barBackQuad = barBack.AddComponent<engine::ImageQuad>();
    barBackQuad.Size = {2.6f, 0.22f};
    barBackQuad.Color = {1.0f, 1.0f, 1.0f, 0.25f};
    auto& bar = scene.CreateGameObject("BarFill", &board.GetTransform());
    bar.GetTransform().SetLocalPosition({-1.3f, -0.45f, -0.02f});
    auto& barQuad = bar.AddComponent<engine::ImageQuad>();
    // The pivot on the left edge, together with x = -1.3, pins the fill to the left end of the 2.6
    // wide back, so a growing width extends it to the right only. At a width of 1.3 it ends at x =
    // 0, the middle of the bar.
    barQuad.Pivot = {0.0f, 0.5f};
    barQuad.Size = {0.0f, 0.22f};
    barQuad.Color = {0.0f, 228.0f / 255.0f, 5.0f / 255.0f, 1.0f};
    m.BarFill = &barQuad;
    // Must equal the width of BarBack, or a full bar would end short of its back or stick out past
    // it.
    m.BarFillWidth = 2.6f;
    m.CurrLevelGUI = &Label(scene, board.GetTransform(), "CurrLevel", {-1.3f, -0.12f, -0.02f}, 0.3f);
    m.NextLevelGUI = &Label(scene, board.GetTransform(), "NextLevel", {1.3f, -0.12f, -0.02f}, 0.3f);
    // Rows from the top: the tier's name; the throw-count picture and the bags per throw;
    // the tier numbers either side of the progress; the bar.
    m.LevelDescGUI = &Label(scene, board.GetTransform(), "LevelDesc", {0.0f, 0.55f, -0.02f}, 0.28f);
    m.TimerText = &Label(scene, board.GetTransform(), "Timer", {0.35f, 0.2f, -0.02f}, 0.22f);
    // The bags-per-throw icon is a glyph of the icon font, in the luggage yellow.
    IconLabel(scene, board.GetTransform(), "ThrowCount", {-0.45f, 0.2f, -0.02f}, 0.3f, SuitcaseGlyph,
        {1.0f, 216.0f / 255.0f, 77.0f / 255.0f, 1.0f});
    m.ProgressGUI = &Label(scene, board.GetTransform(), "Progress", {0.0f, -0.12f, -0.02f}, 0.26f);
    m.MilestoneCanvas = &board;
    m.Particle = &scene.CreateGameObject("Particle", &t);

    // The mini-game panel hangs above the tier board: the passenger counter, the gain and
    // the percentage over a progress bar whose grey trailing bar catches up after each bag.
    auto& panel = scene.CreateGameObject("MiniGamePanel", &t);
    // Leaves a gap of 0.3 above the tier board: the board's top is at 2.4 + 0.8 = 3.2 and the
    // card's bottom at 4.1 - 0.6 = 3.5.
    panel.GetTransform().SetLocalPosition({0.0f, 4.1f, data.Depth * 0.5f});
    auto& controller = panel.AddComponent<game::MiniGameUIController>();
    auto& card = panel.AddComponent<engine::ImageQuad>();
    card.Size = {3.2f, 1.2f};
    card.Color = {20.0f / 255.0f, 30.0f / 255.0f, 50.0f / 255.0f, 0.85f};
    constexpr float PanelBarWidth = 2.6f;
    // Makes one bar strip, pinned by its left edge like the fill of the tier board. The strips
    // share their height and row, and differ in depth, colour and starting width.
    const auto quad = [&](const char* name, float x, float z, const glm::vec4& colour, float width) -> engine::ImageQuad& {
        auto& go = scene.CreateGameObject(name, &panel.GetTransform());
        go.GetTransform().SetLocalPosition({x, -0.3f, z});
        auto& q = go.AddComponent<engine::ImageQuad>();
        q.Pivot = {0.0f, 0.5f};
        q.Size = {width, 0.2f};
        q.Color = colour;
        return q;
    };
    quad("PanelBarBack", -1.3f, -0.01f, {1.0f, 1.0f, 1.0f, 0.25f}, PanelBarWidth);
    // Lies between the back and the yellow fill, so the grey shows only where it is longer than
    // the fill in front of it.
    controller.FillImageGray = &quad("FillGray", -1.3f, -0.02f, {0.75f, 0.78f, 0.82f, 1.0f}, 0.0f);
    controller.FillImage = &quad("Fill", -1.3f, -0.03f, {1.0f, 0.72f, 0.01f, 1.0f}, 0.0f);
    // Taken from the same constant as the back strip, so a full bar covers it exactly.
    controller.FillWidth = PanelBarWidth;
    IconLabel(scene, panel.GetTransform(), "CounterIcon", {-1.15f, 0.22f, -0.02f}, 0.32f,
        engine::IconText(engine::Icon::Person), {1.0f, 1.0f, 1.0f, 1.0f});
    engine::TextLabel& counter = Label(scene, panel.GetTransform(), "Counter", {-0.55f, 0.22f, -0.02f}, 0.4f);
    controller.CounterText = &counter;
    engine::TextLabel& gain = Label(scene, panel.GetTransform(), "Gain", {0.25f, 0.22f, -0.02f}, 0.34f);
    gain.Color = {0.0f, 228.0f / 255.0f, 5.0f / 255.0f, 1.0f};
    controller.GainGUI = &gain;
    controller.PercentageGUI = &Label(scene, panel.GetTransform(), "Percentage", {1.0f, 0.22f, -0.02f}, 0.3f);
    // The starting values are set only now, after the controller has received its labels and fill
    // images.
    controller.SetTotalCounter(0);
    controller.SetTotalGain(0);
    controller.SetPercentage(true);
    m.MiniGameUIController = &controller;
    return root;
}

// Each name is used twice, as the key of the template and, inside BuildMilestone, as the name of
// the built object. The returned list keeps the order of the templates.
std::vector<std::string> RegisterMilestoneTemplates(engine::Scene& scene, const MilestoneSetData& data) {
    std::vector<std::string> names;
    for (const MilestoneTemplateData& t : data.Templates) {
        // The factory captures its own copy of the template data, because it can run long after
        // the caller's set is gone.
        scene.RegisterTemplate(t.Name, [t](engine::Scene& s) -> engine::GameObject& { return BuildMilestone(s, t); });
        names.push_back(t.Name);
    }
    return names;
}

// The Milestone component gets none of its pointers here, so nothing may treat the placeholder as
// a playable milestone.
engine::GameObject& BuildMilestonePlaceholder(engine::Scene& scene, float z, engine::Transform* parent) {
    auto& go = scene.CreateGameObject("MilestonePlaceholder", parent);
    // Sets the world position after the parent is attached, so an offset of the parent does not
    // shift z.
    go.GetTransform().SetPosition({0.0f, 0.0f, z});
    go.AddComponent<game::Milestone>();
    return go;
}

} // namespace content
