#pragma once
// Small blocks reused for what the frame creates and drops again (tweens and their lists, routine
// frames and their scheduler entries): a mechanism that sets off a new tween or routine every
// pass takes the blocks the last finished one gave back instead of asking the heap each time.
// Blocks are kept by size class (powers of two); tweens and routines live on the main thread only,
// and so does this. Under AddressSanitizer the pool passes every request to the heap, so
// use-after-free is still caught.
#include <cstddef>
#include <new>
#include <vector>

namespace engine {

namespace block_pool {
void* Allocate(std::size_t bytes);
void Release(void* block, std::size_t bytes) noexcept;
}  // namespace block_pool

template <class T>
struct PoolAllocator {
    using value_type = T;

    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(block_pool::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { block_pool::Release(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

template <class T>
using PooledVector = std::vector<T, PoolAllocator<T>>;

}  // namespace engine
