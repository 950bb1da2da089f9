/*
 * Keeps one pool per template name and a register of known copies keyed by instance id. Loading
 * clears both, then makes and registers the prewarm copies. In play, SpawnItem turns a kind into a
 * template name through GetPrefab and draws from that template's pool, while DeSpawnItem finds the
 * way back through the copy's PrefabName. That name must therefore be set before a copy is
 * registered or returned, and Initialize must run first because registration passes the hub on to
 * the copy.
 */
#include "game/pool/PoolManager.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/GameManager.h"

namespace game {

namespace {

// Falls back to the number when the type has no name, so an error line still identifies it: an
// unnamed value 42 is reported as "42".
std::string MemberName(ObjectTypes objectType) {
    const std::string_view name = ToString(objectType);
    return name.empty() ? std::to_string(static_cast<int>(objectType)) : std::string(name);
}

} // namespace

void PoolManager::Initialize(game::GameManager& gameManager) {
    // Has to come first: RegisterPoolObject below asks GameManager() for the hub.
    CustomBehaviour::Initialize(gameManager);
    mPoolControllers.clear();
    mRegisteredPoolObjects.clear();
    for (const PoolPrefab& entry : PoolPrefabs) {
        if (entry.Prefab.empty() || !GetScene().HasTemplate(entry.Prefab)) continue;
        PoolController& pool = GetPoolController(entry.Prefab);
        // The copies a session needs are made and registered now, not in play.
        if (entry.Prewarm <= 0) continue;
        if (!pool.Reserve(GetScene(), entry.Prefab, static_cast<std::size_t>(entry.Prewarm)))
            MissingComponent(entry.Prefab, typeid(PoolObject));
        // Makes room for the whole batch at once, so registering it does not rehash the map again
        // and again.
        mRegisteredPoolObjects.reserve(mRegisteredPoolObjects.size() + pool.ReservedCount());
        for (const engine::Ref<PoolObject>& reserved : pool.Reserved())
            if (PoolObject* copy = reserved.Get()) {
                // Set before registering, because the copy's object name is built from it.
                copy->PrefabName = entry.Prefab;
                RegisterPoolObject(*copy);
            }
    }
}

// Uses the enum value as an index and then checks that the entry found there really is of that
// type, so a list in the wrong order gives an error instead of the wrong object. The pointer
// returned points into PoolPrefabs and is good only until that list changes.
const std::string* PoolManager::GetPrefab(ObjectTypes objectType) {
    const auto index = static_cast<std::int64_t>(objectType);
    if (index >= 0 && static_cast<std::size_t>(index) < PoolPrefabs.size() &&
        PoolPrefabs[static_cast<std::size_t>(index)].ObjectType == objectType) {
        const std::string& prefab = PoolPrefabs[static_cast<std::size_t>(index)].Prefab;
        if (prefab.empty() || !GetScene().HasTemplate(prefab)) {
            engine::Log::Error(MemberName(objectType) +
                               " tipinde kayıtlı prefab yok. Lütfen PoolManager'a bu tipte prefab tanımlı "
                               "olduğundan emin olun.");
            return nullptr;
        }
        return &prefab;
    }
    // The list is out of the order of the enumeration.
    const std::string member = MemberName(objectType);
    engine::Log::Error(member + " düzgün ayarlanmamış. Lütfen PoolManager' daki " + "PoolPrefab[]" +
                       " listesindeki sıralama ile ve constanttaki " + member +
                       " 'ın aynı sıralamada olduğundan emin olun.");
    return nullptr;
}

std::size_t PoolManager::PrewarmOf(ObjectTypes objectType) const {
    // Searches by type rather than by index, so it works even when the list is out of order. The
    // first match wins, and a negative Prewarm counts as 0.
    for (const PoolPrefab& entry : PoolPrefabs)
        if (entry.ObjectType == objectType) return static_cast<std::size_t>(std::max(entry.Prewarm, 0));
    return 0;
}

std::size_t ExpectedPassengers(const game::GameManager& gameManager) {
    const PoolManager* pool = gameManager.PoolManager.Get();
    return pool ? pool->PrewarmOf(ObjectTypes::Passenger) : 0;
}

PoolController& PoolManager::GetPoolController(const std::string& prefabName) {
    auto& slot = mPoolControllers[prefabName];
    // A new key starts with a null pointer, filled here. The controller lives on the heap, so
    // references to it survive later insertions and end when Initialize clears the map.
    if (!slot) slot = std::make_unique<PoolController>();
    return *slot;
}

void PoolManager::RegisterPoolObject(PoolObject& poolObject) {
    const int id = poolObject.GetInstanceID();
    // A known id ends the call, which is what keeps Initialize to one call per listed copy.
    if (mRegisteredPoolObjects.count(id)) return;
    engine::GameObject& object = poolObject.GetGameObject();
    object.SetName(poolObject.PrefabName + std::to_string(object.GetInstanceID()));
    // Pruning happens before the insertion and only at the threshold, so most registrations do not
    // walk the map.
    if (mRegisteredPoolObjects.size() >= mPruneAt) ForgetDestroyedRegistrations();
    // Listed before its Initialize runs, so a nested registration of the same copy returns at the
    // check above.
    mRegisteredPoolObjects.emplace(id, engine::Ref<PoolObject>(poolObject));
    if (game::GameManager* hub = GameManager())
        poolObject.Initialize(*hub);
    else
        engine::Log::Error("PoolManager: " + object.Name() + " registered before the pool manager was initialised");
}

void PoolManager::ForgetDestroyedRegistrations() {
    // Copies destroyed without DestroyItem leave empty references behind; drop them now
    // and then, so the list grows with the live copies only.
    for (auto it = mRegisteredPoolObjects.begin(); it != mRegisteredPoolObjects.end();)
        it = it->second ? std::next(it) : mRegisteredPoolObjects.erase(it);
    // Twice the surviving count, but at least 64: 20 survivors give 64, 50 give 100.
    mPruneAt = std::max<std::size_t>(64, mRegisteredPoolObjects.size() * 2);
}

bool PoolManager::DeSpawnItem(const engine::Ref<PoolObject>& poolObject) {
    PoolObject* live = poolObject.Get();
    if (!live) return false;
    GetPoolController(live->PrefabName).DeSpawn(poolObject);
    return true;
}

bool PoolManager::DestroyItem(const engine::Ref<PoolObject>& poolObject, float /*destroyDelay*/) {
    PoolObject* live = poolObject.Get();
    if (!live) return false;
    // Uses find rather than GetPoolController, so forgetting a copy does not open a pool for it.
    if (auto it = mPoolControllers.find(live->PrefabName); it != mPoolControllers.end())
        it->second->Remove(poolObject);
    mRegisteredPoolObjects.erase(live->GetInstanceID());
    return true;
}

bool PoolManager::IsRegistered(const PoolObject& poolObject) const {
    auto it = mRegisteredPoolObjects.find(poolObject.GetInstanceID());
    // An entry whose copy has been destroyed counts as not registered, even before it is pruned.
    return it != mRegisteredPoolObjects.end() && it->second;
}

std::string PoolManager::ClassName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it is copied into a string and released
    // with free; on failure the raw type name is used.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // "game::Ticket" -> "Ticket"; a template's arguments may hold "::" too, so cut at the
    // last separator before any '<'.
    const std::size_t angle = name.find('<');
    // With no '<' the search covers the whole name. "std::vector<game::Ticket>" has '<' at 11 and
    // the separator at 3, which leaves "vector<game::Ticket>".
    const std::size_t colon = name.rfind("::", angle);
    if (colon != std::string::npos && (angle == std::string::npos || colon < angle)) name.erase(0, colon + 2);
    return name;
}

void PoolManager::MissingComponent(const std::string& prefab, const std::type_info& type) const {
    engine::Log::Error(prefab + " prefabine " + ClassName(type) +
                       " veya ondan türemiş bir classın ekli olduğundan emin olun.");
}

} // namespace game
