/*
 * Checks JSON values from content and converts them into typed fields. Readers test the JSON type
 * first and report a mismatch through ctx.Fail, and the code after those calls relies on Fail not
 * returning. Numbers pass through shared range checks before they are narrowed. References are
 * only noted as paths while reading and are resolved in callbacks handed to ctx.Defer.
 */
#include "platform/FieldTraits.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

// Gives no value both for a wrong type and for a number outside lo..hi. The JSON library stores
// 5.0 as a float, so it does not count as an integer here.
std::optional<long long> IntegerIn(const json& j, long long lo, long long hi) {
    if (!j.is_number_integer()) return std::nullopt;
    // Read through the widest type first: get<int>() of 2^32 + 5 is 5.
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        // A negative hi must be ruled out before the cast, since -1 would become 2^64 - 1 and let
        // every value pass. Once u is at most hi, it also fits a long long.
        if (hi < 0 || u > static_cast<uint64_t>(hi)) return std::nullopt;
        const auto v = static_cast<long long>(u);
        if (v < lo) return std::nullopt;
        return v;
    }
    const auto v = j.get<int64_t>();
    if (v < lo || v > hi) return std::nullopt;
    return static_cast<long long>(v);
}

long long ReadInteger(const json& j, long long lo, long long hi, LoadContext& ctx) {
    // Testing the type first leaves only one reason for an empty result below, so 2^31 in an int
    // field is reported as out of range, not as a wrong type.
    if (!j.is_number_integer()) ctx.Fail(std::string("expected an integer, found ") + JsonTypeName(j));
    std::optional<long long> v = IntegerIn(j, lo, hi);
    if (!v) ctx.Fail("integer " + j.dump() + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi));
    return *v;
}

// Integers are accepted too, so 3 reads as 3.0f, while 1e39 gives no value.
std::optional<float> FiniteFloat(const json& j) {
    if (!j.is_number()) return std::nullopt;
    const double d = j.get<double>();
    // Beyond the float range the cast is undefined, and in practice gives infinity.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return std::nullopt;
    return static_cast<float>(d);
}

// --- the readers of the plain field types --------------------------------------------------

namespace {
// Entries that the JSON leaves out keep what the caller put in `out`, so a caller passing a
// minCount below N must preset the optional ones. The message reads "3 numbers" for a fixed size
// and "3 to 4 numbers" for a range.
template <size_t N>
void ReadFloats(const json& j, float (&out)[N], size_t minCount, LoadContext& ctx) {
    if (!j.is_array() || j.size() < minCount || j.size() > N)
        ctx.Fail("expected an array of " + std::to_string(minCount == N ? N : minCount) +
                 (minCount == N ? "" : " to " + std::to_string(N)) + " numbers");
    for (size_t i = 0; i < j.size(); ++i) out[i] = ReadFloat(j[i], ctx);
}
}  // namespace

void FieldTraits<bool>::Read(const json& j, bool& out, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail(std::string("expected a bool, found ") + JsonTypeName(j));
    out = j.get<bool>();
}

void FieldTraits<int>::Read(const json& j, int& out, LoadContext& ctx) {
    // The limits passed are those of int, so the cast can't change the value.
    out = static_cast<int>(ReadInteger(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), ctx));
}

void FieldTraits<float>::Read(const json& j, float& out, LoadContext& ctx) { out = ReadFloat(j, ctx); }

void FieldTraits<std::string>::Read(const json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail(std::string("expected a string, found ") + JsonTypeName(j));
    out = j.get<std::string>();
}

void FieldTraits<Vector2>::Read(const json& j, Vector2& out, LoadContext& ctx) {
    // Reading into a local array keeps `out` unchanged if a later number fails.
    float v[2]{};
    ReadFloats(j, v, 2, ctx);
    out = {v[0], v[1]};
}

void FieldTraits<Vector3>::Read(const json& j, Vector3& out, LoadContext& ctx) {
    float v[3]{};
    ReadFloats(j, v, 3, ctx);
    out = {v[0], v[1], v[2]};
}

void FieldTraits<Quaternion>::Read(const json& j, Quaternion& out, LoadContext& ctx) {
    float v[3]{};
    ReadFloats(j, v, 3, ctx);
    out = Quaternion::Euler(v[0], v[1], v[2]);
}

void FieldTraits<Color>::Read(const json& j, Color& out, LoadContext& ctx) {
    // Alpha is preset to 1, so a colour given as three numbers is opaque.
    float v[4]{0, 0, 0, 1};
    ReadFloats(j, v, 3, ctx);
    out = {v[0], v[1], v[2], v[3]};
}

void FieldTraits<LayerMask>::Read(const json& j, LayerMask& out, LoadContext& ctx) {
    if (j.is_number_integer()) {
        // Read as a long long first, so the full range up to 4294967295 fits and -1 is refused
        // instead of wrapping.
        out.value = static_cast<uint32_t>(ReadInteger(j, 0, std::numeric_limits<uint32_t>::max(), ctx));
        return;
    }
    if (!j.is_array()) ctx.Fail("expected a list of layer names or an integer mask");
    // Names are ORed in below, so the old mask has to be cleared first: the list replaces the
    // default, and an empty list gives 0.
    out.value = 0;
    for (auto& e : j) {
        if (!e.is_string()) ctx.Fail("expected a layer name");
        // Layers 1 and 3 give 2 | 8 = 10. The shift is defined only for layer indexes 0 to 31.
        out.value |= 1u << LayerFromName(ctx, e.get<std::string>());
    }
}

void FieldTraits<Ref<Object>>::Read(const json& j, Ref<Object>& out, LoadContext& ctx) {
    // Cleared before the null check, so an explicit null removes a reference that the field held
    // by default.
    out.Reset();
    std::string path;
    if (!detail::ReadReference(j, path, "expected an object path", ctx)) return;
    // The callback keeps a reference to the field itself, so the field must stay at the same
    // address until the deferred work has run. The path is moved in because the local string ends
    // with this call.
    ctx.Defer([&out, path = std::move(path)](LoadContext& c) { out = ResolveObject(c, path); });
}

void FieldTraits<Ref<Transform>>::Read(const json& j, Ref<Transform>& out, LoadContext& ctx) {
    out.Reset();
    std::string path;
    if (!detail::ReadReference(j, path, "expected an object path", ctx)) return;
    // Content names the owning object; its transform is taken once the path has been resolved.
    ctx.Defer([&out, path = std::move(path)](LoadContext& c) { out = &ResolveObject(c, path)->GetTransform(); });
}

namespace detail {

long long ReadEnum(const json& j, std::span<const EnumName> names, bool named, long long lo, long long hi,
                   LoadContext& ctx) {
    if (j.is_number_integer()) {
        const long long n = ReadInteger(j, lo, hi, ctx);
        // A number must still name one of the values.
        if (named && std::none_of(names.begin(), names.end(), [&](const EnumName& e) { return e.value == n; }))
            ctx.Fail("enum value " + std::to_string(n) + " names no value");
        return n;
    }
    if (named && j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        // The match is exact, including case.
        for (const EnumName& e : names)
            if (text == e.name) return e.value;
        ctx.Fail("unknown enum value \"" + text + "\"");
    }
    ctx.Fail(std::string("expected an enum value, found ") + JsonTypeName(j));
}

// False means null was given and `out` is untouched, so callers reset their field beforehand.
bool ReadReference(const json& j, std::string& out, const char* expected, LoadContext& ctx) {
    if (j.is_null()) return false;
    if (!j.is_string()) ctx.Fail(expected);
    out = j.get<std::string>();
    return true;
}

size_t ListSize(const json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail(std::string("expected a list, found ") + JsonTypeName(j));
    return j.size();
}

// The index is not checked and must be below what ListSize returned for the same value.
const json& ListItem(const json& j, size_t index) { return j[index]; }

}  // namespace detail

}  // namespace engine
