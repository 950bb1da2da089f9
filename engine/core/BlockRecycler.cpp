#include "engine/core/BlockRecycler.h"

#include <algorithm>
#include <new>

namespace engine {

namespace {

// Every block has a header of one granule before it: its size class, 0 for a block that
// goes back to the heap. The header keeps the block itself on a granule boundary.
struct Header {
    alignas(BlockRecycler::Granule) std::size_t SizeClass;
};
static_assert(sizeof(Header) == BlockRecycler::Granule);

Header* HeaderOf(void* block) { return static_cast<Header*>(block) - 1; }

// A big block, alone on the heap.
void* MakeBlock(std::size_t size) {
    auto* header = static_cast<Header*>(::operator new(sizeof(Header) + size, std::align_val_t{BlockRecycler::Granule}));
    header->SizeClass = 0;
    return header + 1;
}

void ReleaseBlock(void* block) { ::operator delete(HeaderOf(block), std::align_val_t{BlockRecycler::Granule}); }

} // namespace

BlockRecycler& BlockRecycler::Shared() {
    static BlockRecycler* shared = new BlockRecycler();
    return *shared;
}

BlockRecycler::~BlockRecycler() {
    while (mRuns) {
        Run* next = mRuns->Next;
        ::operator delete(mRuns, std::align_val_t{Granule});
        mRuns = next;
    }
}

void BlockRecycler::Reserve(std::size_t bytes) {
    bytes = (bytes + Granule - 1) / Granule * Granule;
    const std::lock_guard lock(mMutex);
    if (mReserveLeft >= bytes) return;
    // The first granule links it to the runs, for the recycler's end.
    auto* block = static_cast<Run*>(::operator new(Granule + bytes, std::align_val_t{Granule}));
    block->Next = mRuns;
    mRuns = block;
    ++mHeapBlocks;
    mReserve = reinterpret_cast<unsigned char*>(block) + Granule;
    mReserveLeft = bytes;
}

unsigned char* BlockRecycler::RunMemory(std::size_t& count, std::size_t stride) {
    if (mReserveLeft >= stride) {
        count = std::min(count, mReserveLeft / stride);
        unsigned char* bytes = mReserve;
        mReserve += count * stride;
        mReserveLeft -= count * stride;
        return bytes;
    }
    // The run's first granule links it to the others, for the recycler's end.
    auto* run = static_cast<Run*>(::operator new(Granule + count * stride, std::align_val_t{Granule}));
    run->Next = mRuns;
    mRuns = run;
    ++mHeapBlocks;
    return reinterpret_cast<unsigned char*>(run) + Granule;
}

void BlockRecycler::Grow(std::size_t c) {
    const std::size_t stride = sizeof(Header) + c * Granule;
    const std::size_t first = std::max(FirstRun, FirstRunBytes / stride);
    std::size_t count = std::clamp(mMade[c], first, std::max<std::size_t>(MaxRunBytes / stride, 1));
    unsigned char* bytes = RunMemory(count, stride);
    mRunBytes += count * stride;
    // Pushed from the end, so the run is handed out from its start.
    for (std::size_t i = count; i-- > 0;) {
        auto* header = reinterpret_cast<Header*>(bytes + i * stride);
        header->SizeClass = c;
        auto* block = reinterpret_cast<FreeBlock*>(header + 1);
        block->Next = mFree[c];
        mFree[c] = block;
    }
    mMade[c] += count;
    mKept += count;
}

void* BlockRecycler::Allocate(std::size_t size) {
    if (size > MaxRecycledSize) {
        {
            const std::lock_guard lock(mMutex);
            ++mHeapBlocks;
        }
        return MakeBlock(size);
    }
    // A request of 0 bytes gets the smallest block.
    const std::size_t c = std::max<std::size_t>((size + Granule - 1) / Granule, 1);
    const std::lock_guard lock(mMutex);
    if (!mFree[c]) Grow(c);
    FreeBlock* block = mFree[c];
    mFree[c] = block->Next;
    --mKept;
    return block;
}

void BlockRecycler::Free(void* block) {
    if (!block) return;
    const std::size_t c = HeaderOf(block)->SizeClass;
    if (c == 0) {
        ReleaseBlock(block);
        return;
    }
    const std::lock_guard lock(mMutex);
    auto* kept = static_cast<FreeBlock*>(block);
    kept->Next = mFree[c];
    mFree[c] = kept;
    ++mKept;
}

std::size_t BlockRecycler::HeapBlocks() const {
    const std::lock_guard lock(mMutex);
    return mHeapBlocks;
}

std::size_t BlockRecycler::KeptBlocks() const {
    const std::lock_guard lock(mMutex);
    return mKept;
}

std::size_t BlockRecycler::ReserveLeft() const {
    const std::lock_guard lock(mMutex);
    return mReserveLeft;
}

std::size_t BlockRecycler::RunBytes() const {
    const std::lock_guard lock(mMutex);
    return mRunBytes;
}

} // namespace engine
