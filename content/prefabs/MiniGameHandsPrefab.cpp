/*
 * Builds the pair of hands used in the mini game and an animator controller for each. Both hands
 * hang below one root under the player, and MiniGameHands on that root receives the two animators
 * and the luggage spot. The root is switched off at the end, which hides everything at once.
 */
#include "content/prefabs/MiniGameHandsPrefab.h"

#include <memory>

#include "content/prefabs/Shapes.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationTrack.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "game/levelend/MiniGameHands.h"

namespace content {

namespace {

constexpr const char* Skin = "#F2C6A0";

// Idle holds still; Throw pushes the hand forward and back within one second (its speed
// is set to 1 / interval by the hands, so one throw fills one cycle).
std::shared_ptr<const engine::AnimatorController> HandController(const glm::vec3& rest) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddTrigger("Idle");
    c->AddTrigger("Throw");
    auto idle = std::make_shared<engine::AnimationClip>("Idle", 1.0f, true);
    idle->AddPositionTrack("").AddKey(0.0f, rest);
    // The push peaks at 0.2 and is back at 0.6, which leaves a pause before the next throw. The
    // left hand goes from (-0.3, 1.05, 0.35) to (-0.3, 1.2, 0.7) and back.
    auto push = std::make_shared<engine::AnimationClip>("Throw", 1.0f, false);
    push->AddPositionTrack("")
        .AddKey(0.0f, rest)
        .AddKey(0.2f, rest + glm::vec3(0.0f, 0.15f, 0.35f))
        .AddKey(0.6f, rest);
    c->AddState("Idle", idle);
    c->AddState("Throw", push);
    c->DefaultState = "Idle";
    c->AddAnyStateTransition("Idle").WhenTrigger("Idle");
    c->AddAnyStateTransition("Throw").WhenTrigger("Throw");
    return c;
}

} // namespace

game::MiniGameHands& BuildMiniGameHands(engine::Scene& scene, engine::Transform& player) {
    engine::GameObject& root = scene.CreateGameObject("MiniGameHands", &player);
    auto& hands = root.AddComponent<game::MiniGameHands>();
    const glm::vec3 leftRest{-0.3f, 1.05f, 0.35f};
    const glm::vec3 rightRest{0.3f, 1.05f, 0.35f};
    engine::GameObject& left = AddShape(scene, root.GetTransform(), "LeftHand",
        engine::Mesh::RoundedBox({0.16f, 0.06f, 0.2f}, 0.03f), PaletteMaterial(scene, Skin), leftRest);
    engine::GameObject& right = AddShape(scene, root.GetTransform(), "RightHand",
        engine::Mesh::RoundedBox({0.16f, 0.06f, 0.2f}, 0.03f), PaletteMaterial(scene, Skin), rightRest);
    auto& la = left.AddComponent<engine::Animator>();
    la.Controller = HandController(leftRest);
    auto& ra = right.AddComponent<engine::Animator>();
    ra.Controller = HandController(rightRest);
    hands.LHAnimator = &la;
    hands.RHAnimator = &ra;
    auto& spawn = scene.CreateGameObject("LuggageSpawnPos", &root.GetTransform());
    // Midway between the hands, and slightly above and ahead of them.
    spawn.GetTransform().SetLocalPosition({0.0f, 1.1f, 0.4f});
    hands.LuggageSpawnPos = &spawn.GetTransform();
    root.SetActive(false);
    return hands;
}

} // namespace content
