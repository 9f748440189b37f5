#pragma once
// Generation-checked handles: a destroyed object or component reads as absent through every Ref
// that pointed at it, instead of leaving a dangling pointer.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/EngineError.h"

namespace engine {

struct HandleId {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool operator==(const HandleId&) const = default;
};

class HandleTable {
public:
    static HandleId Acquire();
    static void Release(HandleId id);
    static bool IsAlive(HandleId id) {
        return id.slot != 0 && id.slot < generations_.size() && generations_[id.slot] == id.generation;
    }

private:
    static inline std::vector<uint32_t> generations_{0};
    static inline std::vector<uint32_t> free_;
};

// Base of everything a Ref can point at.
class Handled {
public:
    HandleId Handle() const { return handle_; }

protected:
    Handled() : handle_(HandleTable::Acquire()) {}
    ~Handled() { HandleTable::Release(handle_); }
    Handled(const Handled&) = delete;
    Handled& operator=(const Handled&) = delete;

private:
    HandleId handle_;
};

[[noreturn]] void ThrowMissingReference(const char* what);

// A checked weak reference. T may be incomplete where a Ref is only stored.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(U* p) : ptr_(p), id_(p ? HandleOf(p) : HandleId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.Get()), id_(ptr_ ? other.Id() : HandleId{}) {}

    // For loaders that already hold the handle of the pointee.
    static Ref FromParts(T* p, HandleId id) {
        Ref r;
        r.ptr_ = p;
        r.id_ = id;
        return r;
    }

    T* Get() const { return HandleTable::IsAlive(id_) ? ptr_ : nullptr; }
    explicit operator bool() const { return HandleTable::IsAlive(id_); }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    HandleId Id() const { return id_; }
    void Reset() { *this = Ref(); }

    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    template <class U>
    static HandleId HandleOf(U* p) {
        return p->Handle();
    }
    T* Checked() const {
        T* p = Get();
        if (!p) ThrowMissingReference(id_.slot ? "destroyed" : "unset");
        return p;
    }

    T* ptr_ = nullptr;
    HandleId id_{};
};

}  // namespace engine
