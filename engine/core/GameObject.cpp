#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : mScene(&scene) {
    SetName(std::move(name));
    auto t = std::unique_ptr<Transform>(new Transform());
    t->mGameObject = this;
    t->mAwoken = true;
    mTransform = t.get();
    mComponents.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
    const GameObject* parent = ParentObject();
    const bool now = mActiveSelf && (!parent || parent->mActiveInHierarchy);
    // Descendants derive from this flag: when it stays, they stay too.
    if (now == mActiveInHierarchy) return;
    mActiveInHierarchy = now;
    for (Transform* child : mTransform->Children()) child->GetGameObject().RefreshActiveInHierarchy();
}

std::size_t GameObject::ChildCount() const { return mTransform->ChildCount(); }
GameObject& GameObject::ChildAt(std::size_t index) const { return mTransform->GetChild(index)->GetGameObject(); }
GameObject* GameObject::ParentObject() const {
    Transform* p = mTransform->Parent();
    return p ? &p->GetGameObject() : nullptr;
}

Component& GameObject::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.mGameObject = this;
    mComponents.push_back(std::move(c));
    if (mScene->mInactiveBuild && !ActiveInHierarchy()) mScene->mInactiveBuild->Components.emplace_back(ref);
    else mScene->RegisterBehaviour(ref);
    if (ActiveInHierarchy()) ref.NotifyActivated();
    return ref;
}

void GameObject::SetActive(bool active) {
    if (active == mActiveSelf) return;
    const bool wasActive = ActiveInHierarchy();
    mActiveSelf = active;
    RefreshActiveInHierarchy();
    OnHierarchyActiveMaybeChanged(wasActive);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActive) {
    const bool nowActive = ActiveInHierarchy();
    if (nowActive != wasActive) PropagateActivation(nowActive, true);
}

void GameObject::PropagateActivation(bool nowActive, bool isRoot) {
    // Below the object that changed, children inactive themselves do not change state.
    if (!isRoot && !mActiveSelf) return;
    if (nowActive && !mWaitingBehaviours.empty()) {
        // A copy built inactive joins the updates now, in the order its parts were made.
        for (const Ref<Component>& c : mWaitingBehaviours)
            if (Component* live = c.Get(); live && !live->mDestroying) mScene->RegisterBehaviour(*live);
        mWaitingBehaviours.clear();
        mWaitingBehaviours.shrink_to_fit();
    }
    // Index loops: handlers may add components or children while we walk.
    for (std::size_t i = 0; i < mComponents.size(); ++i) {
        Component* c = mComponents[i].get();
        if (nowActive)
            c->NotifyActivated();
        else
            c->NotifyDeactivated();
        if (nowActive != ActiveInHierarchy()) return; // a handler flipped us back
    }
    for (std::size_t i = 0; i < ChildCount(); ++i) ChildAt(i).PropagateActivation(nowActive, false);
}

} // namespace engine
