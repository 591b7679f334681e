#pragma once

#include "engine/math/Quat.h"

namespace hexolo {

// Affine 4x4 transform, column-major (m[col][row]).
struct Mat4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Mat4 Identity() { return {}; }
    static Mat4 TRS(const Vec3& t, const Quat& r, const Vec3& s);

    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(const Vec3& p) const;
    Vec3 MultiplyVector(const Vec3& v) const;
    // Inverse of an affine transform; identity when it is singular (a zero scale).
    Mat4 InverseAffine() const;
    Vec3 Translation() const { return {m[3][0], m[3][1], m[3][2]}; }
    Vec3 Column(int c) const { return {m[c][0], m[c][1], m[c][2]}; }
};

}  // namespace hexolo
