/*
 * Defines the key codes and a compile-time table that pairs each with the name content uses. The
 * codes run from 0 without gaps, so a code doubles as an index into that table and into per-key
 * arrays sized by Count. A static assertion walks the table during compilation and stops the build
 * when enum and table disagree, so lookups need no such check at run time.
 */
#pragma once
// Keyboard keys the game and the scripted runner can press, with their names for content and plays.
#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

namespace engine {

template <class E>
struct EnumNames;  // content names for enums (platform/FieldTraits.h)

// A new key goes before Count, with its table row at the same position. Values follow on from None
// = 0, so A is 1, Z is 26 and Alpha0 is 27.
enum class KeyCode : int {
    None = 0, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Alpha0,
    Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, Space, Return, Escape,
    Backspace, Tab, Delete, UpArrow, DownArrow, LeftArrow, RightArrow, LeftShift, RightShift,
    LeftControl, RightControl, LeftAlt, RightAlt, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11,
    F12,
    Count  // not a key: the size of per-key tables
};

// "A", "Alpha1", "LeftShift"...; "None" for anything out of range.
const char* KeyName(KeyCode key);
// Exact, case-sensitive match. An unknown name gives nullopt, while "None" is found and gives
// KeyCode::None.
std::optional<KeyCode> KeyFromName(std::string_view name);

}  // namespace engine

template <>
struct engine::EnumNames<engine::KeyCode> {
    using K = engine::KeyCode;
    // In enum order: KeyName indexes it.
    static constexpr std::pair<const char*, K> values[] = {
        {"None", K::None}, {"A", K::A}, {"B", K::B}, {"C", K::C}, {"D", K::D}, {"E", K::E},
        {"F", K::F}, {"G", K::G}, {"H", K::H}, {"I", K::I}, {"J", K::J}, {"K", K::K}, {"L", K::L},
        {"M", K::M}, {"N", K::N}, {"O", K::O}, {"P", K::P}, {"Q", K::Q}, {"R", K::R}, {"S", K::S},
        {"T", K::T}, {"U", K::U}, {"V", K::V}, {"W", K::W}, {"X", K::X}, {"Y", K::Y}, {"Z", K::Z},
        {"Alpha0", K::Alpha0}, {"Alpha1", K::Alpha1}, {"Alpha2", K::Alpha2}, {"Alpha3", K::Alpha3},
        {"Alpha4", K::Alpha4}, {"Alpha5", K::Alpha5}, {"Alpha6", K::Alpha6}, {"Alpha7", K::Alpha7},
        {"Alpha8", K::Alpha8}, {"Alpha9", K::Alpha9}, {"Space", K::Space}, {"Return", K::Return},
        {"Escape", K::Escape}, {"Backspace", K::Backspace}, {"Tab", K::Tab}, {"Delete", K::Delete},
        {"UpArrow", K::UpArrow}, {"DownArrow", K::DownArrow}, {"LeftArrow", K::LeftArrow},
        {"RightArrow", K::RightArrow}, {"LeftShift", K::LeftShift}, {"RightShift", K::RightShift},
        {"LeftControl", K::LeftControl}, {"RightControl", K::RightControl},
        {"LeftAlt", K::LeftAlt}, {"RightAlt", K::RightAlt}, {"F1", K::F1}, {"F2", K::F2},
        {"F3", K::F3}, {"F4", K::F4}, {"F5", K::F5}, {"F6", K::F6}, {"F7", K::F7}, {"F8", K::F8},
        {"F9", K::F9}, {"F10", K::F10}, {"F11", K::F11}, {"F12", K::F12},
    };
};

namespace engine::detail {
constexpr bool KeyTableInOrder() {
    const auto& t = EnumNames<KeyCode>::values;
    // The size is compared first: rows missing at the end would pass the loop below, which only
    // visits rows that exist.
    if (std::size(t) != static_cast<std::size_t>(KeyCode::Count)) return false;
    // Row i must hold the code with value i. With the rows of A and B swapped, index 1 would hold
    // 2 and the build would fail.
    for (std::size_t i = 0; i < std::size(t); ++i)
        if (static_cast<std::size_t>(t[i].second) != i) return false;
    return true;
}
static_assert(KeyTableInOrder(), "the key name table must list every key in enum order");
}  // namespace engine::detail
