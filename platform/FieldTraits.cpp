#include "platform/FieldTraits.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace engine {

using nlohmann::json;

std::optional<long long> IntegerIn(const json& j, long long lo, long long hi) {
    if (!j.is_number_integer()) return std::nullopt;
    // Read through the widest type first: get<int>() of 2^32 + 5 is 5.
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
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
    if (!j.is_number_integer()) ctx.Fail(std::string("expected an integer, found ") + JsonTypeName(j));
    std::optional<long long> v = IntegerIn(j, lo, hi);
    if (!v) ctx.Fail("integer " + j.dump() + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi));
    return *v;
}

std::optional<float> FiniteFloat(const json& j) {
    if (!j.is_number()) return std::nullopt;
    const double d = j.get<double>();
    // Beyond the float range the cast is undefined, and in practice gives infinity.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return std::nullopt;
    return static_cast<float>(d);
}

}  // namespace engine
