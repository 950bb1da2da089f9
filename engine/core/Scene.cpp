/*
 * Owns the scene's objects and drives each frame: system stages run around a walk that starts and
 * updates components, routines resume, late updates follow, and queued destruction is carried out
 * before rendering. Destruction empties slots in mBehaviours instead of erasing them, so a walk by
 * index stays valid; CompactBehaviours closes the holes when no walk is running. Templates are
 * builder functions run against the scene, and the inactive variant records what its builder makes
 * so that it can join the updates later.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <chrono>
#include <unordered_set>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
std::vector<Scene*> gScenes; // alive scenes, oldest first
Scene* gActive = nullptr;
} // namespace

Scene::Scene(std::string name) : mName(std::move(name)) {
    gScenes.push_back(this);
    gActive = this;
}

Scene::~Scene() {
    // Tear down every object (OnDisable / OnDestroy run) before the systems go.
    std::vector<GameObject*> roots = RootObjects();
    for (GameObject* r : roots)
        if (!r->IsBeingDestroyed()) DestroyImmediate(*r);
    // Objects that handlers created during the teardown were not among the roots collected above;
    // they are freed here.
    mObjects.clear();
    mSystems.clear();
    gScenes.erase(std::remove(gScenes.begin(), gScenes.end(), this), gScenes.end());
    // The newest scene still alive takes over, or none.
    if (gActive == this) gActive = gScenes.empty() ? nullptr : gScenes.back();
}

Scene* Scene::Active() { return gActive; }

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& ref = *go;
    mObjects.push_back(std::move(go));
    if (parent) {
        ref.GetTransform().SetParent(parent, false);
    } else if (mInactiveBuild) {
        // Only parentless objects are held back by hand; for the others SetParent refreshes the
        // active state from the hierarchy.
        ref.mActiveSelf = ref.mActiveInHierarchy = false;
        mInactiveBuild->Unparented.emplace_back(ref);
    }
    return ref;
}

void Scene::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
    // Registering a name again replaces its builder.
    mTemplates[name] = std::move(builder);
}

bool Scene::HasTemplate(const std::string& name) const { return mTemplates.count(name) != 0; }

GameObject* Scene::Instantiate(const std::string& templateName, Transform* parent) {
    auto it = mTemplates.find(templateName);
    if (it == mTemplates.end()) {
        Log::Error("Unknown template \"" + templateName + "\"");
        return nullptr;
    }
    // The builder runs before the parent is applied, so its code cannot count on finding the final
    // parent.
    GameObject& go = it->second(*this);
    if (parent) go.GetTransform().SetParent(parent, false);
    return &go;
}

GameObject* Scene::InstantiateInactive(const std::string& templateName) {
    auto it = mTemplates.find(templateName);
    if (it == mTemplates.end()) {
        Log::Error("Unknown template \"" + templateName + "\"");
        return nullptr;
    }
    InactiveBuild build;
    // The outer build is remembered because a builder may itself call InstantiateInactive; each
    // level then collects into its own lists.
    InactiveBuild* outer = std::exchange(mInactiveBuild, &build);
    GameObject& root = it->second(*this);
    mInactiveBuild = outer;
    const auto inCopy = [&root](const GameObject& go) {
        for (const Transform* t = &go.GetTransform(); t; t = t->Parent())
            if (t == &root.GetTransform()) return true;
        return false;
    };
    // The copy's components wait for its first activation; any made outside it join now.
    for (const Ref<Component>& c : build.Components)
        if (Component* live = c.Get()) {
            // Components destroyed during the build read empty and are skipped. The rest keep
            // their creation order in whichever list they join.
            if (inCopy(live->GetGameObject())) root.mWaitingBehaviours.push_back(c);
            else RegisterBehaviour(*live);
        }
    // Objects the builder made without a parent and then put into the copy are active
    // themselves again (the copy's root holds them back); any left outside it too.
    for (const Ref<GameObject>& go : build.Unparented)
        if (GameObject* live = go.Get(); live && live != &root) live->SetActive(true);
    // The loop above passes over the root, and that is what keeps the whole copy inactive.
    return &root;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& go : mObjects)
        if (!go->GetTransform().Parent()) out.push_back(go.get());
    return out;
}

// With duplicate names the earliest created match wins, as mObjects keeps creation order.
GameObject* Scene::Find(std::string_view name) const {
    for (const auto& go : mObjects)
        if (!go->IsBeingDestroyed() && go->Name() == name && go->ActiveInHierarchy()) return go.get();
    return nullptr;
}

void Scene::RegisterBehaviour(Component& c) { mBehaviours.push_back(&c); }

// The queues hold refs, so an object queued twice, or destroyed before the flush, reads empty when
// its turn comes and is skipped.
void Scene::Destroy(GameObject& object) { mDestroyQueue.emplace_back(object); }
void Scene::Destroy(Component& component) { mDestroyComponentQueue.emplace_back(component); }

void Scene::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (std::size_t i = 0; i < root.ChildCount(); ++i) CollectSubtree(root.ChildAt(i), out);
}

void Scene::DestroyImmediate(GameObject& object) {
    DestroyNow(object);
    // Compaction is left to the callers of DestroyNow, so that a flush of many objects does it
    // once.
    CompactBehaviours();
}

void Scene::DestroyNow(GameObject& object) {
    if (object.mDestroying) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // The whole subtree is flagged before the first handler runs, so a handler that destroys one
    // of these objects again returns at the check above.
    for (GameObject* go : subtree) go->mDestroying = true;

    // OnDisable for everything that was live, then OnDestroy; refs read empty from here.
    for (GameObject* go : subtree) {
        for (auto& c : go->mComponents) {
            c->StopAllRoutines();
            if (c->mEnabledCalled) {
                // Cleared before the call, so OnDisable is not delivered twice for one enable.
                c->mEnabledCalled = false;
                c->OnDisable();
            }
        }
    }
    for (GameObject* go : subtree) {
        for (auto& c : go->mComponents) {
            c->mDestroying = true;
            // A component that never woke, as in a copy that was never activated, gets no
            // OnDestroy.
            if (c->mAwoken) c->OnDestroy();
            c->MarkDead();
        }
        go->MarkDead();
    }
    // Only the top object needs unlinking, since the links below it die with the subtree.
    object.GetTransform().DetachFromParent();

    std::unordered_set<const GameObject*> doomed(subtree.begin(), subtree.end());
    // This has to come before the objects are freed, because the test reads each component's game
    // object.
    for (auto& b : mBehaviours)
        if (b && doomed.count(&b->GetGameObject())) {
            b = nullptr;
            mBehavioursHaveHoles = true;
        }
    // Keep the order of the survivors stable; free the doomed objects after the erase.
    std::vector<std::unique_ptr<GameObject>> dead;
    // With objects A, B, B's child and C, destroying B gives A, C, B, child; the iterator points
    // at B and everything from there on is moved out.
    auto it = std::stable_partition(mObjects.begin(), mObjects.end(),
        [&](const std::unique_ptr<GameObject>& g) { return !doomed.count(g.get()); });
    std::move(it, mObjects.end(), std::back_inserter(dead));
    mObjects.erase(it, mObjects.end());
    // Children first is not needed: transforms of the subtree only point at each other.
    dead.clear();
}

void Scene::DestroyImmediate(Component& component) {
    DestroyComponentNow(component);
    CompactBehaviours();
}

void Scene::DestroyComponentNow(Component& c) {
    if (c.mDestroying) return;
    if (dynamic_cast<Transform*>(&c)) {
        Log::Error("A Transform cannot be destroyed on its own; destroy the game object");
        return;
    }
    GameObject& go = c.GetGameObject();
    c.StopAllRoutines();
    if (c.mEnabledCalled) {
        c.mEnabledCalled = false;
        c.OnDisable();
    }
    c.mDestroying = true;
    if (c.mAwoken) c.OnDestroy();
    c.MarkDead();
    for (auto& b : mBehaviours)
        if (b == &c) {
            b = nullptr;
            mBehavioursHaveHoles = true;
        }
    auto& list = go.mComponents;
    // Erasing the owning pointer frees the component, so this must stay the last step: c is
    // dangling afterwards.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }), list.end());
}

void Scene::FlushDestroyQueue() {
    // Handlers of OnDestroy may queue more destruction; keep going until it is empty.
    while (!mDestroyQueue.empty() || !mDestroyComponentQueue.empty()) {
        // The queue is moved out because handlers may append to the member during the loop; what
        // they add is handled in the next round.
        auto components = std::move(mDestroyComponentQueue);
        mDestroyComponentQueue.clear();
        for (auto& c : components)
            if (Component* p = c.Get()) DestroyComponentNow(*p);
        auto objects = std::move(mDestroyQueue);
        mDestroyQueue.clear();
        for (auto& o : objects)
            if (GameObject* p = o.Get()) DestroyNow(*p);
    }
    CompactBehaviours();
}

void Scene::CompactBehaviours() {
    // Erasing during a walk would shift later components into slots already visited, and they
    // would miss their turn. The holes wait until the walk has ended.
    if (!mBehavioursHaveHoles || mIterating) return;
    mBehaviours.erase(std::remove(mBehaviours.begin(), mBehaviours.end(), nullptr), mBehaviours.end());
    mBehavioursHaveHoles = false;
}

void Scene::RunStage(FrameStage stage) {
    if (mSystems.empty()) return;
    // Systems are only added while the scene lives, so a differing size is enough to show that the
    // order is stale. The list is refilled in creation order, which the stable sort keeps for
    // equal Order values.
    if (mStageOrder.size() != mSystems.size()) {
        mStageOrder.clear();
        for (auto& [type, s] : mSystems) mStageOrder.push_back(s.get());
        std::stable_sort(mStageOrder.begin(), mStageOrder.end(),
            [](SceneSystem* a, SceneSystem* b) { return a->Order() < b->Order(); });
    }
    // By index: a system created meanwhile joins at the next stage, the list stays valid.
    const std::size_t count = mStageOrder.size();
    for (std::size_t i = 0; i < count; ++i) mStageOrder[i]->RunStage(stage);
}

void Scene::RunFrame(float realDelta) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point begin = Clock::now();
    gActive = this;
    Time::Advance(realDelta);

    RunStage(FrameStage::Input);
    RunStage(FrameStage::Physics);
    RunStage(FrameStage::PreUpdate);

    // Components added during Update first update next frame.
    mIterating = true;
    const std::size_t count = mBehaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = mBehaviours[i];
        // Started components without an Update of their own have nothing left to do here.
        if (!c || c->mEmptyUpdate || !c->IsActiveAndEnabled()) continue;
        if (!c->mStarted) {
            c->mStarted = true;
            c->Start();
            // The slot is read again rather than c, because Start may destroy its own component,
            // which empties the slot and leaves c dangling. Start may also disable it.
            if (!mBehaviours[i] || !c->IsActiveAndEnabled()) continue;
        }
        c->Update();
    }

    mIterating = false;

    // The walk flag is off here, so a DestroyImmediate from a routine or tween compacts the list
    // at once.
    mRoutines.ResumeFrameWaits();
    RunStage(FrameStage::Tweens);

    mIterating = true;
    // Compaction since the first walk may have shortened the list: with 10 components before and 3
    // removed, only 7 slots remain. If new components have slid into the range, the mStarted test
    // below keeps them out until their first Update.
    const std::size_t lateCount = std::min(count, mBehaviours.size());
    for (std::size_t i = 0; i < lateCount; ++i) {
        Component* c = mBehaviours[i];
        if (c && !c->mEmptyLateUpdate && c->mStarted && c->IsActiveAndEnabled()) c->LateUpdate();
    }
    mIterating = false;
    CompactBehaviours();

    RunStage(FrameStage::LateTweens);
    mRoutines.ResumeEndOfFrame();
    // End-of-frame routines can still queue objects for this flush, and the Render stage no longer
    // meets anything destroyed by it.
    FlushDestroyQueue();
    const Clock::time_point drawn = Clock::now();
    RunStage(FrameStage::Render);
    mLastUpdateSeconds = std::chrono::duration<double>(drawn - begin).count();
    mLastRenderSeconds = std::chrono::duration<double>(Clock::now() - drawn).count();
}

void Scene::RunFrames(int count) {
    // The step is passed explicitly, so outside fixed-step mode the frames also last 1/60 s.
    for (int i = 0; i < count; ++i) RunFrame(Time::FixedDeltaTime);
}

} // namespace engine
