#pragma once
// Timed routines as C++20 coroutines. A member function returning Routine is started with
// Behaviour::StartRoutine, which runs it at once up to its first co_await.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/BlockPool.h"

namespace engine {

class Behaviour;
class RoutineScheduler;

enum class WaitKind : uint8_t {
    NextFrame,
    ScaledSeconds,
    RealSeconds,
    Until,        // resume once the condition holds
    FixedStep,
    EndOfFrame,
    Child,        // another routine finishes
};

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::NextFrame;
        double until = 0;                 // scaled or real time at which a timed wait ends
        std::function<bool()> condition;  // Until; WaitWhile negates
        uint64_t child = 0;               // Child
        uint64_t id = 0;                  // the scheduler's id once started
        RoutineScheduler* scheduler = nullptr;
        std::exception_ptr failure;

        // Frames come from the block pool: a routine started every pass costs the heap nothing.
        static void* operator new(std::size_t bytes) { return block_pool::Allocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept { block_pool::Release(frame, bytes); }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // `co_await Other()` inside a routine runs Other as a child and resumes when it ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
double ScaledNow();
double RealNow();
}  // namespace detail

// Awaitables. Each only records what the routine waits for; the scheduler resumes it.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = WaitKind::ScaledSeconds;
        h.promise().until = detail::ScaledNow() + seconds;
    }
    void await_resume() const noexcept {}
};

struct WaitForRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = WaitKind::RealSeconds;
        h.promise().until = detail::RealNow() + seconds;
    }
    void await_resume() const noexcept {}
};

struct SimpleWait {
    WaitKind kind;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().wait = kind; }
    void await_resume() const noexcept {}
};

inline SimpleWait NextFrame() { return {WaitKind::NextFrame}; }
inline SimpleWait NextPhysicsStep() { return {WaitKind::FixedStep}; }
inline SimpleWait EndOfFrame() { return {WaitKind::EndOfFrame}; }

struct WaitCondition {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = WaitKind::Until;
        h.promise().condition = std::move(condition);
    }
    void await_resume() const noexcept {}
};

namespace detail {
// GCC 12 destroys the captures of a temporary closure in a co_await expression twice (once more
// when the routine ends or is dropped while waiting). A named condition, or one whose captures
// need no destruction, is safe, so only those are taken.
template <class F>
constexpr bool kSafeCondition =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;
}  // namespace detail

template <class F>
WaitCondition WaitUntil(F&& condition) {
    static_assert(detail::kSafeCondition<F>,
                  "name a condition that owns captures first: auto ready = [h] {...}; co_await WaitUntil(ready);");
    return {std::function<bool()>(std::forward<F>(condition))};
}
template <class F>
WaitCondition WaitWhile(F&& condition) {
    static_assert(detail::kSafeCondition<F>,
                  "name a condition that owns captures first: auto busy = [h] {...}; co_await WaitWhile(busy);");
    return {[c = std::function<bool()>(std::forward<F>(condition))] { return !c(); }};
}

}  // namespace engine
