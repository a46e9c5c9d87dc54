#pragma once
// What the tree and its reader share: the node blocks every new node comes from.

#include "core/BVData.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace BV::Common::DataDetail {

// ---- Node blocks
//
// A message is a tree of small nodes made and dropped together, by the thousand: each thread
// keeps a bounded list of the blocks of dropped nodes (node and count in one block) and hands
// them to new nodes before asking the heap. Sanitizer builds take every node from the heap so
// that a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define BV_DATA_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BV_DATA_POOL 0
#endif
#endif
#ifndef BV_DATA_POOL
#define BV_DATA_POOL 1
#endif

constexpr size_t kKeepBlocks = 4096;

struct BlockList {
    std::vector<void*> blocks;
    size_t size = 0; // the block size this list holds (one per thread: the node's)
    ~BlockList();
};
// Set while the thread's list is being torn down: nodes dropped after that go to the heap.
// Trivially destructible, so it stays readable to the end of the thread.
inline thread_local bool t_blocksGone = false;
inline thread_local BlockList t_blocks;

inline BlockList::~BlockList()
{
    t_blocksGone = true;
    for (void* b : blocks)
        ::operator delete(b);
    blocks.clear();
}

template <class T>
struct NodeAlloc {
    using value_type = T;
    NodeAlloc() = default;
    template <class U>
    NodeAlloc(const NodeAlloc<U>&) noexcept
    {
    }

    T* allocate(size_t n)
    {
        if (BV_DATA_POOL && n == 1 && !t_blocksGone) {
            BlockList& list = t_blocks;
            if (list.size == sizeof(T) && !list.blocks.empty()) {
                void* b = list.blocks.back();
                list.blocks.pop_back();
                return static_cast<T*>(b);
            }
        }
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept
    {
        if (BV_DATA_POOL && n == 1 && !t_blocksGone) {
            BlockList& list = t_blocks;
            if (list.size == 0)
                list.size = sizeof(T);
            if (list.size == sizeof(T) && list.blocks.size() < kKeepBlocks) {
                try {
                    list.blocks.push_back(p);
                    return;
                } catch (...) {
                }
            }
        }
        ::operator delete(p);
    }
    template <class U>
    bool operator==(const NodeAlloc<U>&) const noexcept
    {
        return true;
    }
};

template <class... Args>
BVDataPtr newNode(Args&&... args)
{
    return std::allocate_shared<BVData>(NodeAlloc<BVData>{}, std::forward<Args>(args)...);
}


// ---- Attribute index

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
// Linear search wins below this many attributes; the hash takes over above.
constexpr size_t kIndexFrom = 12;

} // namespace BV::Common::DataDetail

namespace BV::Common {
struct BVData::AttrIndex {
    std::unordered_map<std::string, uint32_t, DataDetail::NameHash, std::equal_to<>> map;
};
} // namespace BV::Common
