/*
 * Extends the runner scene with what the track tests need: templates for pooled luggage, both
 * signs and the stand's stacks, a remote configuration held in memory, and helpers that build
 * gates. The constructor gives the pool its prefab names and registers a builder under each of
 * them, so a later spawn finds its template by name. Fixtures construct the scene, call Start, and
 * then spawn or add pieces. Gates are first added in sets and then initialized together.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/render/ImageQuad.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/core/RemoteConfigManager.h"
#include "game/runner/Door.h"
#include "game/runner/DoorGroup.h"
#include "game/runner/DoorGroups.h"
#include "game/runner/LuggageGroup.h"
#include "game/runner/LuggageHolder.h"
#include "game/runner/LuggageStand.h"
#include "game/runner/LuggageStandPassenger.h"
#include "game/runner/PassengerRewardSign.h"
#include "game/runner/RewardSign.h"
#include "game/runner/RunnerLuggage.h"
#include "tests/game/runner/RunnerScene.h"

namespace game::testing {

// The runner scene with the track's pooled pieces (runner luggage with its body and
// colliders, the two signs, the stand's stack template) and the remote configuration.
// Frames run at the fixed 1/60 s.
class TrackScene : public RunnerScene {
public:
    // Each name serves as the key of a registered template and as the name of the objects built
    // from it. Pool entries and the stand's prefab field refer to templates by these strings, so
    // both sides must use the same constant.
    static constexpr const char* RunnerLuggageTemplate = "RunnerLuggage";
    static constexpr const char* PassengerSignTemplate = "PassengerRewardSign";
    static constexpr const char* MoneySignTemplate = "RewardSign";
    static constexpr const char* GroupTemplate = "LuggageGroup";

    TrackScene() : RunnerScene(1) {
        // The service receives the address of a member, so the configuration lives exactly as long
        // as this scene. The members already exist when the constructor body runs, although Remote
        // is declared further down.
        engine::Services::InstallRemoteConfig(&Remote);
        Hub.RemoteConfigManager = &Scene.CreateGameObject("RemoteConfigManager", &Hub.GetTransform())
                                       .AddComponent<game::RemoteConfigManager>();
        // The pool's entries are indexed by the numeric value of ObjectTypes. They are filled
        // here, before a test can call Start.
        Pool().PoolPrefabs[static_cast<std::size_t>(ObjectTypes::RunnerLuggage)].Prefab = RunnerLuggageTemplate;
        Pool().PoolPrefabs[static_cast<std::size_t>(ObjectTypes::PassengerRewardSign)].Prefab = PassengerSignTemplate;
        Pool().PoolPrefabs[static_cast<std::size_t>(ObjectTypes::RewardSign)].Prefab = MoneySignTemplate;

        // The builders capture nothing and work on the scene passed to them, so they hold no
        // pointer to this object.
        Scene.RegisterTemplate(RunnerLuggageTemplate, [](engine::Scene& s) -> engine::GameObject& { return BuildLuggage(s); });
        Scene.RegisterTemplate(PassengerSignTemplate, [](engine::Scene& s) -> engine::GameObject& {
            auto& go = s.CreateGameObject(PassengerSignTemplate);
            auto& sign = go.AddComponent<game::PassengerRewardSign>();
            // The label sits on the same object as the sign, while the icon is a child with a
            // material of its own, whose alpha the fade test reads.
            sign.RewardText = &go.AddComponent<engine::TextLabel>();
            sign.PassengerIcon = &s.CreateGameObject("Icon", &go.GetTransform())
                                      .AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), engine::Material::Create("Icon"));
            return go;
        });
        Scene.RegisterTemplate(MoneySignTemplate, [](engine::Scene& s) -> engine::GameObject& {
            auto& go = s.CreateGameObject(MoneySignTemplate);
            auto& sign = go.AddComponent<game::RewardSign>();
            sign.RewardText = &go.AddComponent<engine::TextLabel>();
            sign.MoneyMeshRenderer = &s.CreateGameObject("Coin", &go.GetTransform())
                                          .AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), engine::Material::Create("Coin"));
            return go;
        });
        Scene.RegisterTemplate(GroupTemplate, [](engine::Scene& s) -> engine::GameObject& {
            auto& go = s.CreateGameObject(GroupTemplate);
            auto& group = go.AddComponent<game::LuggageGroup>();
            go.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), engine::Material::Create("Base"));
            // The holder is a child object, so it can be detached from its group and moved to the
            // belt while the base stays with the stand.
            group.LuggageHolder = &s.CreateGameObject("Holder", &go.GetTransform()).AddComponent<game::LuggageHolder>();
            return go;
        });
    }

    // The body runs before Remote is destroyed, so the service does not keep a pointer to a dead
    // object. The service is shared by the whole process: with two scenes alive at once, the first
    // to go would clear the configuration of the other.
    ~TrackScene() { engine::Services::InstallRemoteConfig(nullptr); }

    // Runner luggage as the game builds it: kinematic body, landing box, falling capsule.
    static engine::GameObject& BuildLuggage(engine::Scene& s) {
        auto& go = s.CreateGameObject(RunnerLuggageTemplate);
        go.Tag = TAGS::RUNNER_LUGGAGE;
        go.Layer = engine::Layers::RunnerLuggage;
        auto& luggage = go.AddComponent<game::RunnerLuggage>();
        // Both lists have four entries, one for each level from 1 to 4; the colour tests rely on
        // this length when they expect level 6 to use entry 3. Text is white on the first two
        // colours and black on the last two.
        luggage.Colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
        luggage.TextColors = {{1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};
        auto& body = go.AddComponent<engine::Rigidbody>();
        // The piece starts out moved by code and not by physics; the bad landing tests expect the
        // body to stop being kinematic once a piece turns wrong.
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetSize({0.6f, 0.4f, 0.6f});
        // Half the height of 0.4 is 0.2, so the box reaches from the pivot up to 0.4 and a piece
        // placed at y = 0 rests on the platform instead of sinking into it.
        box.SetCenter({0.0f, 0.2f, 0.0f});
        auto& capsule = go.AddComponent<engine::CapsuleCollider>();
        // Off at first, so the box is the collider in use; the tests expect the capsule to be on
        // for pieces that turned wrong.
        capsule.SetEnabled(false);
        auto& small = s.CreateGameObject("Small", &go.GetTransform());
        luggage.SmallLuggage = &small;
        luggage.LuggageMesh = &small.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), engine::Material::Create("Bag"));
        auto& big = s.CreateGameObject("Big", &go.GetTransform());
        luggage.BigLuggage = &big;
        luggage.BigLuggageMesh = &big.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), engine::Material::Create("Bag"));
        // The small look is shown first. The big one exists but is hidden, and its mesh can still
        // be coloured.
        big.SetActive(false);
        auto& ui = s.CreateGameObject("PassengerUI", &go.GetTransform());
        luggage.PassengerUIGroup = &ui;
        luggage.PassengerCount = &ui.AddComponent<engine::TextLabel>();
        // The label starts hidden, yet its text can be set and read while its object is inactive.
        ui.SetActive(false);
        return go;
    }

    // A pooled runner luggage of `level` at `position`.
    game::RunnerLuggage& SpawnLuggage(int level, const glm::vec3& position) {
        auto* luggage = Pool().SpawnItem<game::RunnerLuggage>(ObjectTypes::RunnerLuggage, position, &Pool().GetTransform(), true);
        // Spawning gives a piece its place, and Activate then gives it its level, colour and
        // label. Calling Activate again later changes the level of the same piece.
        luggage->Activate(level);
        return *luggage;
    }

    // A gate with every part the game shows: header labels, bar, looks and its collider.
    game::Door& AddGate(engine::Transform& parent, const std::string& name, int health, int value, GateType type) {
        // The door is wired up but not initialized here, so a test can still change its fields
        // before InitializeGates runs.
        auto& go = Scene.CreateGameObject(name, &parent);
        go.Tag = TAGS::INTERACTABLE;
        auto& door = go.AddComponent<game::Door>();
        door.DoorName = name;
        door.DefaultHealth = health;
        door.DefaultValue = value;
        door.Type = type;
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetIsTrigger(true);
        auto& header = Scene.CreateGameObject("Header", &go.GetTransform());
        // Labels, bar and both backgrounds hang under the header, so they move and scale with it;
        // the looks and the panel hang directly under the gate.
        door.HeaderCanvasGroup = &header.GetTransform();
        door.NameText = &Scene.CreateGameObject("Name", &header.GetTransform()).AddComponent<engine::TextLabel>();
        door.HealthText = &Scene.CreateGameObject("Health", &header.GetTransform()).AddComponent<engine::TextLabel>();
        auto& valueHolder = Scene.CreateGameObject("ValueHolder", &header.GetTransform());
        door.MultiplierText = &Scene.CreateGameObject("Value", &valueHolder.GetTransform()).AddComponent<engine::TextLabel>();
        auto& bar = Scene.CreateGameObject("BarHolder", &header.GetTransform());
        door.BarHolder = &bar;
        door.BarImage = &Scene.CreateGameObject("Bar", &bar.GetTransform()).AddComponent<engine::ImageQuad>();
        door.LockBG = &Scene.CreateGameObject("LockBG", &header.GetTransform()).AddComponent<engine::ImageQuad>();
        door.UnlockBG = &Scene.CreateGameObject("UnlockBG", &header.GetTransform()).AddComponent<engine::ImageQuad>();
        door.GreenObject = &Scene.CreateGameObject("Green", &go.GetTransform());
        door.RedObject = &Scene.CreateGameObject("Red", &go.GetTransform());
        door.GrayObject = &Scene.CreateGameObject("Gray", &go.GetTransform());
        door.GateObjects = {&Scene.CreateGameObject("RateLook", &go.GetTransform()),
            &Scene.CreateGameObject("RangeLook", &go.GetTransform())};
        // Two colours for the gate, given as red, green, blue and alpha from 0 to 1.
        door.Colors = {{0.6f, 0.36f, 1.0f, 1.0f}, {0.24f, 0.65f, 1.0f, 1.0f}};
        door.MeshRenderers = {&Scene.CreateGameObject("Panel", &go.GetTransform())
                                   .AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), engine::Material::Create("Panel"))};
        return door;
    }

    // A gate set of the given gates under one DoorGroups container.
    game::DoorGroup& AddGateSet(const std::string& name, const std::vector<std::pair<int, int>>& healthAndValue,
        GateType type = GateType::Rate) {
        // The container is made with the first set and shared by the later ones, so several sets
        // end up in one DoorGroups.
        if (!mGates) mGates = &Scene.CreateGameObject("DoorGroups").AddComponent<game::DoorGroups>();
        auto& go = Scene.CreateGameObject(name, &mGates->GetTransform());
        auto& group = go.AddComponent<game::DoorGroup>();
        // Numbers the gates in the order of the list: a set "A" with two pairs gets "A gate 0" and
        // "A gate 1", and doors keeps the same order.
        int i = 0;
        for (const auto& [health, value] : healthAndValue)
            group.doors.push_back(&AddGate(go.GetTransform(), name + " gate " + std::to_string(i++), health, value, type));
        return group;
    }

    // Needs at least one AddGateSet call before it, as the container is null until then. Call it
    // after the last set has been added and adjusted.
    void InitializeGates() { mGates->Initialize(Hub); }

    // Writes the level straight into the upgrade data without buying anything, so no coins are
    // needed.
    void SetTicketPower(int level) { Upgrades().GetIncrementalData(IncrementalTypes::TicketPower)->Level = level; }

    // Public, so a test can reach the configuration that the service has been pointed at.
    engine::MemoryRemoteConfig Remote;

private:
    // Null until the first gate set is added. The object belongs to the scene, so it is not
    // deleted here.
    game::DoorGroups* mGates = nullptr;
};

} // namespace game::testing
