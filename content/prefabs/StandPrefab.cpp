/*
 * Builds the luggage group template and the stands beside the runner's track. BuildLuggageStand
 * lays out belt, trigger, counter and passenger queue, and hands the made points and parts to the
 * LuggageStand component as plain pointers. The stand refers to its luggage group by template name
 * only, the same name BuildLuggageGroup gives its root object.
 */
#include "content/prefabs/StandPrefab.h"

#include <cmath>
#include <memory>

#include "content/prefabs/Shapes.h"
#include "engine/core/ResourceCache.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/core/TAGS.h"
#include "game/runner/LuggageGroup.h"
#include "game/runner/LuggageHolder.h"
#include "game/runner/LuggageStand.h"
#include "game/runner/LuggageStandPassenger.h"

namespace content {

namespace {

// Distance of the belt's middle from x 0 of the stand area; the stand's side gives it its sign.
constexpr float BeltX = 4.2f;

// One controller per scene, shared by all figures through the cache. It is const because a change
// would reach every one of them; here it gets just the "Push" trigger.
std::shared_ptr<const engine::AnimatorController> PassengerController(engine::Scene& scene) {
    return scene.GetSystem<engine::ResourceCache>().Get<const engine::AnimatorController>("StandPassenger", [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddTrigger("Push");
        return std::shared_ptr<const engine::AnimatorController>(c);
    });
}

// A waiting passenger figure: body, head and hair; 1.7 tall.
engine::GameObject& AddFigure(engine::Scene& scene, engine::Transform& parent, const char* name, const char* clothes) {
    engine::GameObject& figure = scene.CreateGameObject(name, &parent);
    engine::Transform& t = figure.GetTransform();
    AddShape(scene, t, "Body", engine::Mesh::Capsule(0.22f, 1.15f), PaletteMaterial(scene, clothes), {0.0f, 0.6f, 0.0f});
    AddShape(scene, t, "Head", engine::Mesh::Sphere(0.17f), PaletteMaterial(scene, "#F2C6A0"), {0.0f, 1.45f, 0.0f});
    // The hair ball is a little larger than the head and sits 0.07 higher and 0.03 back, so it
    // covers the crown and leaves the face free on the -z side. Its top, 1.52 + 0.175, gives the
    // figure's height of about 1.7.
    AddShape(scene, t, "Hair", engine::Mesh::Sphere(0.175f), PaletteMaterial(scene, "#3D2C29"), {0.0f, 1.52f, 0.03f});
    figure.AddComponent<engine::Animator>().Controller = PassengerController(scene);
    return figure;
}

} // namespace

engine::GameObject& BuildLuggageGroup(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateGameObject(LuggageGroupTemplateName);
    auto& group = root.AddComponent<game::LuggageGroup>();
    // The base plate has a material of its own: the runner's touch recolours it.
    root.AddComponent<engine::MeshRenderer>(engine::Mesh::RoundedBox({0.7f, 0.06f, 0.55f}, 0.02f),
        engine::Material::Create("StackBase", {0.584f, 0.647f, 0.651f, 1.0f}));
    // Luggage hangs under a child of its own, raised by the plate's thickness of 0.06, so it can
    // be handled apart from the plate.
    auto& holder = scene.CreateGameObject("LuggageHolder", &root.GetTransform());
    holder.GetTransform().SetLocalPosition({0.0f, 0.06f, 0.0f});
    group.LuggageHolder = &holder.AddComponent<game::LuggageHolder>();
    return root;
}

// Returns the stand, not the area that holds it: moving the returned object leaves the belt and
// its points behind.
engine::GameObject& BuildLuggageStand(engine::Scene& scene, const LevelStandData& data, engine::Transform* parent) {
    // A stand at exactly x 0 counts as a right-hand one.
    const float side = data.X < 0.0f ? -1.0f : 1.0f;
    engine::GameObject& area = scene.CreateGameObject("StandArea", parent);
    // The area carries only the distance along the track and the stand only its x, so the belt
    // keeps its place whatever data.X is.
    area.GetTransform().SetLocalPosition({0.0f, 0.0f, data.Z});

    // The belt strip beside the stand, with the stand's two points on it.
    AddShape(scene, area.GetTransform(), "Belt", engine::Mesh::Box({0.8f, 0.1f, 3.0f}), PaletteMaterial(scene, "#2D3436"),
        {side * BeltX, 0.55f, 0.0f});
    // Lies at 4.2 - 0.9 = 3.3 from the middle, 0.5 short of the belt's inner edge at 3.8.
    auto& beltMove = scene.CreateGameObject("BeltMoveP", &area.GetTransform());
    beltMove.GetTransform().SetLocalPosition({side * (BeltX - 0.9f), 0.0f, 0.0f});
    // The height 0.6 is the belt's top: its middle at 0.55 plus half its thickness of 0.1.
    auto& beltLug = scene.CreateGameObject("BeltLugP", &area.GetTransform());
    beltLug.GetTransform().SetLocalPosition({side * BeltX, 0.6f, 0.0f});

    engine::GameObject& root = scene.CreateGameObject("LuggageStand", &area.GetTransform());
    root.Tag = game::TAGS::INTERACTABLE;
    engine::Transform& t = root.GetTransform();
    t.SetLocalPosition({data.X, 0.0f, 0.0f});
    t.SetEulerAngles({0.0f, 180.0f, 0.0f}); // faces the runner
    auto& stand = root.AddComponent<game::LuggageStand>();
    stand.UpperStackLimit = data.StackLimit;
    stand.LuggageGroupPrefab = LuggageGroupTemplateName;
    stand.PlayerInteractionColor = {0.153f, 0.682f, 0.376f, 1.0f};
    stand.BeltMovePoint = &beltMove.GetTransform();
    stand.BeltLuggagePoint = &beltLug.GetTransform();

    // Tickets and the runner hit it from the track: the trigger reaches 1.8 into the
    // track's side lane.
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({3.6f, 2.0f, 1.4f});
    // Half the height of 2.0, so the box reaches from the ground up to 2.
    box.SetCenter({0.0f, 1.0f, 0.0f});

    // The counter, behind the stacks on the belt side, with its pipe and counter label.
    const float out = -side * 0.9f; // local x of the counter (world: towards the belt)
    // The half turn flips local x, hence the minus sign in `out`. For X = -2, side is -1 and out
    // is 0.9, which lands at world x -2.9, towards the belt at -4.2.
    AddShape(scene, t, "Counter", engine::Mesh::RoundedBox({0.9f, 1.0f, 1.2f}, 0.08f), PaletteMaterial(scene, "#C8A27A"),
        {out, 0.5f, -0.2f});
    // Stands on the counter: 0.6 tall around 1.3, it runs from the counter's top at 1.0 to 1.6,
    // below the label at 1.9.
    auto& pipe = AddShape(scene, t, "Pipe", engine::Mesh::Cylinder(0.18f, 0.6f), PaletteMaterial(scene, "#95A5A6"),
        {out, 1.3f, -0.2f});
    stand.Pipe = &pipe.GetTransform();
    auto& counter = scene.CreateGameObject("LuggageCounter", &t);
    counter.GetTransform().SetLocalPosition({out, 1.9f, -0.2f});
    auto& label = counter.AddComponent<engine::TextLabel>("0", 0.5f);
    label.OutlineWidth = 0.1f;
    label.Billboard = true;
    stand.LuggageCounter = &label;
    auto& spawn = scene.CreateGameObject("LuggageTransform", &t);
    spawn.GetTransform().SetLocalPosition({0.0f, 1.4f, 0.0f});
    stand.LuggageTransform = &spawn.GetTransform();

    // The queue behind the counter, away from the runner.
    for (int i = 0; i < data.Passengers; ++i) {
        // Point i and passenger i are added in the same pass, so both lists pair up by index. A
        // count of 0 leaves both empty.
        auto& spot = scene.CreateGameObject("PassengerPoint " + std::to_string(i), &t);
        // Local -z points on along the track after the half turn. Places are 0.6 apart: the third,
        // i = 2, is at -2.4.
        spot.GetTransform().SetLocalPosition({out, 0.0f, -1.2f - 0.6f * static_cast<float>(i)});
        stand.PassengerPoints.push_back(&spot.GetTransform());
        auto& go = scene.CreateGameObject("Passenger " + std::to_string(i), &t);
        auto& passenger = go.AddComponent<game::LuggageStandPassenger>();
        // Each passenger gets both figures at the same spot, "Male" at index 0 and "Female" at
        // index 1.
        passenger.PassengerObjects = {&AddFigure(scene, go.GetTransform(), "Male", "#F4A261"),
            &AddFigure(scene, go.GetTransform(), "Female", "#E76F51")};
        stand.Passengers.push_back(&passenger);
    }
    return root;
}

} // namespace content
