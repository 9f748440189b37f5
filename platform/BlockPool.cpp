#include "platform/BlockPool.h"

#include <array>
#include <bit>
#include <cstdint>

namespace engine::block_pool {

namespace {

// Off under AddressSanitizer, so it sees every block's use after free: gcc says so with
// __SANITIZE_ADDRESS__, clang only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define GAME_POOL_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GAME_POOL_UNDER_ASAN 1
#endif
#endif
#if defined(GAME_POOL_UNDER_ASAN)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

// Classes of 16 bytes to 4 KiB; larger blocks go to the heap directly.
constexpr std::size_t kMinShift = 4;
constexpr std::size_t kClasses = 9;

struct Free {
    Free* next;
};

// Set once the pool is gone (at exit), so blocks given back later go to the heap.
bool poolGone = false;

class Pool {
public:
    ~Pool() {
        for (Free*& head : heads_)
            while (head) {
                Free* next = head->next;
                ::operator delete(head);
                head = next;
            }
        poolGone = true;
    }
    Free*& Head(std::size_t cls) { return heads_[cls]; }

private:
    std::array<Free*, kClasses> heads_{};
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

// The class of a block of `bytes`, or kClasses when it is too large to pool.
std::size_t ClassOf(std::size_t bytes) {
    const std::size_t rounded = std::bit_ceil(bytes < (std::size_t{1} << kMinShift) ? std::size_t{1} << kMinShift : bytes);
    const std::size_t cls = static_cast<std::size_t>(std::countr_zero(rounded)) - kMinShift;
    return cls < kClasses ? cls : kClasses;
}

}  // namespace

void* Allocate(std::size_t bytes) {
    const std::size_t cls = ClassOf(bytes);
    if (!kPooled || cls == kClasses || poolGone) return ::operator new(bytes);
    Free*& head = ThePool().Head(cls);
    if (head) {
        Free* block = head;
        head = block->next;
        return block;
    }
    return ::operator new(std::size_t{1} << (cls + kMinShift));
}

void Release(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    const std::size_t cls = ClassOf(bytes);
    if (!kPooled || cls == kClasses || poolGone) {
        ::operator delete(block);
        return;
    }
    Free*& head = ThePool().Head(cls);
    head = ::new (block) Free{head};
}

}  // namespace engine::block_pool
