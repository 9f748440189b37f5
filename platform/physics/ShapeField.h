#pragma once
// A collider setting (size, radius, centre, trigger flag...) that counts the writes made to it, so
// the physics world rereads collider settings only after some code changed one, instead of
// comparing every collider at every sync. Reads like the plain value.
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "platform/TypeRegistry.h"

namespace engine {

class LoadContext;

struct ShapeFieldWrites {
    static inline uint64_t count = 0;
};

template <class T>
class ShapeField {
public:
    ShapeField(T value = T{}) : value_(value) {}  // NOLINT: converts like the plain value
    ShapeField(const ShapeField& other) : value_(other.value_) {}
    ShapeField& operator=(const ShapeField& other) { return *this = other.value_; }
    ShapeField& operator=(const T& value) {
        value_ = value;
        ++ShapeFieldWrites::count;
        return *this;
    }
    operator const T&() const { return value_; }  // NOLINT: reads like the plain value
    const T& Get() const { return value_; }

private:
    T value_;
};

template <class T>
struct FieldTraits<ShapeField<T>, void> {
    static const char* Name() { return FieldTraits<T>::Name(); }
    static void Read(const nlohmann::json& j, ShapeField<T>& out, LoadContext& ctx) {
        T value = out.Get();
        FieldTraits<T>::Read(j, value, ctx);
        out = value;
    }
};

}  // namespace engine
