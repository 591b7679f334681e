/*
 * Creates rotations from an axis or Euler angles, reads the angles back, rotates vectors, and
 * measures or blends between two rotations. The formulas in Rotate, Angle and Slerp assume unit
 * quaternions, since Inverse is only the conjugate; EulerAngles normalizes its input first.
 */
#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>

namespace hexolo {

Quat Quat::AngleAxis(float degrees, const Vec3& axis) {
    Vec3 n = axis.Normalized();
    // An axis too short to normalize comes back as zero and means no rotation.
    if (n.SqrLength() == 0) return Identity();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) *
           AngleAxis(zDeg, Vec3::Forward());
}

static float WrapDegrees(float d) {
    d = std::fmod(d, 360.f);
    if (d < 0) d += 360.f;
    // Adding 360 to a tiny negative angle can round to 360 itself, so values this close to a full
    // turn become 0. An angle of -90 becomes 270.
    if (d >= 360.f - 1e-4f) d = 0;
    return d;
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    Quat q = Normalized();
    float sinX = 2.f * (q.w * q.x - q.y * q.z);
    // Rounding can push the sine just past 1, where asin returns NaN.
    sinX = std::clamp(sinX, -1.f, 1.f);
    float ex, ey, ez;
    if (std::fabs(sinX) > 0.99999f) {
        // Gimbal lock: fold the roll into the turn.
        ex = std::copysign(90.f, sinX);
        // Near straight up or down, turn and roll share one axis and only their combination can be
        // recovered: Euler(90, 30, 10) reads back as about (90, 20, 0).
        ey = std::atan2(-2.f * (q.x * q.z - q.w * q.y), 1.f - 2.f * (q.y * q.y + q.z * q.z)) *
             kRadToDeg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * kRadToDeg;
        ey = std::atan2(2.f * (q.x * q.z + q.w * q.y), 1.f - 2.f * (q.x * q.x + q.y * q.y)) *
             kRadToDeg;
        ez = std::atan2(2.f * (q.x * q.y + q.w * q.z), 1.f - 2.f * (q.x * q.x + q.z * q.z)) *
             kRadToDeg;
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-8f) return Identity();
    return {x / l, y / l, z / l, w / l};
}

Vec3 Quat::Rotate(const Vec3& v) const {
    Vec3 u{x, y, z};
    // Expands q * v * q⁻¹ into two cross products. For 90 degrees about z and v = (1, 0, 0), t is
    // (0, 1.414, 0) and the sum is (0, 1, 0).
    Vec3 t = Cross(u, v) * 2.f;
    return v + t * w + Cross(u, t);
}

float Angle(const Quat& a, const Quat& b) {
    // atan2 of the relative rotation keeps precision for tiny angles, where acos does not.
    Quat r = a.Inverse() * b;
    // q and -q are the same rotation, so the absolute w below keeps the result within 0 to 180
    // degrees.
    double v = std::sqrt(double(r.x) * r.x + double(r.y) * r.y + double(r.z) * r.z);
    return static_cast<float>(2.0 * std::atan2(v, std::fabs(double(r.w))) * 180.0 /
                              3.14159265358979);
}

Quat Slerp(const Quat& a, const Quat& b0, float t) {
    Quat b = b0;
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // Negating b keeps its rotation but makes the blend take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(th) approaches zero and the division below would break down,
    // so blend linearly and restore unit length.
    if (d > 0.9995f) {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
               a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

}  // namespace hexolo
