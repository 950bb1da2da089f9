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

void* MakeBlock(std::size_t size, std::size_t sizeClass) {
    auto* header = static_cast<Header*>(::operator new(sizeof(Header) + size, std::align_val_t{BlockRecycler::Granule}));
    header->SizeClass = sizeClass;
    return header + 1;
}

void ReleaseBlock(void* block) { ::operator delete(HeaderOf(block), std::align_val_t{BlockRecycler::Granule}); }

} // namespace

BlockRecycler& BlockRecycler::Shared() {
    static BlockRecycler* shared = new BlockRecycler();
    return *shared;
}

BlockRecycler::~BlockRecycler() {
    for (FreeBlock*& list : mFree)
        while (list) {
            FreeBlock* next = list->Next;
            ReleaseBlock(list);
            list = next;
        }
}

void* BlockRecycler::Allocate(std::size_t size) {
    if (size > MaxRecycledSize) {
        {
            const std::lock_guard lock(mMutex);
            ++mHeapBlocks;
        }
        return MakeBlock(size, 0);
    }
    // A request of 0 bytes gets the smallest block.
    const std::size_t c = std::max<std::size_t>((size + Granule - 1) / Granule, 1);
    {
        const std::lock_guard lock(mMutex);
        if (FreeBlock* block = mFree[c]) {
            mFree[c] = block->Next;
            --mKept;
            return block;
        }
        ++mHeapBlocks;
    }
    return MakeBlock(c * Granule, c);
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

} // namespace engine
