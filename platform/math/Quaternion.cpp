#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kDeg2RadD = 3.14159265358979323846 / 180.0;
constexpr double kRad2DegD = 180.0 / 3.14159265358979323846;

// Into [0, 360), wrapping in double so that a tiny negative angle does not round up to 360.
float WrapDegrees(double deg) {
    double r = std::fmod(deg, 360.0);
    if (r < 0.0) r += 360.0;
    const auto out = static_cast<float>(r);
    return out >= 360.0f ? 0.0f : out;
}

// Rotation whose matrix has columns r, u, f (the images of X, Y, Z); they must be orthonormal.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Divide by the largest of the four candidates to stay clear of cancellation.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Half angles in double: inputs like 725 degrees would otherwise lose bits before the sin.
    const double hx = xDeg * kDeg2RadD * 0.5, hy = yDeg * kDeg2RadD * 0.5, hz = zDeg * kDeg2RadD * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // qY * qX * qZ, expanded.
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::EulerAngles() const {
    const Quaternion n = Normalize(*this);
    const double x = n.x, y = n.y, z = n.z, w = n.w;
    // With half angles hx, hy, hz of Euler(): w + x, y - z carry cos/sin(hy - hz) scaled by
    // cos hx + sin hx, and w - x, y + z carry cos/sin(hy + hz) scaled by cos hx - sin hx. Reading the
    // angles off these pairs stays well conditioned right up to X = +-90, unlike matrix asin forms.
    const double p = std::hypot(w + x, y - z);
    const double m = std::hypot(w - x, y + z);
    const double ax = 2.0 * std::atan2(p - m, p + m);
    double ay = 0.0, az = 0.0;
    if (m < 1e-6) {
        ay = 2.0 * std::atan2(y - z, w + x);
    } else if (p < 1e-6) {
        ay = 2.0 * std::atan2(y + z, w - x);
    } else {
        const double sum = std::atan2(y + z, w - x);
        const double diff = std::atan2(y - z, w + x);
        ay = sum + diff;
        az = sum - diff;
    }
    return {WrapDegrees(ax * kRad2DegD), WrapDegrees(ay * kRad2DegD), WrapDegrees(az * kRad2DegD)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    if (n == Vector3::Zero()) return Identity();
    const double half = angleDeg * kDeg2RadD * 0.5;
    const auto s = static_cast<float>(std::sin(half));
    return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    const Vector3 v{q.x, q.y, q.z};
    const float s = v.Magnitude();
    if (s < 1e-7f) {
        angleDeg = 0.0f;
        axis = Vector3::Right();
        return;
    }
    angleDeg = 2.0f * std::atan2(s, q.w) * Mathf::kRad2Deg;
    axis = v / s;
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    Vector3 r = Vector3::Cross(up, f);
    const float rLen = r.Magnitude();
    // No usable up: any roll is as good as another, so take the one with the least turn.
    if (rLen < 1e-6f * std::max(up.Magnitude(), 1.0f)) return FromToRotation(Vector3::Forward(), f);
    r = r / rLen;
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    const float d = Vector3::Dot(a, b);
    if (d < -1.0f + 1e-6f) {
        // Opposite: half a turn about any axis at right angles to `from`.
        Vector3 axis = Vector3::Cross(a, Vector3::Right());
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(a, Vector3::Up());
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // Angle of the relative rotation, via atan2 so that small angles stay exact.
    const Quaternion r = Normalize(Inverse(a) * b);
    const float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(s, std::abs(r.w)) * Mathf::kRad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa, wb;
    if (d > 0.9995f) {
        // Nearly equal: sin(theta) is too small to divide by, and a straight line is indistinguishable.
        wa = 1.0f - t;
        wb = t;
    } else {
        const float theta = std::acos(d);
        const float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Normalize({wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    const float s = Dot(a, b) < 0.0f ? -t : t;
    const float u = 1.0f - t;
    return Normalize({u * a.x + s * b.x, u * a.y + s * b.y, u * a.z + s * b.z, u * a.w + s * b.w});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    float t = maxDegreesDelta / angle;
    if (t >= 1.0f) return to;
    t = std::max(t, (angle - 180.0f) / angle);
    return SlerpUnclamped(from, to, t);
}

}  // namespace engine
