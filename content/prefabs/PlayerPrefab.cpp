/*
 * Builds the runner and the two animator controllers that drive it. The root carries the Player,
 * the steering, the contact trigger and the body animator, while the right hand has an animator of
 * its own, so throwing runs independently of the body's movement. The controllers come from the
 * scene's resource cache. The hand's clip also times the tickets through events that name actions
 * of RightHand. BuildPlayer creates the body, both sets of hands and the anchor points, and stores
 * pointers to them on the Player.
 */
#include "content/prefabs/PlayerPrefab.h"

#include "content/prefabs/MiniGameHandsPrefab.h"
#include "game/levelend/MiniGameHands.h"
#include "content/prefabs/Shapes.h"
#include "content/prefabs/TicketPrefab.h"
#include "engine/core/ResourceCache.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Animations.h"
#include "game/core/StateMachines.h"
#include "game/core/TAGS.h"
#include "game/runner/Player.h"
#include "game/runner/PlayerSwipeController.h"
#include "game/runner/RightHand.h"
#include "game/runner/Ticket.h"

namespace content {

namespace {

constexpr const char* Skin = "#F2C6A0";
constexpr const char* Uniform = "#2F80ED";
constexpr const char* Trousers = "#1F2D3D";
constexpr const char* Cap = "#E63946";

// Where the right hand rests, relative to the character's feet.
constexpr glm::vec3 HandRest{0.36f, 1.05f, 0.12f};

std::shared_ptr<engine::AnimationClip> BodyClip(const char* name, float length, bool loop) {
    return std::make_shared<engine::AnimationClip>(name, length, loop);
}

// Every state is reached from any other by its trigger.
void AddTriggeredStates(engine::AnimatorController& c) {
    for (const auto& state : c.States) c.AddAnyStateTransition(state.Name).WhenTrigger(state.Name).CrossFade(0.1f);
}

} // namespace

std::shared_ptr<const engine::AnimatorController> RunnerBodyController(engine::Scene& scene) {
    // The cache is asked by key, and the lambda builds the controller for it. Runners share the
    // result, which is why it is handed out as const.
    return scene.GetSystem<engine::ResourceCache>().Get<const engine::AnimatorController>("RunnerBody", [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->Name = "RunnerBody";
        for (const char* trigger :
            {game::StateMachines::IDLE, game::StateMachines::RUN, game::StateMachines::DIE, game::StateMachines::WIN,
                game::StateMachines::FAIL})
            c->AddTrigger(trigger);

        auto idle = BodyClip("Idle", 2.0f, true); // breathing
        // The track addresses its target by name: "Body" must match the child that BuildPlayer
        // creates under the animator's object.
        idle->AddScaleTrack("Body", engine::Interpolation::Smooth)
            .AddKey(0.0f, {1.0f, 1.0f, 1.0f})
            .AddKey(1.0f, {1.0f, 1.02f, 1.0f})
            .AddKey(2.0f, {1.0f, 1.0f, 1.0f});
        auto run = BodyClip("Run", 0.4f, true); // a bob and a sway per stride pair
        // Two bobs fit into one sway: the body rises at 0.1 and 0.3, while the roll goes from 3 to
        // -3 degrees and back once. The first and last keys are equal, so the loop closes without
        // a jump.
        run->AddPositionTrack("Body", engine::Interpolation::Smooth)
            .AddKey(0.0f, {0.0f, 0.0f, 0.0f})
            .AddKey(0.1f, {0.0f, 0.06f, 0.0f})
            .AddKey(0.2f, {0.0f, 0.0f, 0.0f})
            .AddKey(0.3f, {0.0f, 0.06f, 0.0f})
            .AddKey(0.4f, {0.0f, 0.0f, 0.0f});
        run->AddRotationTrack("Body", engine::Interpolation::Smooth)
            .AddEulerKey(0.0f, {8.0f, 0.0f, 3.0f})
            .AddEulerKey(0.2f, {8.0f, 0.0f, -3.0f})
            .AddEulerKey(0.4f, {8.0f, 0.0f, 3.0f});
        // Not looped, since a repeat would snap the fallen body upright again.
        auto die = BodyClip("Die", 0.5f, false); // falls backwards
        die->AddRotationTrack("Body").AddEulerKey(0.0f, {0.0f, 0.0f, 0.0f}).AddEulerKey(0.5f, {-85.0f, 0.0f, 0.0f});
        auto win = BodyClip("Win", 0.6f, true); // hops on the spot
        win->AddPositionTrack("Body", engine::Interpolation::Smooth)
            .AddKey(0.0f, {0.0f, 0.0f, 0.0f})
            .AddKey(0.3f, {0.0f, 0.35f, 0.0f})
            .AddKey(0.6f, {0.0f, 0.0f, 0.0f});
        auto fail = BodyClip("Fail", 0.5f, false); // slumps forward
        fail->AddRotationTrack("Body").AddEulerKey(0.0f, {0.0f, 0.0f, 0.0f}).AddEulerKey(0.5f, {25.0f, 0.0f, 0.0f});

        c->AddState(game::StateMachines::IDLE, idle);
        c->AddState(game::StateMachines::RUN, run);
        c->AddState(game::StateMachines::DIE, die);
        c->AddState(game::StateMachines::WIN, win);
        c->AddState(game::StateMachines::FAIL, fail);
        c->DefaultState = game::StateMachines::IDLE;
        AddTriggeredStates(*c);
        return c;
    });
}

// Knows only the idle and run triggers, unlike the body's controller. The hand needs no clips for
// dying, winning or failing.
std::shared_ptr<const engine::AnimatorController> RunnerHandController(engine::Scene& scene) {
    return scene.GetSystem<engine::ResourceCache>().Get<const engine::AnimatorController>("RunnerHand", [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->Name = "RunnerHand";
        c->AddTrigger(game::StateMachines::IDLE);
        c->AddTrigger(game::StateMachines::RUN);
        c->AddFloat(game::Animations::FIRE_RATE, 1.0f);

        auto rest = std::make_shared<engine::AnimationClip>("HandIdle", 1.0f, true);
        // The same constant places the hand in BuildPlayer, so the idle clip holds it exactly
        // where it was built.
        rest->AddPositionTrack("").AddKey(0.0f, HandRest);

        // One throw per second of clip: the hand takes a ticket low and behind, swings it
        // up and forward, lets go, and comes back. Played at the fire rate.
        auto throwLoop = std::make_shared<engine::AnimationClip>("HandThrow", 1.0f, true);
        // The hand moves from (0.36, 1.05, 0.12) back to z = -0.13 at 0.3 and forward to (0.36,
        // 1.3, 0.47) at 0.55. It ends where it began, so throws follow each other smoothly.
        throwLoop->AddPositionTrack("", engine::Interpolation::Smooth)
            .AddKey(0.0f, HandRest)
            .AddKey(0.3f, HandRest + glm::vec3(0.0f, 0.05f, -0.25f))
            .AddKey(0.55f, HandRest + glm::vec3(0.0f, 0.25f, 0.35f))
            .AddKey(1.0f, HandRest);
        throwLoop->AddRotationTrack("", engine::Interpolation::Smooth)
            .AddEulerKey(0.0f, {0.0f, 0.0f, 0.0f})
            .AddEulerKey(0.3f, {40.0f, 0.0f, 0.0f})
            .AddEulerKey(0.55f, {-50.0f, 0.0f, 0.0f})
            .AddEulerKey(1.0f, {0.0f, 0.0f, 0.0f});
        // The ticket has to appear before it can be fired, so this event comes half a clip second
        // ahead of the other. The release at 0.55 coincides with the foremost key of the swing; if
        // that key moves, the event must move with it. Only the throwing clip has events, so an
        // idle hand makes no tickets.
        throwLoop->AddEvent(0.05f, game::RightHand::SpawnTicketEvent);
        throwLoop->AddEvent(0.55f, game::RightHand::FireEvent);

        c->AddState(game::StateMachines::IDLE, rest);
        // The parameter scales the state's playback, events included. At a fire rate of 2 the
        // one-second clip lasts half a second, which gives two throws per second.
        c->AddState(game::StateMachines::RUN, throwLoop).SpeedParameter = game::Animations::FIRE_RATE;
        c->DefaultState = game::StateMachines::IDLE;
        AddTriggeredStates(*c);
        return c;
    });
}

engine::GameObject& BuildPlayer(engine::Scene& scene, const LevelPlayerData& data, const TicketData& ticketData,
    engine::Transform* parent) {
    engine::GameObject& root = scene.CreateGameObject("Player", parent);
    root.Tag = game::TAGS::PLAYER;
    engine::Transform& t = root.GetTransform();
    t.SetLocalPosition(data.Position);

    auto& player = root.AddComponent<game::Player>();
    player.Speed = data.Speed;
    // The animator sits on the root and moves the Body child by name, so the root's own transform
    // stays free for running and steering.
    root.AddComponent<engine::Animator>().Controller = RunnerBodyController(scene);
    auto& steering = root.AddComponent<game::PlayerSwipeController>();
    steering.SwipeSpeed = data.SwipeSpeed;
    player.PlayerSwipeController = &steering;

    auto& contact = root.AddComponent<engine::CapsuleCollider>();
    contact.SetIsTrigger(true);
    contact.SetRadius(0.35f);
    contact.SetHeight(1.8f);
    // Centred at half its height, so the capsule spans 0 to 1.8, from the feet to just above the
    // cap, whose top is at 1.77.
    contact.SetCenter({0.0f, 0.9f, 0.0f});

    // The body (what the body animator moves): trousers, uniform, head and cap.
    engine::GameObject& body = scene.CreateGameObject("Body", &t);
    engine::Transform& b = body.GetTransform();
    AddShape(scene, b, "Legs", engine::Mesh::RoundedBox({0.42f, 0.78f, 0.28f}, 0.1f), PaletteMaterial(scene, Trousers),
        {0.0f, 0.39f, 0.0f})
        .GetComponent<engine::MeshRenderer>()
        ->CastShadow = true;
    // The torso starts at 1.08 - 0.31 = 0.77 and the legs end at 0.78, so the two overlap slightly
    // and no gap shows between them.
    AddShape(scene, b, "Torso", engine::Mesh::RoundedBox({0.56f, 0.62f, 0.34f}, 0.12f), PaletteMaterial(scene, Uniform),
        {0.0f, 1.08f, 0.0f});
    AddShape(scene, b, "Head", engine::Mesh::Sphere(0.19f), PaletteMaterial(scene, Skin), {0.0f, 1.58f, 0.0f});
    AddShape(scene, b, "Cap", engine::Mesh::Cylinder(0.2f, 0.1f), PaletteMaterial(scene, Cap), {0.0f, 1.72f, 0.0f});
    AddShape(scene, b, "Visor", engine::Mesh::Box({0.3f, 0.025f, 0.16f}), PaletteMaterial(scene, Cap), {0.0f, 1.68f, 0.2f});

    // The hands that run and throw; hidden while the mini-game hands play.
    engine::GameObject& hands = scene.CreateGameObject("NormalHands", &t);
    player.NormalHands = &hands;

    engine::GameObject& right = AddShape(scene, hands.GetTransform(), "RightHand", engine::Mesh::Sphere(0.09f),
        PaletteMaterial(scene, Skin), HandRest);
    auto& hand = right.AddComponent<game::RightHand>();
    right.AddComponent<engine::Animator>().Controller = RunnerHandController(scene);
    // A child of the right hand, so the spot follows the hand through its swing.
    engine::GameObject& ticketPos = scene.CreateGameObject("TicketPos", &right.GetTransform());
    ticketPos.GetTransform().SetLocalPosition({0.0f, 0.08f, 0.06f});
    hand.TicketPos = &ticketPos.GetTransform();
    player.RightHand = &hand;

    engine::GameObject& left = AddShape(scene, hands.GetTransform(), "LeftHand", engine::Mesh::Sphere(0.09f),
        PaletteMaterial(scene, Skin), {-0.36f, 1.0f, 0.18f});
    engine::GameObject& held = BuildHeldTicket(scene, ticketData);
    // Attached first and placed afterwards, because the offset and the tilt are meant relative to
    // the left hand.
    held.GetTransform().SetParent(&left.GetTransform(), false);
    held.GetTransform().SetLocalPosition({0.0f, 0.09f, 0.0f});
    held.GetTransform().SetLocalEulerAngles({-60.0f, 0.0f, 0.0f});
    player.LeftHandTickets.push_back(held.GetComponent<game::Ticket>());

    // The hands of the milestone mini game, shown in place of the running ones.
    player.MiniGameHands = &BuildMiniGameHands(scene, t);

    // Tickets fly FireRange beyond this point, ahead of the chest.
    engine::GameObject& spawn = scene.CreateGameObject("TicketSpawnPos", &t);
    spawn.GetTransform().SetLocalPosition({0.0f, 1.2f, 0.5f});
    player.TicketSpawnPos = &spawn.GetTransform();

    // Gets no offset here, but as a child of the root it travels with the player.
    engine::GameObject& anchor = scene.CreateGameObject("CameraTransform", &t);
    player.CameraTransform = &anchor.GetTransform();
    return root;
}

} // namespace content
