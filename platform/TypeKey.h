#pragma once
// A key unique per C++ type, usable while the type is incomplete: the registry finds types by it.

namespace engine {

template <class T>
struct TypeKey {
    static constexpr char tag = 0;
};
template <class T>
constexpr const void* KeyOf() {
    return &TypeKey<T>::tag;
}

}  // namespace engine
