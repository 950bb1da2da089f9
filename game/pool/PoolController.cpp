/*
 * Keeps copies of a template and hands them out again. Spawn tries the parked queue, then the
 * copies Reserve made, and only then instantiates; DeSpawn puts a copy at the queue's end. Parked
 * copies are held in two lists that must change together: the queue from mHead on gives the order,
 * and the sorted mParkedIds tells whether a copy is parked. A destroyed copy stays counted until
 * it reaches the front and is dropped there.
 */
#include "game/pool/PoolController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/pool/PoolObject.h"

namespace game {

namespace {
// Needs `ids` sorted; erasing one entry keeps it so.
bool EraseId(std::vector<int>& ids, int id) {
    const auto it = std::lower_bound(ids.begin(), ids.end(), id);
    if (it == ids.end() || *it != id) return false;
    ids.erase(it);
    return true;
}
} // namespace

// Needs at least one parked copy. Advancing mHead avoids shifting the rest of the queue.
void PoolController::PopFront() {
    // The stored id is used because the object may already be destroyed and unable to give its
    // own.
    EraseId(mParkedIds, mDeactivePoolObjects[mHead].Id);
    mDeactivePoolObjects[mHead].Object = {};
    if (++mHead == mDeactivePoolObjects.size()) {
        mDeactivePoolObjects.clear(); // keeps the buffer
        mHead = 0;
    }
}

void PoolController::DropDestroyedFront() {
    while (mHead < mDeactivePoolObjects.size() && !mDeactivePoolObjects[mHead].Object) PopFront();
}

PoolObject* PoolController::PeekParked() {
    DropDestroyedFront();
    return mHead < mDeactivePoolObjects.size() ? mDeactivePoolObjects[mHead].Object.Get() : nullptr;
}

namespace {
// A new copy's root at the world origin with no rotation; nullptr (the copy destroyed)
// when it carries no PoolObject.
PoolObject* NewCopy(engine::Scene& scene, engine::GameObject* copy) {
    if (!copy) return nullptr;
    copy->GetTransform().SetPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    PoolObject* poolObject = copy->GetComponent<PoolObject>();
    if (!poolObject) scene.DestroyImmediate(*copy);
    return poolObject;
}
} // namespace

// Parked and reserved copies are handed out without looking at `templateName`, so one pool must be
// given the same name each time.
PoolObject* PoolController::Spawn(engine::Scene& scene, const std::string& templateName) {
    PoolObject* poolObject = PeekParked();
    if (poolObject) {
        // Comes after the pointer was taken, since it empties the slot's reference.
        PopFront();
    } else {
        while (!poolObject && mReservedHead < mReserved.size()) poolObject = mReserved[mReservedHead++].Get();
        // The loop above skips reserved copies destroyed while waiting. Once the last entry is
        // used, the list starts over at 0.
        if (mReservedHead == mReserved.size()) {
            mReserved.clear();
            mReservedHead = 0;
        }
        if (!poolObject) {
            poolObject = NewCopy(scene, scene.Instantiate(templateName));
            if (!poolObject) return nullptr;
            CountNewCopy();
        }
    }
    poolObject->GetGameObject().SetActive(true);
    return poolObject;
}

bool PoolController::Reserve(engine::Scene& scene, const std::string& templateName, std::size_t count) {
    // Drops the entries already handed out, so that `count` is enough room for those left and
    // those to come.
    mReserved.erase(mReserved.begin(), mReserved.begin() + static_cast<std::ptrdiff_t>(mReservedHead));
    mReservedHead = 0;
    mReserved.reserve(count);
    // `count` is a total, not an addition: with 3 still waiting, a count of 4 makes one more.
    while (ReservedCount() < count) {
        PoolObject* poolObject = NewCopy(scene, scene.InstantiateInactive(templateName));
        // Copies made before the failure stay reserved.
        if (!poolObject) return false;
        mReserved.emplace_back(*poolObject);
        CountNewCopy();
    }
    return true;
}

void PoolController::CountNewCopy() {
    ++mMade;
    const auto makeRoom = [this](auto& list) {
        // Doubling keeps the lists from being reallocated for each new copy: capacity 4 with a
        // fifth copy made grows to 8.
        if (list.capacity() < mMade) list.reserve(std::max(mMade, 2 * list.capacity()));
    };
    makeRoom(mDeactivePoolObjects);
    makeRoom(mParkedIds);
}

void PoolController::DeSpawn(const engine::Ref<PoolObject>& poolObject) {
    // Parking comes before OnDeSpawn, so a nested DeSpawn of the same copy from there finds it
    // parked and returns.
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
    // One search serves both the duplicate test and the insertion point that keeps the ids sorted.
    const auto at = std::lower_bound(mParkedIds.begin(), mParkedIds.end(), id);
    if (at != mParkedIds.end() && *at == id) return false;
    mParkedIds.insert(at, id);
    // Reuse the room of the copies spawned since the buffer was last emptied.
    if (mHead > 0 && mDeactivePoolObjects.size() == mDeactivePoolObjects.capacity()) {
        // Runs only when the buffer is full: at capacity 8 with mHead 3, the five parked copies
        // slide to the start and three slots come free for the push below.
        mDeactivePoolObjects.erase(mDeactivePoolObjects.begin(),
            mDeactivePoolObjects.begin() + static_cast<std::ptrdiff_t>(mHead));
        mHead = 0;
    }
    mDeactivePoolObjects.push_back({id, poolObject});
    return true;
}

void PoolController::Remove(const engine::Ref<PoolObject>& poolObject) {
    PoolObject* live = poolObject.Get();
    if (!live) return;
    const int id = live->GetInstanceID();
    if (!EraseId(mParkedIds, id)) return;
    // Starts at mHead because spent slots before it keep their ids, and a copy spawned and parked
    // again would match its old slot.
    auto it = std::find_if(mDeactivePoolObjects.begin() + static_cast<std::ptrdiff_t>(mHead), mDeactivePoolObjects.end(),
        [id](const Parked& parked) { return parked.Id == id; });
    if (it == mDeactivePoolObjects.end()) return;
    mDeactivePoolObjects.erase(it);
    // Happens when the last parked copy was removed; resetting lets the spent slots be used again.
    if (mHead == mDeactivePoolObjects.size()) {
        mDeactivePoolObjects.clear();
        mHead = 0;
    }
}

bool PoolController::IsParked(const PoolObject& poolObject) const {
    return std::binary_search(mParkedIds.begin(), mParkedIds.end(), poolObject.GetInstanceID());
}

} // namespace game
