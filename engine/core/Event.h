#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// The handler list of one event; shared so that subscriptions can outlive the event.
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
} // namespace detail

// Unsubscribes its handler when reset or destroyed. Move-only.
// If the event is gone first, resetting does nothing.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventStateBase> state, std::uint64_t id)
        : mState(std::move(state)), mId(id) {}
    Subscription(Subscription&& o) noexcept : mState(std::move(o.mState)), mId(o.mId) { o.mId = 0; }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            mState = std::move(o.mState);
            mId = o.mId;
            o.mId = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (mId != 0) {
            if (auto s = mState.lock()) s->Remove(mId);
        }
        mState.reset();
        mId = 0;
    }
    bool Active() const { return mId != 0 && !mState.expired(); }

private:
    std::weak_ptr<detail::EventStateBase> mState;
    std::uint64_t mId = 0;
};

// A bag of subscriptions owned by a component: `mSubscriptions += ev.Subscribe(...)`.
class Subscriptions {
public:
    Subscriptions& operator+=(Subscription s) {
        mItems.push_back(std::move(s));
        return *this;
    }
    void Clear() { mItems.clear(); }
    std::size_t Size() const { return mItems.size(); }

private:
    std::vector<Subscription> mItems;
};

// A multicast event. Handlers run in subscription order. A raise works on the
// handler list as it was when the raise began: handlers added during a raise
// first run on the next raise. A handler removed during a raise is skipped from
// then on, so a subscriber destroyed by an earlier handler is never called.
// Raising allocates nothing: a raise walks the list in place, and entries removed
// while a raise runs are only marked, then swept when the outermost raise ends.
template <class... Args>
class Event {
public:
    Event() : mState(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> handler) {
        auto entry = std::make_unique<Entry>();
        entry->Id = ++mState->NextId;
        entry->Handler = std::move(handler);
        mState->Entries.push_back(std::move(entry));
        ++mState->Live;
        return Subscription(mState, mState->NextId);
    }

    void Raise(Args... args) const {
        if (mState->Live == 0) return;
        // Held for the raise: a handler may destroy the event itself.
        const std::shared_ptr<State> state = mState;
        RaiseGuard guard(*state);
        // Entries are boxed: one added by a handler may move the list, never a running handler.
        const std::size_t count = state->Entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& e = *state->Entries[i];
            if (e.Removed) continue;
            e.Handler(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    std::size_t HandlerCount() const { return mState->Live; }
    bool Empty() const { return mState->Live == 0; }

private:
    struct Entry {
        std::uint64_t Id = 0;
        bool Removed = false;
        std::function<void(Args...)> Handler;
    };
    struct State : detail::EventStateBase {
        std::vector<std::unique_ptr<Entry>> Entries;
        std::uint64_t NextId = 0;
        std::size_t Live = 0;
        int Raising = 0;       // raises under way (a handler may raise again)
        bool Swept = true;     // false while removed entries wait for the raises to end
        void Remove(std::uint64_t id) override {
            for (auto it = Entries.begin(); it != Entries.end(); ++it) {
                Entry& e = **it;
                if (e.Id != id || e.Removed) continue;
                e.Removed = true;
                --Live;
                if (Raising > 0) {
                    Swept = false; // a raise may be running this handler: erased after it
                } else {
                    Entries.erase(it);
                }
                return;
            }
        }
        void Sweep() {
            std::erase_if(Entries, [](const std::unique_ptr<Entry>& e) { return e->Removed; });
            Swept = true;
        }
    };
    struct RaiseGuard {
        State& S;
        explicit RaiseGuard(State& s) : S(s) { ++S.Raising; }
        ~RaiseGuard() {
            if (--S.Raising == 0 && !S.Swept) S.Sweep();
        }
        RaiseGuard(const RaiseGuard&) = delete;
        RaiseGuard& operator=(const RaiseGuard&) = delete;
    };
    std::shared_ptr<State> mState;
};

} // namespace engine
