/*
 * Builds, combines, applies and inverts affine transforms stored by column: columns 0 to 2 hold
 * the transformed axes and column 3 the translation. Points pick up the translation, directions do
 * not.
 */
#include "engine/math/Matrix.h"

#include <cmath>

namespace hexolo {

Mat4 Mat4::TRS(const Vec3& t, const Quat& r, const Vec3& s) {
    Mat4 out;
    // Scaling each axis before rotating it makes the matrix scale first, then rotate, then
    // translate.
    Vec3 cx = r.Rotate({s.x, 0, 0}), cy = r.Rotate({0, s.y, 0}), cz = r.Rotate({0, 0, s.z});
    out.m[0][0] = cx.x, out.m[0][1] = cx.y, out.m[0][2] = cx.z;
    out.m[1][0] = cy.x, out.m[1][1] = cy.y, out.m[1][2] = cy.z;
    out.m[2][0] = cz.x, out.m[2][1] = cz.y, out.m[2][2] = cz.z;
    out.m[3][0] = t.x, out.m[3][1] = t.y, out.m[3][2] = t.z;
    return out;
}

// The right operand acts first: (a * b) applied to a point equals a applied to the result of b.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += m[k][row] * o.m[c][k];
            r.m[c][row] = v;
        }
    return r;
}

Vec3 Mat4::MultiplyPoint(const Vec3& p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

Vec3 Mat4::MultiplyVector(const Vec3& v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Mat4 Mat4::InverseAffine() const {
    // Inverse of the 3x3 part by cofactors, then the translation.
    const float a = m[0][0], b = m[1][0], c = m[2][0];
    const float d = m[0][1], e = m[1][1], f = m[2][1];
    const float g = m[0][2], h = m[1][2], i = m[2][2];
    // Cofactors of the first row; they give the determinant here and the first column of the
    // inverse below.
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    // The determinant is a volume, so a tiny uniform scale counts as singular too: 0.00005 cubed
    // is about 1.25e-13.
    if (std::fabs(det) < 1e-12f) return Identity();
    const float inv = 1.f / det;
    Mat4 r;
    r.m[0][0] = A * inv;
    r.m[1][0] = -(b * i - c * h) * inv;
    r.m[2][0] = (b * f - c * e) * inv;
    r.m[0][1] = B * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[2][1] = -(a * f - c * d) * inv;
    r.m[0][2] = C * inv;
    r.m[1][2] = -(a * h - b * g) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    // Undoing x' = Rx + t needs -R⁻¹t. With scale 2 and translation (4, 0, 0), the inverse has
    // scale 0.5 and translation (-2, 0, 0).
    Vec3 t = r.MultiplyVector(Translation());
    r.m[3][0] = -t.x, r.m[3][1] = -t.y, r.m[3][2] = -t.z;
    return r;
}

}  // namespace hexolo
