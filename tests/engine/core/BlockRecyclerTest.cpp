#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "engine/core/BlockRecycler.h"

namespace {

using engine::BlockRecycler;

bool Aligned(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % BlockRecycler::Granule == 0; }

// Blocks are aligned and usable over their whole size; a freed block comes back to the
// next request of its size class (any size that rounds to it), not to another class's,
// and once the peak number is held the heap is not asked again.
TEST(BlockRecycler, ReusesFreedBlocksOfTheSameSizeClass) {
    struct Case {
        std::size_t Made, Asked; // both round up to the same class
    };
    for (const Case c : {Case{48, 33}, Case{1, 16}, Case{0, 1}, Case{512, 497}}) {
        SCOPED_TRACE(c.Made);
        BlockRecycler recycler;
        void* block = recycler.Allocate(c.Made);
        ASSERT_TRUE(Aligned(block));
        std::memset(block, 0xAB, c.Made);
        const std::size_t heap = recycler.HeapBlocks(), kept = recycler.KeptBlocks();
        recycler.Free(block);
        EXPECT_EQ(recycler.KeptBlocks(), kept + 1);
        EXPECT_EQ(recycler.Allocate(c.Asked), block) << "the freed block comes back";
        EXPECT_EQ(recycler.HeapBlocks(), heap);
        EXPECT_EQ(recycler.KeptBlocks(), kept);
        recycler.Free(block);
        void* other = recycler.Allocate(c.Asked + BlockRecycler::Granule);
        EXPECT_NE(other, block) << "a bigger size does not take a smaller block";
        recycler.Free(other);
    }

    // A churn of up to 100 live blocks goes to the heap only while it first grows, a run
    // of blocks at a time (4 KB of them, 64 blocks of 48 bytes and their headers; then as
    // many again: twice), however long it runs.
    BlockRecycler churn;
    std::vector<void*> live;
    std::size_t heapAfterFirstRound = 0;
    for (int round = 0; round < 50; ++round) {
        while (live.size() < 100) live.push_back(churn.Allocate(40 + round % 8));
        for (std::size_t i = 0; i < live.size(); i += 2) churn.Free(live[i]);
        std::erase_if(live, [&, i = std::size_t{0}](void*) mutable { return i++ % 2 == 0; });
        if (round == 0) heapAfterFirstRound = churn.HeapBlocks();
    }
    EXPECT_EQ(heapAfterFirstRound, 2u);
    EXPECT_EQ(churn.HeapBlocks(), heapAfterFirstRound);
    EXPECT_EQ(churn.KeptBlocks(), 128u - live.size()) << "every block made is either live or kept";
    const std::set<void*> distinct(live.begin(), live.end());
    EXPECT_EQ(distinct.size(), live.size()) << "no block is handed out twice";
    for (std::size_t i = 0; i < live.size(); ++i) std::memset(live[i], static_cast<int>(i), 48);
    for (std::size_t i = 0; i < live.size(); ++i) {
        EXPECT_TRUE(Aligned(live[i]));
        EXPECT_EQ(static_cast<unsigned char*>(live[i])[47], static_cast<unsigned char>(i)) << "blocks do not overlap";
    }
    for (void* p : live) churn.Free(p);
}

// A block above the recycled sizes comes from the heap and goes back to it: every request
// is a new heap block and nothing is kept.
TEST(BlockRecycler, BigBlocksGoStraightToTheHeap) {
    BlockRecycler recycler;
    for (int i = 0; i < 3; ++i) {
        void* big = recycler.Allocate(BlockRecycler::MaxRecycledSize + 1);
        ASSERT_TRUE(Aligned(big));
        std::memset(big, 0, BlockRecycler::MaxRecycledSize + 1);
        recycler.Free(big);
        EXPECT_EQ(recycler.KeptBlocks(), 0u);
    }
    EXPECT_EQ(recycler.HeapBlocks(), 3u);
    recycler.Free(nullptr); // does nothing
}

} // namespace

TEST(BlockRecycler, NewRunsComeFromTheReserveUntilItRunsOut) {
    BlockRecycler recycler;
    recycler.Reserve(64 * 1024);
    const std::size_t heap = recycler.HeapBlocks();
    EXPECT_EQ(heap, 1u) << "the reserve is one heap allocation";
    recycler.Reserve(32 * 1024);
    EXPECT_EQ(recycler.HeapBlocks(), heap) << "enough is left: nothing new is set aside";

    // Blocks of several classes, each filled with its own byte, until the reserve is used up
    // and a run comes from the heap again.
    struct Block {
        unsigned char* Bytes;
        std::size_t Size;
    };
    std::vector<Block> live;
    const std::size_t sizes[] = {24, 100, 500};
    while (recycler.HeapBlocks() == heap) {
        const std::size_t size = sizes[live.size() % 3];
        auto* p = static_cast<unsigned char*>(recycler.Allocate(size));
        ASSERT_TRUE(Aligned(p));
        std::memset(p, static_cast<int>(live.size() & 0xff), size);
        live.push_back({p, size});
        if (recycler.HeapBlocks() == heap) {
            EXPECT_EQ(recycler.RunBytes() + recycler.ReserveLeft(), 64u * 1024) << "every byte cut is a run's";
        }
    }
    EXPECT_GT(live.size(), 150u) << "the reserve held runs of all three classes";
    EXPECT_LT(recycler.ReserveLeft(), 64u * 1024);
    // No two blocks overlap, whether cut from the reserve or the heap.
    for (std::size_t i = 0; i < live.size(); ++i)
        for (std::size_t k = 0; k < live[i].Size; ++k)
            ASSERT_EQ(live[i].Bytes[k], static_cast<unsigned char>(i & 0xff)) << "block " << i;
    for (const Block& b : live) recycler.Free(b.Bytes);
}
