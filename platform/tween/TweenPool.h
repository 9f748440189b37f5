#pragma once
// Memory for tweens and their lists, reused: a mechanism that sets off a new tween every pass
// takes the blocks the last finished one gave back instead of asking the heap each time. Blocks
// are kept by size class (powers of two); tweens live on the main thread only, and so does this.
// Under AddressSanitizer the pool passes every request to the heap, so use-after-free of a tween
// is still caught.
#include <cstddef>
#include <new>
#include <vector>

namespace engine {

namespace tween_pool {
void* Allocate(std::size_t bytes);
void Release(void* block, std::size_t bytes) noexcept;
}  // namespace tween_pool

template <class T>
struct TweenAllocator {
    using value_type = T;

    TweenAllocator() = default;
    template <class U>
    TweenAllocator(const TweenAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(tween_pool::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { tween_pool::Release(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const TweenAllocator<U>&) const noexcept {
        return true;
    }
};

template <class T>
using TweenVector = std::vector<T, TweenAllocator<T>>;

}  // namespace engine
