/*
 * Builds the runner part of the game in memory and lets tests drive it frame by frame. The
 * constructor resets the engine's global state, installs in-memory services, registers templates
 * and hangs the managers below the hub; Start() then runs the hub's start-up, which makes a level
 * build its layout and with it the character. Layouts and tickets are made by functions that read
 * the public settings when they run, so a later change doesn't reach what is already built.
 * Pointers to the character or layout hold only until the next rebuild.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/MemoryAnalytics.h"
#include "engine/platform/MemoryHaptics.h"
#include "engine/platform/MemorySettings.h"
#include "engine/platform/Services.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/core/Animations.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/GameOptions.h"
#include "game/core/StateMachines.h"
#include "game/core/Swipe.h"
#include "game/core/Tap.h"
#include "game/core/TapOnTime.h"
#include "game/core/TAGS.h"
#include "game/feedback/VibrationsManager.h"
#include "game/pool/PoolManager.h"
#include "game/runner/InputManager.h"
#include "game/runner/Level.h"
#include "game/runner/LevelManager.h"
#include "game/runner/LevelPrefab.h"
#include "game/runner/Player.h"
#include "game/runner/PlayerSwipeController.h"
#include "game/runner/RightHand.h"
#include "game/runner/Ticket.h"
#include "game/save/IncrementalManager.h"
#include "game/save/JsonConverter.h"
#include "game/save/PlayerData.h"
#include "game/save/PlayerManager.h"

namespace game::testing {

// A pooled piece of runner luggage for the teardown checks: the pool's RunnerLuggage
// template makes these.
class Suitcase : public PoolObject {
public:
    // Counted per object, so a test can tell which piece was returned and whether it happened more
    // than once.
    int DeSpawned = 0;
    void OnDeSpawn() override { ++DeSpawned; }
};

// The runner part of the game scene, wired as the game wires it: the hub, the JSON store,
// the pool (with ticket and luggage templates), the player, upgrade, level, input and
// vibrations managers and the game options, plus `slots` level slots whose layouts hold a runner
// character on a track. Tests change the public settings before Start().
//
// The character's body animator only holds the five triggers (no states), so a test can
// read which triggers a state change left set. The hand's animator plays the real
// throwing loop: state "Run" at the "FireRate" speed with the events SpawnTicket at 0.05
// and Fire at 0.55 of its one-second cycle.
class RunnerScene {
public:
    // The name links three places: the registered template, the pool's entry and the built object.
    // They have to agree for the pool to find its template.
    static constexpr const char* TicketTemplate = "Ticket";
    static constexpr const char* LuggageTemplate = "Suitcase";

    // The members declared further down, the scene and the hub among them, exist by the time this
    // body runs. Time, input, screen and services are global, so they are reset first, or a test
    // would start with what the one before it left.
    explicit RunnerScene(int slots = 3) {
        engine::Time::Reset();
        engine::Time::SetFixedStep(true);
        engine::Input::Reset();
        engine::Screen::Reset();
        // The services keep pointers to members of this object, which is why the destructor has to
        // take them out again.
        engine::Services::InstallSettings(&Settings);
        engine::Services::InstallAnalytics(&Analytics);
        engine::Services::InstallHaptics(&Haptics);

        // The return type is spelled out because a lambda would otherwise return the object by
        // value instead of a reference to it.
        Scene.RegisterTemplate(TicketTemplate, [this](engine::Scene& s) -> engine::GameObject& { return BuildTicket(s); });
        Scene.RegisterTemplate(LuggageTemplate, [](engine::Scene& s) -> engine::GameObject& {
            auto& go = s.CreateGameObject(LuggageTemplate);
            go.AddComponent<Suitcase>();
            return go;
        });

        // The options come first because Options() on the next line dereferences this pointer. The
        // same holds for the other accessors: each works only once its manager has been set here.
        Hub.GameOptions = &Add<game::GameOptions>("GameOptions");
        Options().Mechanics = {&Add<game::Swipe>("Swipe"), &Add<game::Tap>("Tap"), &Add<game::TapOnTime>("TapOnTime")};
        Hub.JsonConverter = &Add<game::JsonConverter>("JsonConverter");
        Hub.InputManager = &Add<game::InputManager>("InputManager");
        Hub.PoolManager = &Add<game::PoolManager>("PoolManager");
        Hub.PlayerManager = &Add<game::PlayerManager>("PlayerManager");
        Hub.IncrementalManager = &Add<game::IncrementalManager>("IncrementalManager");
        Hub.LevelManager = &Add<game::LevelManager>("LevelManager");
        Hub.VibrationsManager = &Add<game::VibrationsManager>("VibrationsManager");

        Pool().PoolPrefabs = {{"", ObjectTypes::Passenger}, {"", ObjectTypes::RewardSign}, {"", ObjectTypes::Luggage},
            {TicketTemplate, ObjectTypes::Ticket}, {LuggageTemplate, ObjectTypes::RunnerLuggage},
            {"", ObjectTypes::PassengerRewardSign}, {"", ObjectTypes::WhirlwindParticle}};
        // The usual mode for these tests; a test can still change it before StartGame().
        Players().CurrentGameMode = GameMode::Runner;
        Upgrades().IncrementalDataList = {
            {"Ticket Power", IncrementalTypes::TicketPower, 1, 10, 10, IncrementalUpdateType::Increase, 0.0f, 10.0f, {}},
        };
        // Names count from 1, so three slots use "Layout 1" to "Layout 3".
        for (int i = 0; i < slots; ++i) AddSlot("Layout " + std::to_string(i + 1));
    }

    // This body runs before any member is destroyed, so the scene is taken down with no services
    // installed and nothing keeps a pointer to the three memory objects. Input and the time scale
    // are put back for whatever test comes next.
    ~RunnerScene() {
        engine::Services::InstallHaptics(nullptr);
        engine::Services::InstallAnalytics(nullptr);
        engine::Services::InstallSettings(nullptr);
        engine::Input::Reset();
        engine::Time::SetTimeScale(1.0f);
    }

    // A level slot with a layout template of its own (built here unless `ownTemplate`,
    // when the test has registered it).
    game::Level& AddSlot(const std::string& layoutTemplate, bool ownTemplate = false) {
        // The name is captured by value, since the function is called long after the argument is
        // gone.
        if (!ownTemplate)
            Scene.RegisterTemplate(layoutTemplate, [this, layoutTemplate](engine::Scene& s) -> engine::GameObject& {
                return BuildLayout(s, layoutTemplate);
            });
        auto& slot = Scene.CreateGameObject("Slot " + layoutTemplate, &Levels().GetTransform());
        auto& level = slot.AddComponent<game::Level>();
        level.LevelPrefab = layoutTemplate;
        // Slots begin inactive, so none is in play until the level manager picks one.
        slot.SetActive(false);
        Levels().Levels.push_back(&level);
        return level;
    }

    // What an earlier run saved: the record the game loads at start-up.
    void StoreLevels(int levelNumber, int selectedLevelNumber = 0) {
        // Call it before Start(), since a record stored later comes too late for loading. Going
        // through the record's own JSON text keeps tests free of the storage format.
        game::PlayerData record;
        record.LevelNumber = levelNumber;
        record.SelectedLevelNumber = selectedLevelNumber;
        Settings.SetString(Constants::PLAYER_DATA, record.ToJsonText());
        Settings.Save();
    }

    void Start() { Hub.Startup(); }
    // Doesn't apply fed touches; a test that moves the pointer needs Frame() instead.
    void Frames(int n) { Scene.RunFrames(n); }
    // A frame after the pointer's fed events are applied.
    void Frame() {
        // Has to come before the scene's frame, or the components would still see the pointer of
        // the frame before.
        engine::Input::BeginFrame();
        Scene.RunFrame();
    }

    game::PoolManager& Pool() { return *Hub.PoolManager; }
    game::PlayerManager& Players() { return *Hub.PlayerManager; }
    game::IncrementalManager& Upgrades() { return *Hub.IncrementalManager; }
    game::LevelManager& Levels() { return *Hub.LevelManager; }
    game::InputManager& Input() { return *Hub.InputManager; }
    game::GameOptions& Options() { return *Hub.GameOptions; }
    game::PlayerData& Record() { return Hub.JsonConverter->PlayerData; }

    // Null while no character exists, and a different object after each rebuild, so don't keep the
    // pointer across one.
    game::Player* CurrentPlayer() { return Players().CurrentPlayer.Get(); }
    game::LevelPrefab* Layout() {
        // Null both when no level is activated and when the activated one has no layout built.
        game::Level* level = Levels().GetActivatedLevel();
        return level ? level->TempLevelPrefab.Get() : nullptr;
    }
    // Name of the layout template that is built now ("" when none is).
    std::string BuiltLayout() {
        game::LevelPrefab* layout = Layout();
        // Works because a layout's root object bears its template's name; a template that a test
        // registers itself has to do the same.
        return layout ? layout->GetGameObject().Name() : std::string();
    }

    // Tickets out of the pool that are flying now.
    std::vector<game::Ticket*> FlyingTickets() {
        // The search also finds tickets held in a hand; CanFly, which is set when the hand fires
        // one, tells them apart.
        std::vector<game::Ticket*> out;
        for (game::Ticket* t : Scene.FindObjectsOfType<game::Ticket>())
            if (t->CanFly) out.push_back(t);
        return out;
    }

    // An interactable wall across the track at `z`, `width` wide.
    engine::GameObject& AddWall(const std::string& name, float z, float width = 4.0f) {
        // The box is centred at height 1 and is 3 high, so it covers the character from the track
        // up. At the default width it reaches 2 to either side, beyond the steering limit of 1.8,
        // so it can't be passed by. Being 0.2 thick, it meets the character's 0.3 radius about 0.4
        // before z: a wall at 3 is touched at about 2.6.
        auto& go = Scene.CreateGameObject(name);
        go.Tag = TAGS::INTERACTABLE;
        go.GetTransform().SetPosition({0.0f, 1.0f, z});
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize({width, 3.0f, 0.2f});
        return go;
    }

    static std::shared_ptr<const engine::AnimatorController> BodyController() {
        auto c = std::make_shared<engine::AnimatorController>();
        for (const char* t : {StateMachines::IDLE, StateMachines::RUN, StateMachines::DIE, StateMachines::WIN,
                 StateMachines::FAIL})
            c->AddTrigger(t);
        return c;
    }

    // Times are in cycles, so the fire rate scales them: at 1.5 a cycle takes 0.67 s, with the
    // ticket taken at 0.03 s and thrown at 0.37 s. The clip loops, so throwing goes on until a
    // trigger leads out of the state.
    static std::shared_ptr<const engine::AnimatorController> HandController() {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddTrigger(StateMachines::IDLE);
        c->AddTrigger(StateMachines::RUN);
        c->AddFloat(Animations::FIRE_RATE, 1.0f);
        auto loop = std::make_shared<engine::AnimationClip>("Throw", 1.0f, true);
        // The ticket must be taken before the throw, or the first cycle would fire with an empty
        // hand.
        loop->AddEvent(0.05f, RightHand::SpawnTicketEvent);
        loop->AddEvent(0.55f, RightHand::FireEvent);
        // Has no clip and so no events, which is why a hand in this state neither takes nor throws
        // tickets.
        c->AddState(StateMachines::IDLE, nullptr);
        c->AddState(StateMachines::RUN, loop).SpeedParameter = Animations::FIRE_RATE;
        c->DefaultState = StateMachines::IDLE;
        // Transitions from any state let the hand stop in the middle of a cycle instead of waiting
        // for its end.
        c->AddAnyStateTransition(StateMachines::IDLE).WhenTrigger(StateMachines::IDLE);
        c->AddAnyStateTransition(StateMachines::RUN).WhenTrigger(StateMachines::RUN);
        return c;
    }

    // Ticket colours of the template, level 1 to 5.
    std::vector<glm::vec4> TicketColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}};
    // Given to a ticket when it is built, so set it before the pool makes its first one.
    float TicketSpeed = 12.0f;
    // Where a layout's character starts, and its speed.
    glm::vec3 PlayerStart{0.0f, 0.0f, 0.0f};
    float PlayerSpeed = 5.0f;

    // The order of these members matters. The scene comes after the services, so it is destroyed
    // before them, and the hub's reference comes after the scene because its initializer creates
    // the object in it.
    engine::MemorySettings Settings;
    engine::MemoryAnalytics Analytics;
    engine::MemoryHaptics Haptics;
    engine::Scene Scene;
    game::GameManager& Hub = Scene.CreateGameObject("GameManager").AddComponent<game::GameManager>();

private:
    template <class T>
    T& Add(const char* name) {
        // Each manager gets an object of its own below the hub's.
        return Scene.CreateGameObject(name, &Hub.GetTransform()).AddComponent<T>();
    }

    // Builds what the pool hands out: a flying ticket with collider, mesh, trail and level label.
    engine::GameObject& BuildTicket(engine::Scene& s) {
        auto& go = s.CreateGameObject(TicketTemplate);
        auto& ticket = go.AddComponent<game::Ticket>();
        ticket.Colors = TicketColors;
        ticket.Speed = TicketSpeed;
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize({0.2f, 0.2f, 0.2f});
        // Off at first, so a ticket makes no contacts until its collider is switched on.
        box.SetEnabled(false);
        go.AddComponent<engine::MeshRenderer>();
        ticket.TrailRenderer = &go.AddComponent<engine::TrailRenderer>();
        auto& label = s.CreateGameObject("LevelText", &go.GetTransform());
        ticket.LevelText = &label.AddComponent<engine::TextLabel>();
        return go;
    }

    // Builds one level's content: the root holds the character, and the right hand and the
    // left-hand ticket both sit below NormalHands, so hiding that one object covers the two.
    // Components are linked here by pointer, the way the character and the hand expect to find
    // them.
    engine::GameObject& BuildLayout(engine::Scene& s, const std::string& name) {
        auto& root = s.CreateGameObject(name);
        auto& layout = root.AddComponent<game::LevelPrefab>();

        auto& character = s.CreateGameObject("Player", &root.GetTransform());
        character.Tag = TAGS::PLAYER;
        // Local to the root, so the start moves along with the place where the layout is put.
        character.GetTransform().SetLocalPosition(PlayerStart);
        auto& player = character.AddComponent<game::Player>();
        player.Speed = PlayerSpeed;
        character.AddComponent<engine::Animator>().Controller = BodyController();
        player.PlayerSwipeController = &character.AddComponent<game::PlayerSwipeController>();
        auto& capsule = character.AddComponent<engine::CapsuleCollider>();
        capsule.SetIsTrigger(true);
        capsule.SetRadius(0.3f);
        capsule.SetHeight(1.8f);
        // Half the height of 1.8, so the capsule stands on the track instead of reaching below it.
        capsule.SetCenter({0.0f, 0.9f, 0.0f});

        auto& hands = s.CreateGameObject("NormalHands", &character.GetTransform());
        player.NormalHands = &hands;
        auto& handObject = s.CreateGameObject("RightHand", &hands.GetTransform());
        handObject.GetTransform().SetLocalPosition({0.4f, 1.2f, 0.2f});
        auto& hand = handObject.AddComponent<game::RightHand>();
        handObject.AddComponent<engine::Animator>().Controller = HandController();
        auto& ticketPos = s.CreateGameObject("TicketPos", &handObject.GetTransform());
        hand.TicketPos = &ticketPos.GetTransform();
        player.RightHand = &hand;

        auto& leftTicket = s.CreateGameObject("LeftHandTicket", &hands.GetTransform());
        // Only shows the current level: it has no collider, mesh or trail, and it is not taken
        // from the pool.
        auto& held = leftTicket.AddComponent<game::Ticket>();
        held.Colors = TicketColors;
        auto& heldLabel = s.CreateGameObject("LevelText", &leftTicket.GetTransform());
        held.LevelText = &heldLabel.AddComponent<engine::TextLabel>();
        player.LeftHandTickets.push_back(&held);

        auto& spawn = s.CreateGameObject("TicketSpawnPos", &character.GetTransform());
        spawn.GetTransform().SetLocalPosition({0.0f, 1.2f, 0.5f});
        player.TicketSpawnPos = &spawn.GetTransform();
        player.CameraTransform = &character.GetTransform();

        // Set last, when the character is complete; the layout is the way from a level to its
        // character.
        layout.Player = &player;
        return root;
    }
};

} // namespace game::testing
