/*
 * Handles a pooled piece of luggage from its throw to its return to the pool. Place flies it to a
 * spot, then CheckMerge probes downwards and the tag of what it hits selects one outcome: stay,
 * merge into the piece below, or go wrong through Die or Fall. Merged and wrong pieces end in
 * SelfDeSpawn, while one that stays is handed to the active milestone. Level drives the colours
 * and the caption, and OnDeSpawn restores the object for its next use.
 */
#include "game/runner/RunnerLuggage.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/core/TAGS.h"
#include "game/pool/PoolManager.h"
#include "game/runner/Milestone.h"
#include "game/runner/PassengerRewardSign.h"
#include "game/runner/Player.h"
#include "game/save/PlayerManager.h"

namespace game {

namespace {

constexpr glm::vec4 WrongColor{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float PlaceDuration = 0.35f;
constexpr float LandingProbeHeight = 5.0f;
constexpr float LandingProbeDistance = 200.0f;

game::Player* CurrentPlayer(game::PlayerManager* players) {
    return players ? players->CurrentPlayer.Get() : nullptr;
}

} // namespace

// Levels count from 1 and indices from 0, and levels past the last colour keep it: with 5 colours,
// level 1 gives 0, level 5 gives 4 and level 9 also gives 4. Zero colours must return early, as
// the clamp needs an upper bound of at least 1.
std::size_t RunnerLuggage::ColorIndex(int level, std::size_t colorCount) {
    if (colorCount == 0) return 0;
    const int clamped = std::clamp(level, 1, static_cast<int>(colorCount));
    return static_cast<std::size_t>(clamped - 1);
}

void RunnerLuggage::Initialize(game::GameManager& gameManager) {
    PoolObject::Initialize(gameManager);
    mPlayerManager = gameManager.PlayerManager;
    mPoolManager = gameManager.PoolManager;
    mMpb = engine::MaterialPropertyBlock{};
}

void RunnerLuggage::Activate(int level) {
    Level = level;
    UpdateColorByLevel();
}

void RunnerLuggage::UpdateColorByLevel() {
    const std::size_t i = ColorIndex(Level, Colors.size());
    if (!Colors.empty()) ApplyBodyColor(Colors[i]);
    if (engine::TextLabel* label = PassengerCount.Get()) {
        label->Text = "+" + std::to_string(Level);
        // The index was clamped to the size of Colors, so a shorter TextColors needs its own
        // check; past its end the label keeps the colour it had.
        if (i < TextColors.size()) label->Color = TextColors[i];
    }
}

void RunnerLuggage::ApplyBodyColor(const glm::vec4& color) {
    // The block tints these renderers and leaves the material itself alone. It also stores the
    // colour that BodyColor returns, which is where the fade to red starts.
    mMpb.SetColor(engine::Material::BaseColor, color);
    if (engine::MeshRenderer* small = LuggageMesh.Get()) small->SetPropertyBlock(mMpb);
    if (engine::MeshRenderer* big = BigLuggageMesh.Get()) big->SetPropertyBlock(mMpb);
}

glm::vec4 RunnerLuggage::BodyColor() const {
    return mMpb.GetColor(engine::Material::BaseColor);
}

// Swaps the small model for the big one and shows the passenger caption. OnDeSpawn reverses all
// three switches.
void RunnerLuggage::SetLuggageToMiniGame() {
    if (engine::GameObject* ui = PassengerUIGroup.Get()) ui->SetActive(true);
    if (engine::GameObject* small = SmallLuggage.Get()) small->SetActive(false);
    if (engine::GameObject* big = BigLuggage.Get()) big->SetActive(true);
}

// Covers the three tween targets this class uses: the transform for moves and shrinking, the
// object itself for the red fade, and the big model for the pop in Evolve. One left out would go
// on changing a piece already in its next use.
void RunnerLuggage::StopTweens() {
    engine::Tweens::Kill(Transform());
    engine::Tweens::Kill(*this);
    if (engine::GameObject* big = BigLuggage.Get()) engine::Tweens::Kill(big->GetTransform());
}

void RunnerLuggage::Place(const glm::vec3& toPlacePosition) {
    // Off during the flight, so another piece's probe cannot take this one for something lying on
    // the spot.
    if (engine::BoxCollider* box = BoxCollider()) box->SetEnabled(false);
    Transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    engine::Tweens::Move(Transform(), toPlacePosition, PlaceDuration).OnComplete([this] { CheckMerge(); });
}

// Decides the landing. The outcome is stored in mLastLanding before its handler runs, and the last
// line reads it to decide about the collider.
void RunnerLuggage::CheckMerge() {
    engine::BoxCollider* box = BoxCollider();
    // Without a box there is no shape to probe with, so the piece counts as having missed.
    if (!box) {
        mLastLanding = Landing::Died;
        Die();
        return;
    }
    box->SetEnabled(false); // the test must not see the luggage itself
    // Starting 5 units up lets the cast meet things from above, so the topmost one decides. A box
    // centred at y = 1 is cast from y = 6 down to y = -194.
    const glm::vec3 centre = box->Bounds().Center + glm::vec3(0.0f, LandingProbeHeight, 0.0f);
    const auto hit = engine::Physics::BoxCast(GetScene(), centre, box->Size() * 0.5f, glm::vec3(0.0f, -1.0f, 0.0f),
        glm::quat(1.0f, 0.0f, 0.0f, 0.0f), LandingProbeDistance, LayerMask);
    engine::Collider* other = hit ? hit->Collider.Get() : nullptr;

    if (!other) {
        mLastLanding = Landing::Died;
        Die();
    } else if (other->GetGameObject().CompareTag(TAGS::BOX)) {
        mLastLanding = Landing::Died;
        Die();
    } else if (other->GetGameObject().CompareTag(TAGS::BORDER)) {
        mLastLanding = Landing::Fell;
        Fall();
    } else if (other->GetGameObject().CompareTag(TAGS::RUNNER_LUGGAGE)) {
        game::RunnerLuggage* below = other->GetComponentInParent<game::RunnerLuggage>();
        // A piece already marked wrong is on its way out and must not gain a level, so this one
        // stays without a passenger sign.
        if (!below || below->Wrong) {
            mLastLanding = Landing::StayedOnWrong;
            Stay(false);
        } else {
            mLastLanding = Landing::Merged;
            Merge(*below);
        }
    } else {
        mLastLanding = Landing::Landed;
        Stay(true);
    }
    // Back on, except for a piece that merged (it shrinks away and must not take the next
    // piece thrown onto the spot) or one that fell (its capsule is its body now).
    if (mLastLanding != Landing::Merged && mLastLanding != Landing::Fell) box->SetEnabled(true);
}

void RunnerLuggage::Stay(bool withSign) {
    if (engine::BoxCollider* box = BoxCollider()) box->SetEnabled(true);
    // It stays where it landed and belongs to the milestone being played, which counts it.
    if (game::Player* player = CurrentPlayer(mPlayerManager.Get()))
        if (game::Milestone* milestone = player->ActiveMilestone.Get()) milestone->AddLuggage(*this);
    // A landing shows the full level, a merge only the 1 that Evolve adds: a level 3 piece shows 3
    // on landing, then 1 when another merges into it.
    if (withSign) SpawnPassengerSign(Level);
}

void RunnerLuggage::SpawnPassengerSign(int value) {
    game::PoolManager* pool = mPoolManager.Get();
    if (!pool) return;
    // The sign hangs under the pool and not under the luggage, so it is not hidden or scaled along
    // with this piece.
    if (auto* sign = pool->SpawnItem<game::PassengerRewardSign>(ObjectTypes::PassengerRewardSign, Transform().Position(),
            &pool->GetTransform(), true))
        sign->Activate(value);
}

// The piece below rises one level whatever level this one has. Tweens are stopped first, because
// SelfDeSpawn starts a new one that must survive.
void RunnerLuggage::Merge(RunnerLuggage& toRunnerLuggage) {
    StopTweens();
    if (engine::BoxCollider* box = BoxCollider()) box->SetEnabled(false);
    toRunnerLuggage.Evolve(1);
    SelfDeSpawn(0.0f);
}

void RunnerLuggage::Evolve(int /*value*/) {
    ++Level;
    UpdateColorByLevel();
    if (engine::GameObject* big = BigLuggage.Get()) {
        engine::Transform& t = big->GetTransform();
        // Ends a running pop and sets the base scale again, so quick merges do not start from a
        // half-grown size. The two yoyo loops take 0.08 s out and 0.08 s back, ending at the base
        // scale after 0.16 s.
        engine::Tweens::Kill(t);
        t.SetLocalScale({1.61f, 1.0f, 1.0f});
        engine::Tweens::Scale(t, glm::vec3(1.75f, 1.25f, 1.25f), 0.08f).SetLoops(2, engine::LoopType::Yoyo);
    }
    game::Player* player = CurrentPlayer(mPlayerManager.Get());
    // Only a merge during a milestone counts passengers; otherwise the piece just gains its level.
    if (player && player->ActiveMilestone) {
        player->ActiveMilestone->IncreaseCounter(1);
        SpawnPassengerSign(1);
        if (game::PlayerManager* players = mPlayerManager.Get()) players->PassengerCountChanged(1);
    }
}

// Lifts the piece for 0.3 s, then SetRed throws it off. With SetRed's 1 s wait and the 0.5 s
// shrink, it is gone about 1.8 s after landing.
void RunnerLuggage::Die() {
    StopTweens();
    engine::Tweens::MoveY(Transform(), 0.25f, 0.3f).OnComplete([this] { SetRed(true); });
}

void RunnerLuggage::Fall() {
    // Has to precede SetRed, whose fade and shrink tweens would otherwise be killed as soon as
    // they start.
    StopTweens();
    SetRed(false);
}

void RunnerLuggage::SetRed(bool useForce) {
    // Set at once although the red takes 0.5 s to fade in, so a piece landing meanwhile does not
    // merge into this one.
    Wrong = true;
    GetGameObject().Layer = engine::Layers::WrongLuggage;
    engine::Tweens::To(*this, [this] { return BodyColor(); }, [this](glm::vec4 c) { ApplyBodyColor(c); }, WrongColor, 0.5f);

    // Hands the piece from tweens to physics: gravity moves it from here on, and the capsule
    // replaces the box as its shape.
    if (engine::Rigidbody* body = Rigidbody()) {
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
    }
    if (engine::BoxCollider* box = BoxCollider()) box->SetEnabled(false);
    if (engine::CapsuleCollider* capsule = CapsuleCollider()) capsule->SetEnabled(true);
    if (engine::GameObject* ui = PassengerUIGroup.Get()) ui->SetActive(false);

    if (useForce) {
        // Thrown off the platform towards its own side.
        const float s = Transform().Position().x < 0.0f ? -2.0f : 2.0f;
        if (engine::Rigidbody* body = Rigidbody()) {
            body->AddForce({s, 3.0f, 0.0f}, engine::ForceMode::Impulse);
            // s is negative on the left side, so the bounds are sorted: -2 and 2 both give the
            // range -2 to 2.
            const float lo = std::min(-s, s);
            const float hi = std::max(-s, s);
            body->AddTorque({engine::Random::Range(lo, hi), 3.0f, engine::Random::Range(lo, hi)}, engine::ForceMode::Impulse);
        }
    }
    SelfDeSpawn(1.0f);
}

// Shrinks the piece for 0.5 s after the delay, then returns it. Merge passes 0 to start at once,
// and SetRed passes 1 to leave time for the fall to be seen.
void RunnerLuggage::SelfDeSpawn(float delay) {
    engine::Tweens::Scale(Transform(), 0.0f, 0.5f).SetDelay(delay).OnComplete([this] {
        game::PoolManager* pool = mPoolManager.Get();
        if (!pool) return;
        pool->DeSpawnItem(this);
        // Moves it under the pool, so it no longer shares the fate of the object that held it.
        Transform().SetParent(&pool->GetTransform(), true);
    });
}

void RunnerLuggage::OnSpawn() {
    if (engine::BoxCollider* box = BoxCollider()) box->SetEnabled(true);
}

// Undoes what SetRed, Place and SetLuggageToMiniGame changed, so a new change of state there needs
// its reset here. Tweens go first, or they would write over the restored values. Level and colours
// are left as they are, since Activate sets them for the next use.
void RunnerLuggage::OnDeSpawn() {
    StopTweens();
    if (engine::Rigidbody* body = Rigidbody()) {
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    if (engine::BoxCollider* box = BoxCollider()) box->SetEnabled(true);
    if (engine::CapsuleCollider* capsule = CapsuleCollider()) capsule->SetEnabled(false);
    Transform().SetEulerAngles(glm::vec3(0.0f));
    Transform().SetLocalScale(glm::vec3(1.0f));
    isSliding = false;
    Wrong = false;
    if (engine::GameObject* ui = PassengerUIGroup.Get()) ui->SetActive(false);
    GetGameObject().Layer = engine::Layers::RunnerLuggage;
    if (engine::GameObject* small = SmallLuggage.Get()) small->SetActive(true);
    if (engine::GameObject* big = BigLuggage.Get()) big->SetActive(false);
    mLastLanding = Landing::None;
}

void RunnerLuggage::OnDestroy() {
    if (game::PoolManager* pool = mPoolManager.Get()) pool->DestroyItem(this, 0.0f);
}

} // namespace game
