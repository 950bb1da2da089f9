#pragma once
#include <memory>
#include <vector>

#include "engine/core/BlockRecycler.h"
#include "engine/core/RecycledAllocator.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

// Runs the routines of one scene. Owned by the scene; components reach it
// through StartRoutine / StopRoutine.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait; returns an empty handle if it
    // finished without waiting.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;

    // Resumes routines waiting for the next frame, a time or a predicate.
    void ResumeFrameWaits();
    // Resumes routines waiting for the end of the frame.
    void ResumeEndOfFrame();

private:
    struct Entry : RecycledObject {
        detail::RoutineState State;
        Routine::Handle Root;
        Ref<Component> Owner;
        const Component* OwnerKey = nullptr;
        bool Running = false;
        bool Stopped = false;
    };
    bool Ready(const Entry& e, bool endOfFrame) const;
    void Resume(Entry& e);
    void DestroyEntry(Entry& e);
    void Compact();

    RecycledVector<std::unique_ptr<Entry>> mEntries; // grows without the heap as more routines run at once
    std::uint64_t mNextId = 0;
};

} // namespace engine
