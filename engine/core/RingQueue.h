#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// A queue in one buffer that wraps round and is kept: once it has held its most at one
// time, pushing and popping at either end allocate nothing (a std::deque gives back and
// takes new blocks as its front and back move on). T must be default-constructible; a
// slot let go is set back to T{} at once, so it holds nothing alive.
template <class T>
class RingQueue {
public:
    bool empty() const { return mCount == 0; }
    std::size_t size() const { return mCount; }
    std::size_t capacity() const { return mSlots.size(); }

    T& front() { return mSlots[mHead]; }
    const T& front() const { return mSlots[mHead]; }

    void push_back(T value) {
        if (mCount == mSlots.size()) Grow();
        mSlots[(mHead + mCount) % mSlots.size()] = std::move(value);
        ++mCount;
    }
    void push_front(T value) {
        if (mCount == mSlots.size()) Grow();
        mHead = (mHead + mSlots.size() - 1) % mSlots.size();
        mSlots[mHead] = std::move(value);
        ++mCount;
    }
    void pop_front() {
        mSlots[mHead] = T{};
        mHead = (mHead + 1) % mSlots.size();
        --mCount;
    }
    void clear() {
        while (!empty()) pop_front();
        mHead = 0;
    }
    void reserve(std::size_t count) {
        if (count > mSlots.size()) Regrow(count);
    }

private:
    void Grow() { Regrow(mSlots.empty() ? 16 : 2 * mSlots.size()); }
    void Regrow(std::size_t slots) {
        std::vector<T> grown(slots);
        for (std::size_t i = 0; i < mCount; ++i) grown[i] = std::move(mSlots[(mHead + i) % mSlots.size()]);
        mSlots = std::move(grown);
        mHead = 0;
    }

    std::vector<T> mSlots;
    std::size_t mHead = 0;
    std::size_t mCount = 0;
};

} // namespace engine
