#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
class BoxCollider;
class Camera;
class CanvasGroup;
class CapsuleCollider;
class Collider;
class ParticleSystem;
class Rigidbody;
} // namespace engine

namespace game {

class GameManager;

// Base of every game component. It knows the game's hub (set by Initialize, which the
// component's owner calls during start-up) and serves the engine components it works
// with from a cache: each is looked up on first use and kept as a Ref, so a component
// that has been destroyed since is looked up again instead of being handed out dead.
//
// Names of members here shadow the engine type names in derived classes: write the
// types as engine::Transform, game::GameManager and so on.
class CustomBehaviour : public engine::Component {
public:
    // The hub; nullptr before Initialize and once the hub is destroyed.
    game::GameManager* GameManager() const { return mGameManager.Get(); }
    void SetGameManager(game::GameManager* gameManager);

    // Stores the hub. Overrides call this first, then do their own set-up (as a rule,
    // subscribing to the hub's events; keep the subscriptions as members so they go
    // with the component).
    virtual void Initialize(game::GameManager& gameManager);

    // The object's own transform.
    engine::Transform& Transform();
    // The scene's main camera (see engine::Camera::Main); nullptr when there is none.
    engine::Camera* MainCamera();
    // The canvas group on this object; nullptr when it has none.
    engine::CanvasGroup* CanvasGroup();
    // Engine components on this object (or, for the *InChildren / Child* ones, on this
    // object or its descendants); nullptr when there is none.
    engine::Animator* Animator();
    engine::Animator* AnimatorInChildren();
    engine::Collider* Collider();
    engine::BoxCollider* BoxCollider();
    engine::CapsuleCollider* CapsuleCollider();
    engine::Collider* ChildCollider();
    engine::ParticleSystem* ParticleSystem();
    engine::Rigidbody* Rigidbody();

private:
    // Serves a cached component, looking it up again when the slot is empty or its
    // component has been destroyed.
    template <class T, class Lookup>
    T* Cached(engine::Ref<T>& slot, Lookup lookup) {
        if (T* found = slot.Get()) return found;
        slot.Reset(lookup());
        return slot.Get();
    }

    engine::Ref<game::GameManager> mGameManager;
    engine::Ref<engine::Transform> mTransform;
    engine::Ref<engine::Camera> mMainCamera;
    engine::Ref<engine::CanvasGroup> mCanvasGroup;
    engine::Ref<engine::Animator> mAnimator;
    engine::Ref<engine::Animator> mAnimatorInChildren;
    engine::Ref<engine::Collider> mCollider;
    engine::Ref<engine::BoxCollider> mBoxCollider;
    engine::Ref<engine::CapsuleCollider> mCapsuleCollider;
    engine::Ref<engine::Collider> mChildCollider;
    engine::Ref<engine::ParticleSystem> mParticleSystem;
    engine::Ref<engine::Rigidbody> mRigidbody;
};

} // namespace game
