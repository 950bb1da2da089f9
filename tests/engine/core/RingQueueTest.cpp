#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/RingQueue.h"

namespace {

using engine::RingQueue;

std::vector<int> Drain(RingQueue<int>& queue) {
    std::vector<int> out;
    while (!queue.empty()) {
        out.push_back(queue.front());
        queue.pop_front();
    }
    return out;
}

// First in, first out across the end of the buffer and through growth, with items put
// back at the front (a search that must wait goes first next time).
TEST(RingQueue, KeepsItsOrderAcrossTheWrapAndGrowth) {
    RingQueue<int> queue;
    queue.reserve(4);
    for (int i = 0; i < 3; ++i) queue.push_back(i);
    queue.pop_front();
    queue.pop_front();
    for (int i = 3; i < 6; ++i) queue.push_back(i); // wraps round the four slots
    EXPECT_EQ(queue.capacity(), 4u);
    queue.push_front(-1);
    queue.push_back(6); // full: grows, in order
    EXPECT_GT(queue.capacity(), 4u);
    EXPECT_EQ(Drain(queue), (std::vector<int>{-1, 2, 3, 4, 5, 6}));

    queue.push_front(7); // at the front of an empty queue
    queue.push_back(8);
    EXPECT_EQ(Drain(queue), (std::vector<int>{7, 8}));
}

// A steady flow through it keeps its buffer, and what it let go is let go at once.
TEST(RingQueue, KeepsItsBufferAndLetsGoOfWhatItPops) {
    RingQueue<std::shared_ptr<int>> queue;
    auto held = std::make_shared<int>(1);
    for (int i = 0; i < 8; ++i) queue.push_back(held);
    const std::size_t capacity = queue.capacity();
    for (int round = 0; round < 100; ++round) {
        queue.pop_front();
        queue.push_back(held);
    }
    EXPECT_EQ(queue.capacity(), capacity);
    EXPECT_EQ(held.use_count(), 9);
    queue.pop_front();
    EXPECT_EQ(held.use_count(), 8);
    queue.clear();
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(queue.capacity(), capacity);
}

} // namespace
