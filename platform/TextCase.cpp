/*
 * Lowers text through utf8proc, one code point at a time, and composes the result. Input that
 * utf8proc rejects goes through AsciiLower instead, so the caller gets a string either way.
 */
#include "platform/TextCase.h"

#include <cstdlib>
#include <memory>

#include <utf8proc.h>

namespace engine {

namespace {

utf8proc_int32_t Lower(utf8proc_int32_t c, void*) { return utf8proc_tolower(c); }

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    // Bytes of multi-byte sequences fall outside A to Z whether char is signed or not, so they
    // pass through unchanged.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

std::string LowerCase(std::string_view text) {
    if (text.empty()) return {};
    utf8proc_uint8_t* mapped = nullptr;
    // The length is passed explicitly, so the view needs no terminator.
    const utf8proc_ssize_t n = utf8proc_map_custom(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                                   static_cast<utf8proc_ssize_t>(text.size()), &mapped,
                                                   static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE),
                                                   Lower, nullptr);
    if (n < 0) return AsciiLower(text);
    // utf8proc allocates the buffer with malloc, so it is released with free, even if building the
    // string throws.
    std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(mapped, &std::free);
    return std::string(reinterpret_cast<const char*>(mapped), static_cast<size_t>(n));
}

}  // namespace engine
