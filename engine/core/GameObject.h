#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class Transform;
class Scene;

// A thing in the scene: a name, a tag, a layer, an active flag, one Transform
// and any number of components. Created and destroyed through its Scene.
class GameObject : public Object {
public:
    ~GameObject() override;

    Transform& GetTransform() const { return *mTransform; }
    Scene& GetScene() const { return *mScene; }

    std::string Tag = "Untagged";
    int Layer = 0;
    bool CompareTag(std::string_view tag) const { return Tag == tag; }

    bool ActiveSelf() const { return mActiveSelf; }
    // Active itself and every ancestor active. Kept up to date by SetActive and
    // Transform::SetParent, so asking costs nothing (it is asked for every component
    // every frame).
    bool ActiveInHierarchy() const { return mActiveInHierarchy; }
    void SetActive(bool active);

    // Adds a component; Awake and OnEnable run at once when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Searches this object, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The same, appended to `out` (a list kept by the caller: no allocation once it has room).
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // Searches this object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return mComponents; }
    std::size_t ChildCount() const;
    GameObject& ChildAt(std::size_t index) const;
    GameObject* ParentObject() const;
    bool IsBeingDestroyed() const { return mDestroying; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    GameObject(Scene& scene, std::string name);
    Component& Attach(std::unique_ptr<Component> c);
    void OnHierarchyActiveMaybeChanged(bool wasActive);
    // Recomputes the cached hierarchy flag of this object and, where it changed, of its
    // descendants. Runs before any OnEnable / OnDisable of the change, so handlers see
    // the new state everywhere.
    void RefreshActiveInHierarchy();
    void PropagateActivation(bool nowActive, bool isRoot);

    Scene* mScene;
    Transform* mTransform = nullptr;
    std::vector<std::unique_ptr<Component>> mComponents;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = true;
    bool mDestroying = false;
    std::size_t mSceneIndex = 0;
    // The components of a copy built inactive (Scene::InstantiateInactive), held on its
    // root until it is first active: they join the scene's updates then.
    std::vector<Ref<Component>> mWaitingBehaviours;
};

} // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : mComponents)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->mDestroying) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : mComponents)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->mDestroying) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (std::size_t i = 0, n = ChildCount(); i < n; ++i) {
        GameObject& go = ChildAt(i);
        if (!includeInactive && !go.mActiveSelf) continue;
        if (T* t = go.GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& c : mComponents)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->mDestroying) out.push_back(t);
    for (std::size_t i = 0, n = ChildCount(); i < n; ++i) {
        GameObject& go = ChildAt(i);
        if (!includeInactive && !go.mActiveSelf) continue;
        go.GetComponentsInChildren(out, includeInactive);
    }
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->ParentObject())
        if (T* c = go->GetComponent<T>()) return c;
    return nullptr;
}

} // namespace engine
