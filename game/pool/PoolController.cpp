#include "game/pool/PoolController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/pool/PoolObject.h"

namespace game {

void PoolController::DropDestroyedFront() {
    while (!mDeactivePoolObjects.empty() && !mDeactivePoolObjects.front().Object) {
        mParkedIds.erase(mDeactivePoolObjects.front().Id);
        mDeactivePoolObjects.pop_front();
    }
}

PoolObject* PoolController::PeekParked() {
    DropDestroyedFront();
    return mDeactivePoolObjects.empty() ? nullptr : mDeactivePoolObjects.front().Object.Get();
}

PoolObject* PoolController::Spawn(engine::Scene& scene, const std::string& templateName) {
    PoolObject* poolObject = PeekParked();
    if (poolObject) {
        mParkedIds.erase(mDeactivePoolObjects.front().Id);
        mDeactivePoolObjects.pop_front();
    } else {
        engine::GameObject* copy = scene.Instantiate(templateName);
        if (!copy) return nullptr;
        copy->GetTransform().SetPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        poolObject = copy->GetComponent<PoolObject>();
        if (!poolObject) {
            scene.DestroyImmediate(*copy);
            return nullptr;
        }
    }
    poolObject->GetGameObject().SetActive(true);
    return poolObject;
}

void PoolController::DeSpawn(const engine::Ref<PoolObject>& poolObject) {
    if (!AddToDeactiveList(poolObject)) return;
    PoolObject* live = poolObject.Get();
    live->OnDeSpawn();
    // OnDeSpawn may have destroyed the object itself.
    if (poolObject) live->GetGameObject().SetActive(false);
}

bool PoolController::AddToDeactiveList(const engine::Ref<PoolObject>& poolObject) {
    PoolObject* live = poolObject.Get();
    if (!live) return false;
    const int id = live->GetInstanceID();
    if (!mParkedIds.insert(id).second) return false;
    mDeactivePoolObjects.push_back({id, poolObject});
    return true;
}

void PoolController::Remove(const engine::Ref<PoolObject>& poolObject) {
    PoolObject* live = poolObject.Get();
    if (!live) return;
    const int id = live->GetInstanceID();
    if (mParkedIds.erase(id) == 0) return;
    auto it = std::find_if(mDeactivePoolObjects.begin(), mDeactivePoolObjects.end(),
        [id](const Parked& parked) { return parked.Id == id; });
    if (it != mDeactivePoolObjects.end()) mDeactivePoolObjects.erase(it);
}

bool PoolController::IsParked(const PoolObject& poolObject) const {
    return mParkedIds.count(poolObject.GetInstanceID()) != 0;
}

} // namespace game
