#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneSystem.h"

namespace engine {

// Owns the game objects of one scene and runs its frames.
class Scene {
public:
    using TemplateBuilder = std::function<GameObject&(Scene&)>;

    explicit Scene(std::string name = "Scene");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return mName; }
    // The scene that runs frames now (the most recently created one that is still alive).
    static Scene* Active();

    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);

    // Templates ("prefabs") are named builders. Instantiate runs the builder and puts the
    // result under `parent` (keeping its local pose). Returns nullptr for an unknown name.
    void RegisterTemplate(const std::string& name, TemplateBuilder builder);
    bool HasTemplate(const std::string& name) const;
    GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);
    // Builds a copy of a template that stays inactive (its root's own flag off, at the
    // scene's root): none of its components wakes (Awake, OnEnable) or joins the frame's
    // updates until the copy is first activated, and then they do so as if the copy had
    // been made at that moment. For copies made ahead, such as a pool filled while loading.
    GameObject* InstantiateInactive(const std::string& templateName);

    // Destruction at the end of the frame (after LateUpdate and end-of-frame routines).
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destruction right now. Children go with their parent.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    GameObject* Find(std::string_view name) const; // active objects only
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return mObjects; }
    std::vector<GameObject*> RootObjects() const;

    // One frame of `realDelta` seconds (ignored in fixed-step mode).
    void RunFrame(float realDelta = 0.0f);
    // N frames in fixed-step mode; handy in tests.
    void RunFrames(int count);
    // Steady-clock seconds the last RunFrame spent on the update (everything before the
    // Render stage) and on the Render stage (the draw).
    double LastUpdateSeconds() const { return mLastUpdateSeconds; }
    double LastRenderSeconds() const { return mLastRenderSeconds; }

    RoutineScheduler& Routines() { return mRoutines; }

    template <class T>
    T& GetSystem();
    template <class T>
    T* FindSystem() const;

private:
    friend class GameObject;
    friend class Component;
    void RegisterBehaviour(Component& c);
    void RunStage(FrameStage stage);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& c);
    void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);
    void FlushDestroyQueue();
    void CompactBehaviours();

    // What an inactive copy's build made: the objects made without a parent (inactive
    // until the build ends) and the components, which join the updates later.
    struct InactiveBuild {
        std::vector<Ref<GameObject>> Unparented;
        std::vector<Ref<Component>> Components;
    };

    std::string mName;
    std::vector<std::unique_ptr<GameObject>> mObjects;
    std::vector<Component*> mBehaviours; // every non-transform component, in creation order
    bool mBehavioursHaveHoles = false;
    std::vector<Ref<GameObject>> mDestroyQueue;
    std::vector<Ref<Component>> mDestroyComponentQueue;
    std::unordered_map<std::string, TemplateBuilder> mTemplates;
    RoutineScheduler mRoutines;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> mSystems;
    bool mIterating = false; // inside the Update / LateUpdate walk: no compaction
    InactiveBuild* mInactiveBuild = nullptr; // while InstantiateInactive runs a builder
    // The systems in stage order, sorted again when a system was added.
    std::vector<SceneSystem*> mStageOrder;
    double mLastUpdateSeconds = 0.0;
    double mLastRenderSeconds = 0.0;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const auto& go : mObjects) {
        if (go->IsBeingDestroyed()) continue;
        if (!includeInactive && !go->ActiveInHierarchy()) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& go : mObjects) {
        if (go->IsBeingDestroyed()) continue;
        if (!includeInactive && !go->ActiveInHierarchy()) continue;
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

template <class T>
T& Scene::GetSystem() {
    if (T* s = FindSystem<T>()) return *s;
    auto sys = std::make_unique<T>(*this);
    T& ref = *sys;
    mSystems.emplace_back(std::type_index(typeid(T)), std::move(sys));
    return ref;
}

template <class T>
T* Scene::FindSystem() const {
    for (const auto& [type, sys] : mSystems)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(sys.get());
    return nullptr;
}

} // namespace engine
