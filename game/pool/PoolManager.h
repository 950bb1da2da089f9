#pragma once
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/core/CustomBehaviour.h"
#include "game/core/Enums.h"
#include "game/pool/PoolController.h"
#include "game/pool/PoolObject.h"
#include "game/pool/PoolPrefab.h"

namespace game {

// The pools of the game scene, one per template name. Objects that come and go all the
// time (passengers, tickets, luggage, signs, short effects) are spawned from here and
// returned here instead of being created and destroyed.
//
// A pooled copy is active while handed out and parked (inactive, in its pool) when
// returned. The first registration of a copy gives it a name of its own (template name
// followed by its instance id) and calls its Initialize; every spawn calls OnSpawn.
// The pools hold references only: the scene owns every copy.
class PoolManager : public CustomBehaviour {
public:
    // Entry i holds the template of the ObjectTypes member of value i.
    std::vector<PoolPrefab> PoolPrefabs;

    // Stores the hub and opens an empty pool for every listed template the scene has.
    void Initialize(game::GameManager& gameManager) override;

    // Spawns a copy of the template listed for `objectType` (see GetPrefab).
    template <class T>
    T* SpawnItem(ObjectTypes objectType, const glm::vec3& position, engine::Transform* parent, bool autoRegister);

    // Spawns a copy of the named template: reuses the copy parked longest ago or makes a
    // new one, moves it to `position` (world), puts it under `parent` keeping its world
    // position (no parent: the scene root), registers it when asked, and calls OnSpawn.
    // Returns its component of kind T, or nullptr (with an error line) when the
    // template's copies carry no T.
    template <class T>
    T* SpawnItem(const std::string& prefab, const glm::vec3& position, engine::Transform* parent, bool autoRegister);

    // The template name listed for `objectType`; nullptr, with an error line, when the
    // list does not hold that type at its index or the entry names no template the
    // scene has.
    const std::string* GetPrefab(ObjectTypes objectType);

    // Copies of that kind the pool makes while the game loads (0 when the kind is not
    // listed): as many as a session is expected to have out at once, so lists of them
    // can be given that room.
    std::size_t PrewarmOf(ObjectTypes objectType) const;

    // The pool of that template name, opened empty when there is none yet.
    PoolController& GetPoolController(const std::string& prefabName);

    // Once per copy: names it after its template and instance id, lists it and calls
    // its Initialize with the hub.
    void RegisterPoolObject(PoolObject& poolObject);

    // Parks a live copy in the pool of its PrefabName. False when it no longer exists.
    // A copy that is parked already stays parked once (no second OnDeSpawn).
    virtual bool DeSpawnItem(const engine::Ref<PoolObject>& poolObject);

    // Forgets a copy that is leaving the scene for good (call it while destroying it), so
    // that it is never handed out again. Does not destroy it; `destroyDelay` is unused.
    // False when it no longer exists.
    virtual bool DestroyItem(const engine::Ref<PoolObject>& poolObject, float destroyDelay);

    bool IsRegistered(const PoolObject& poolObject) const;
    std::size_t RegisteredCount() const { return mRegisteredPoolObjects.size(); }
    std::size_t PoolCount() const { return mPoolControllers.size(); }
    bool HasPool(const std::string& prefabName) const { return mPoolControllers.count(prefabName) != 0; }

    // The class name without its namespace, as error lines show it ("Ticket").
    static std::string ClassName(const std::type_info& type);

private:
    void MissingComponent(const std::string& prefab, const std::type_info& type) const;
    void ForgetDestroyedRegistrations();

    std::unordered_map<int, engine::Ref<PoolObject>> mRegisteredPoolObjects; // by instance id
    std::size_t mPruneAt = 64;
    std::map<std::string, std::unique_ptr<PoolController>> mPoolControllers;
};

// The room a list of the passengers out at once is given (a queue, a plane's seats): the
// pool's Prewarm of them; 0 without a pool manager.
std::size_t ExpectedPassengers(const game::GameManager& gameManager);

template <class T>
T* PoolManager::SpawnItem(ObjectTypes objectType, const glm::vec3& position, engine::Transform* parent,
    bool autoRegister) {
    const std::string* prefab = GetPrefab(objectType);
    if (!prefab) return nullptr;
    return SpawnItem<T>(*prefab, position, parent, autoRegister);
}

template <class T>
T* PoolManager::SpawnItem(const std::string& prefab, const glm::vec3& position, engine::Transform* parent,
    bool autoRegister) {
    static_assert(std::is_base_of_v<PoolObject, T>, "pooled components derive from game::PoolObject");
    PoolController& pool = GetPoolController(prefab);

    // Copies of one template are alike: a parked one tells whether they carry a T.
    if (PoolObject* parked = pool.PeekParked(); parked && !parked->GetGameObject().GetComponent<T>()) {
        MissingComponent(prefab, typeid(T));
        return nullptr;
    }
    PoolObject* spawned = pool.Spawn(GetScene(), prefab);
    if (!spawned) {
        if (GetScene().HasTemplate(prefab)) MissingComponent(prefab, typeid(T));
        return nullptr;
    }
    T* item = spawned->GetGameObject().GetComponent<T>();
    if (!item) {
        // A new copy of the wrong kind: keep it parked rather than build it again.
        MissingComponent(prefab, typeid(T));
        pool.AddToDeactiveList(spawned);
        spawned->GetGameObject().SetActive(false);
        return nullptr;
    }

    engine::Transform& transform = item->GetTransform();
    transform.SetPosition(position);
    item->PrefabName = prefab;
    transform.SetParent(parent, true);
    if (autoRegister) RegisterPoolObject(*item);
    item->OnSpawn();
    return item;
}

} // namespace game
