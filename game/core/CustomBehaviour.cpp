/*
 * Stores the hub reference and implements the component accessors, which share one pattern: a slot
 * of their own and a lookup that Cached runs only when the slot holds nothing alive. A lookup that
 * finds nothing leaves the slot empty, so asking for an absent component searches again on every
 * call.
 */
#include "game/core/CustomBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameManager.h"

namespace game {

// Accepts nullptr to detach the hub, and runs none of the set-up that overrides of Initialize add.
void CustomBehaviour::SetGameManager(game::GameManager* gameManager) { mGameManager.Reset(gameManager); }

void CustomBehaviour::Initialize(game::GameManager& gameManager) { mGameManager.Reset(&gameManager); }

// The dereference holds because GetTransform returns a reference, so the lookup cannot produce
// null.
engine::Transform& CustomBehaviour::Transform() {
    return *Cached(mTransform, [this] { return &GetTransform(); });
}

// The camera found first is kept for as long as it lives; a different main camera is picked up
// only after that one is destroyed.
engine::Camera* CustomBehaviour::MainCamera() {
    return Cached(mMainCamera, [this] { return engine::Camera::Main(GetScene()); });
}

engine::CanvasGroup* CustomBehaviour::CanvasGroup() {
    return Cached(mCanvasGroup, [this] { return GetComponent<engine::CanvasGroup>(); });
}

engine::Animator* CustomBehaviour::Animator() {
    return Cached(mAnimator, [this] { return GetComponent<engine::Animator>(); });
}

// Has its own slot because the search through descendants can find an animator where Animator()
// finds none.
engine::Animator* CustomBehaviour::AnimatorInChildren() {
    return Cached(mAnimatorInChildren, [this] { return GetComponentInChildren<engine::Animator>(); });
}

engine::Collider* CustomBehaviour::Collider() {
    return Cached(mCollider, [this] { return GetComponent<engine::Collider>(); });
}

engine::BoxCollider* CustomBehaviour::BoxCollider() {
    return Cached(mBoxCollider, [this] { return GetComponent<engine::BoxCollider>(); });
}

engine::CapsuleCollider* CustomBehaviour::CapsuleCollider() {
    return Cached(mCapsuleCollider, [this] { return GetComponent<engine::CapsuleCollider>(); });
}

// Kept apart from mCollider for the same reason: sharing a slot would let one accessor return the
// other's result.
engine::Collider* CustomBehaviour::ChildCollider() {
    return Cached(mChildCollider, [this] { return GetComponentInChildren<engine::Collider>(); });
}

engine::ParticleSystem* CustomBehaviour::ParticleSystem() {
    return Cached(mParticleSystem, [this] { return GetComponent<engine::ParticleSystem>(); });
}

engine::Rigidbody* CustomBehaviour::Rigidbody() {
    return Cached(mRigidbody, [this] { return GetComponent<engine::Rigidbody>(); });
}

} // namespace game
