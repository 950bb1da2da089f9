#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/BlockRecycler.h"

namespace engine {

class Component;

namespace detail {
enum class WaitKind { None, NextFrame, EndOfFrame, ScaledTime, UnscaledTime, RealTime, Until, While };

// What the innermost coroutine of a running routine waits for.
struct RoutineState {
    std::uint64_t Id = 0;
    WaitKind Kind = WaitKind::None;
    double Until = 0.0;              // clock value to reach, for the time waits
    std::int64_t MinFrame = 0;       // never resumed before this frame
    std::function<bool()> Predicate; // for Until / While
    std::coroutine_handle<> Leaf;    // coroutine to resume
    bool Done = false;
};
} // namespace detail

// A routine: a C++20 coroutine run by the scene, resumed on the main thread.
//   engine::Routine Blink() { co_await engine::WaitSeconds{0.5f}; ... }
// Start it with Component::StartRoutine. A routine may co_await another routine,
// which then runs to its end before the caller continues.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    // Frames come from the recycler of small blocks (RecycledObject): a routine started for
    // every passenger served does not go to the heap once as many have run at one time.
    struct promise_type : RecycledObject {
        detail::RoutineState* State = nullptr;
        std::coroutine_handle<> Continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };

    Routine() = default;
    explicit Routine(Handle h) : mHandle(h) {}
    Routine(Routine&& o) noexcept : mHandle(std::exchange(o.mHandle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            mHandle = std::exchange(o.mHandle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(mHandle); }
    Handle Release() { return std::exchange(mHandle, {}); }

    // Awaiting a routine from another routine runs it as a nested step.
    bool await_ready() const noexcept { return !mHandle || mHandle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        mHandle.promise().State = parent.promise().State;
        mHandle.promise().Continuation = parent;
        return mHandle;
    }
    void await_resume() const noexcept {}

private:
    void Destroy() {
        if (mHandle) mHandle.destroy();
        mHandle = {};
    }
    Handle mHandle;
};

// Identifies a started routine, for StopRoutine. Empty when nothing was started.
struct RoutineHandle {
    std::uint64_t Id = 0;
    bool Valid() const { return Id != 0; }
    explicit operator bool() const { return Valid(); }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {
struct WaitAwaiterBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
void ArmWait(RoutineState& s, WaitKind kind, double seconds, std::coroutine_handle<> leaf);
} // namespace detail

// Resumes on the next frame, after Update.
struct NextFrame : detail::WaitAwaiterBase {
    void await_suspend(Routine::Handle h) const;
};
// Resumes at the end of this frame, after LateUpdate and the late tweens.
struct EndOfFrame : detail::WaitAwaiterBase {
    void await_suspend(Routine::Handle h) const;
};
// Waits the given seconds of scaled game time.
struct WaitSeconds : detail::WaitAwaiterBase {
    float Seconds = 0.0f;
    WaitSeconds(float s) : Seconds(s) {}
    void await_suspend(Routine::Handle h) const;
};
// Waits the given seconds of unscaled time (ignores TimeScale).
struct WaitUnscaledSeconds : detail::WaitAwaiterBase {
    float Seconds = 0.0f;
    WaitUnscaledSeconds(float s) : Seconds(s) {}
    void await_suspend(Routine::Handle h) const;
};
// Waits the given seconds of real time since start-up.
struct WaitRealtime : detail::WaitAwaiterBase {
    float Seconds = 0.0f;
    WaitRealtime(float s) : Seconds(s) {}
    void await_suspend(Routine::Handle h) const;
};
// Resumes on the first frame (from the next one on) where the predicate is true.
struct WaitUntil : detail::WaitAwaiterBase {
    std::function<bool()> Predicate;
    WaitUntil(std::function<bool()> p) : Predicate(std::move(p)) {}
    void await_suspend(Routine::Handle h) const;
};
// Resumes on the first frame (from the next one on) where the predicate is false.
struct WaitWhile : detail::WaitAwaiterBase {
    std::function<bool()> Predicate;
    WaitWhile(std::function<bool()> p) : Predicate(std::move(p)) {}
    void await_suspend(Routine::Handle h) const;
};

} // namespace engine
