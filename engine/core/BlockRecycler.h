#pragma once
#include <array>
#include <cstddef>
#include <mutex>

namespace engine {

// Small memory blocks kept for reuse by size: a freed block goes on the list of its size
// class and the next request of that class takes it back, so a library that frees and
// makes the same small objects over and over (a physics tree's nodes, as things move)
// stops going to the heap once it has made as many as it ever holds at one time. A class
// whose list is empty gets a run of new blocks from one heap allocation, each run as
// long as all the class's blocks so far (4 KB or 8 blocks to start, up to 64 KB), so a
// growing crowd goes to the heap now and then rather than for every new block. Blocks above
// MaxRecycledSize come from the heap and go back to it each time. The memory of kept
// blocks stays with the recycler for its lifetime. Blocks are aligned to Granule.
// A reserve set aside ahead (Reserve) is where new runs come from first: set aside while
// the game loads, it keeps the growth of a crowd or a level's first mini game off the heap.
class BlockRecycler {
public:
    static constexpr std::size_t Granule = 16;
    static constexpr std::size_t MaxRecycledSize = 2048;

    // The program's own, shared by the engine's users of small blocks (Bullet's memory,
    // routines). Never destroyed: what it handed out may still be freed while the
    // program exits.
    static BlockRecycler& Shared();

    BlockRecycler() = default;
    BlockRecycler(const BlockRecycler&) = delete;
    BlockRecycler& operator=(const BlockRecycler&) = delete;
    ~BlockRecycler();

    // Makes sure at least `bytes` are set aside for new runs to be cut from before the
    // recycler goes to the heap for them: when less is left, a new reserve of `bytes` is
    // made in one heap allocation (what was left of the old one is given up). The memory is
    // only touched as runs are cut from it.
    void Reserve(std::size_t bytes);

    void* Allocate(std::size_t size);
    // Takes back a block this recycler handed out (null does nothing).
    void Free(void* block);

    // Allocations asked of the heap so far (runs of small blocks and big blocks), and
    // small blocks waiting on the lists, new or freed.
    std::size_t HeapBlocks() const;
    std::size_t KeptBlocks() const;
    // Bytes of the reserve not cut into runs yet, and bytes of runs cut so far (from the
    // reserve or the heap).
    std::size_t ReserveLeft() const;
    std::size_t RunBytes() const;

private:
    struct FreeBlock {
        FreeBlock* Next;
    };
    struct Run {
        Run* Next;
    };
    static constexpr std::size_t Classes = MaxRecycledSize / Granule + 1; // [0]: not recycled
    static constexpr std::size_t FirstRun = 8;            // blocks, at the least
    static constexpr std::size_t FirstRunBytes = 4 * 1024; // and at least this much memory
    static constexpr std::size_t MaxRunBytes = 64 * 1024;

    // Puts a new run of blocks of class `c` on its list (the lock held).
    void Grow(std::size_t c);
    // Memory for a run of `count` blocks of `stride` bytes, from the reserve when it has room
    // for at least one block (`count` then says how many it got), else from the heap.
    unsigned char* RunMemory(std::size_t& count, std::size_t stride);

    mutable std::mutex mMutex;
    std::array<FreeBlock*, Classes> mFree{};
    std::array<std::size_t, Classes> mMade{}; // blocks made of each class
    Run* mRuns = nullptr; // heap allocations: runs and reserves, freed at the end
    unsigned char* mReserve = nullptr; // the part of the newest reserve not cut yet
    std::size_t mReserveLeft = 0;
    std::size_t mRunBytes = 0;
    std::size_t mHeapBlocks = 0;
    std::size_t mKept = 0;
};

// A base that gives a class's objects (`new`, `delete`) memory from the shared recycler:
// for small things made and let go all the time.
struct RecycledObject {
    static void* operator new(std::size_t size) { return BlockRecycler::Shared().Allocate(size); }
    static void operator delete(void* object) { BlockRecycler::Shared().Free(object); }
};

} // namespace engine
