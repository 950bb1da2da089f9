#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Scene;
}

namespace game {

class PoolObject;

// One pool: the parked copies of one template, oldest first. Spawning reuses the copy
// parked longest ago and makes a new one only when none is parked: first from the
// copies made ahead (Reserve), then from the template. A parked copy that was destroyed
// meanwhile (for example with a level it was left under) is dropped, never handed out.
class PoolController {
public:
    // Takes the oldest parked copy, or a new one (made ahead, or now from `templateName`)
    // at the world origin with no rotation, and activates it. nullptr when the template
    // cannot be instantiated or its root has no PoolObject (a new copy without one is
    // destroyed).
    PoolObject* Spawn(engine::Scene& scene, const std::string& templateName);

    // Makes copies of `templateName` ahead, while the game loads, until `count` wait
    // (Scene::InstantiateInactive: they wake only when spawned, in the order made, so the
    // game goes on as if each were made when it is first needed; spawning one allocates
    // nothing). False when the template cannot be instantiated or has no PoolObject.
    bool Reserve(engine::Scene& scene, const std::string& templateName, std::size_t count);
    // Copies made ahead and not spawned yet, in the order they will be handed out.
    std::size_t ReservedCount() const { return mReserved.size() - mReservedHead; }
    std::span<const engine::Ref<PoolObject>> Reserved() const {
        return std::span<const engine::Ref<PoolObject>>(mReserved).subspan(mReservedHead);
    }

    // The copy the next Spawn would reuse; nullptr when none is parked.
    PoolObject* PeekParked();

    // Parks a live copy that is not parked yet: OnDeSpawn, then deactivation.
    void DeSpawn(const engine::Ref<PoolObject>& poolObject);

    // Appends a live copy to the parked list; false when it is gone or already parked.
    bool AddToDeactiveList(const engine::Ref<PoolObject>& poolObject);

    // Takes the copy off the parked list if it is there.
    void Remove(const engine::Ref<PoolObject>& poolObject);

    bool IsParked(const PoolObject& poolObject) const;
    // Parked copies, counting any that were destroyed since they were parked.
    std::size_t ParkedCount() const { return mDeactivePoolObjects.size() - mHead; }

private:
    void DropDestroyedFront();
    void PopFront();
    // Counts a copy this pool made and gives the parked lists room for every copy made,
    // so that parking never allocates (a new copy is the costly moment anyway).
    void CountNewCopy();

    struct Parked {
        int Id = 0; // instance id, kept to forget a copy that was destroyed while parked
        engine::Ref<PoolObject> Object;
    };
    // A queue in one buffer that is kept between spawns: the parked copies from mHead on,
    // so that parking and spawning allocate nothing once the pool has been at its size.
    std::vector<Parked> mDeactivePoolObjects;
    std::size_t mHead = 0;
    std::vector<int> mParkedIds; // the same copies, sorted, for the "already parked" test
    // Copies made ahead, handed out from mReservedHead on in the order they were made.
    std::vector<engine::Ref<PoolObject>> mReserved;
    std::size_t mReservedHead = 0;
    std::size_t mMade = 0; // copies made by this pool, ahead or on demand
};

} // namespace game
