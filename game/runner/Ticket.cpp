/*
 * Drives a pooled ticket through its throw, its one hit and its way back to the pool. CanFly is
 * the gate: Throw sets it, Update moves the ticket only while it is set, and OnTriggerEnter
 * ignores contacts without it. Throw also fixes the end point that Update measures against in
 * later frames. A target that has been hit may take the ticket over, and SwallowInto then hands
 * its motion to a tween. Initialize must run before a throw, since it supplies the player and pool
 * handles Throw reads.
 */
#include "game/runner/Ticket.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/core/TAGS.h"
#include "game/pool/PoolManager.h"
#include "game/runner/IInteractable.h"
#include "game/runner/Player.h"
#include "game/save/PlayerManager.h"
#include "game/feedback/SoundManager.h"
#include "game/feedback/VibrationsManager.h"

namespace game {

namespace {
// The ticket's pooled shape: a flat card, wider than long.
constexpr glm::vec3 PooledScale{1.7f, 1.0f, 1.0f};
} // namespace

void Ticket::Initialize(game::GameManager& gameManager) {
    PoolObject::Initialize(gameManager);
    mVibrationsManager = gameManager.VibrationsManager;
    mPlayerManager = gameManager.PlayerManager;
    mPoolManager = gameManager.PoolManager;
    mSoundManager = gameManager.SoundManager;
    mMpb.emplace();
}

void Ticket::Activate(int level) {
    Level = level;
    UpdateColorByLevel();
    if (!CanActivateTrail)
        if (engine::TrailRenderer* trail = TrailRenderer.Get()) trail->SetEnabled(false);
}

// With three colours, level 5 is clamped to 3 and reads entry 2, while level 0 becomes 1 and reads
// entry 0. The empty list has to be answered first, because std::clamp needs its upper bound to be
// no lower than 1.
glm::vec4 Ticket::ColorForLevel(const std::vector<glm::vec4>& colors, int level) {
    if (colors.empty()) return glm::vec4(1.0f);
    const int i = std::clamp(level, 1, static_cast<int>(colors.size()));
    return colors[static_cast<std::size_t>(i - 1)];
}

void Ticket::UpdateColorByLevel() {
    mColor = ColorForLevel(Colors, Level);
    // The block exists only after Initialize. Before that the renderer is left alone, but mColor,
    // the label and the trail still follow the level.
    if (mMpb) {
        mMpb->SetColor(engine::Material::BaseColor, mColor);
        if (engine::MeshRenderer* renderer = Renderer()) renderer->SetPropertyBlock(*mMpb);
    }
    if (engine::TextLabel* label = LevelText.Get()) label->Text = "+" + std::to_string(Level);
    if (engine::TrailRenderer* trail = TrailRenderer.Get())
        trail->ColorGradient.SetRamp(mColor, glm::vec4(mColor.r, mColor.g, mColor.b, 0.0f));
}

void Ticket::OnSpawn() {
    PoolObject::OnSpawn();
    CanFly = false;
    engine::Transform& t = Transform();
    // Tweens are killed before the pose is reset, since one still running would overwrite the
    // scale set here.
    engine::Tweens::Kill(t);
    t.SetLocalScale(PooledScale);
    // The identity rotation (w first) removes the spin gathered in the last flight.
    t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // A ticket in the hand never hits: its collider comes on with the throw, so a
    // contact can only begin in flight.
    if (engine::Collider* collider = OwnCollider()) collider->SetEnabled(false);
}

void Ticket::OnDeSpawn() {
    PoolObject::OnDeSpawn();
    CanFly = false;
    engine::Transform& t = Transform();
    // Ends a swallow that is still running, so it cannot go on moving or shrinking a ticket that
    // is back in the pool.
    engine::Tweens::Kill(t);
    t.SetLocalScale(PooledScale);
    if (engine::TrailRenderer* trail = TrailRenderer.Get()) trail->Emitting = false;
}

void Ticket::Throw() {
    game::PlayerManager* players = mPlayerManager.Get();
    game::Player* player = players ? players->CurrentPlayer.Get() : nullptr;
    engine::Transform& t = Transform();
    // With the spawn point at z 10 and a FireRange of 20, the flight ends at z 30, wherever the
    // hand holds the ticket at that moment.
    if (player && player->TicketSpawnPos)
        mDist = player->TicketSpawnPos->Position() + glm::vec3(0.0f, 0.0f, player->FireRange);
    else
        mDist = t.Position(); // nobody to throw for: the ticket lands at once

    game::PoolManager* pool = mPoolManager.Get();
    // Leaving the hand's hierarchy stops the ticket from following the hand while it flies.
    t.SetParent(pool ? &pool->GetTransform() : nullptr, true);
    if (engine::Collider* collider = OwnCollider()) collider->SetEnabled(true);
    CanFly = true;
    if (engine::TrailRenderer* trail = TrailRenderer.Get()) trail->Emitting = true;
    if (game::SoundManager* sounds = mSoundManager.Get())
        sounds->PlayPlayerInteractionSound(PlayerInteractionSounds::OnFire);
}

void Ticket::Update() {
    if (!CanFly) return;
    engine::Transform& t = Transform();
    // The signed difference matters: at 15 units per second a 1/60 s frame covers 0.25 units, far
    // more than ArrivalDistance, so a ticket can step past the end. The difference is then
    // negative and still counts as arrived.
    if (mDist.z - t.Position().z <= ArrivalDistance) {
        if (game::PoolManager* pool = mPoolManager.Get()) {
            pool->DeSpawnItem(this);
        } else {
            // With no pool to take it back, the ticket ends its own flight and hides.
            CanFly = false;
            GetGameObject().SetActive(false);
        }
        return;
    }
    const float dt = engine::Time::DeltaTime();
    t.Translate(glm::vec3(0.0f, 0.0f, 1.0f) * Speed * dt);
    t.Rotate(glm::vec3(0.0f, -BaseRotateSpeed * dt, 0.0f), true);
}

void Ticket::OnTriggerEnter(engine::Collider& other) {
    // The tag is tested before the collider goes off, so touching something that is not
    // interactable does not use up the hit.
    if (!CanFly || !other.GetGameObject().CompareTag(TAGS::INTERACTABLE)) return;
    if (engine::Collider* collider = OwnCollider()) collider->SetEnabled(false); // one hit per ticket

    IInteractable* target = other.GetGameObject().GetComponent<IInteractable>();
    if (!target) {
        engine::Log::Error("Ticket: \"" + other.GetGameObject().Name() +
                           "\" is tagged Interactable but carries no interactable");
        return;
    }
    // The target gets the strength first and the ticket itself second, so the hit is counted
    // before the target may take the ticket away.
    target->InteractedWithBullet(Level);
    target->BulletInteraction(*this);
    VibrationsManager::PlayThrough(mVibrationsManager.Get(), engine::HapticTypes::LightImpact);
}

// Looks the collider up on first use and keeps it. A failed lookup is repeated on the next call
// and gives null, so callers test the result.
engine::Collider* Ticket::OwnCollider() {
    if (engine::Collider* c = mCollider.Get()) return c;
    mCollider.Reset(GetComponent<engine::Collider>());
    return mCollider.Get();
}

engine::MeshRenderer* Ticket::Renderer() {
    if (engine::MeshRenderer* r = mRenderer.Get()) return r;
    mRenderer.Reset(GetComponentInChildren<engine::MeshRenderer>(true));
    return mRenderer.Get();
}

// Move and scale are joined, so both finish within the same 0.5 s. The completion runs later,
// hence it holds handles instead of a bare this and tests both before returning the ticket.
void Ticket::SwallowInto(const glm::vec3& point) {
    engine::Transform& t = GetTransform();
    engine::Ref<game::Ticket> self(this);
    engine::Ref<game::PoolManager> pool = mPoolManager;
    engine::Tweens::Sequence()
        .Append(engine::Tweens::Move(t, point, 0.5f).SetEase(engine::Ease::Linear))
        .Join(engine::Tweens::Scale(t, 0.0f, 0.5f).SetEase(engine::Ease::Linear))
        .SetTarget(t)
        .OnComplete([self, pool] {
            if (pool && self) pool->DeSpawnItem(self.Get());
        });
}

} // namespace game
