#pragma once

#include "engine/math/Vector.h"

namespace hexolo {

constexpr float kDegToRad = 3.14159265358979323846f / 180.f;
constexpr float kRadToDeg = 180.f / 3.14159265358979323846f;

// Unit quaternion. Euler angles are in degrees and applied z first, then x, then y,
// so (x, y, z) reads as "tilt, turn, roll" of an object in a y-up world.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, const Vec3& axis);
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(const Vec3& deg) { return Euler(deg.x, deg.y, deg.z); }

    // Euler angles in degrees, each in [0, 360).
    Vec3 EulerAngles() const;
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    Vec3 Rotate(const Vec3& v) const;

    Quat operator*(const Quat& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(const Vec3& v) const { return Rotate(v); }
};

// Angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);
Quat Slerp(const Quat& a, const Quat& b, float t);

}  // namespace hexolo
