/*
 * Small float vectors for 2D and 3D work, with the products, interpolation and tolerant
 * comparisons that go with them. Everything works on plain values, and operators return new
 * vectors except the compound assignments. Division does not check for a zero divisor, whereas
 * Normalized returns zero for a vector too short to have a direction.
 */
#pragma once

#include <cmath>

namespace hexolo {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    // Exact comparison per component; use NearlyEqual for computed Vec3 values.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float l = Length();
        // The length test avoids dividing by zero and blowing up rounding noise.
        return l > 1e-5f ? *this / l : Vec2{};
    }
};

constexpr float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
// The z component of the 3D cross product: positive when b lies counterclockwise from a with y up,
// so (1, 0) and (0, 1) give 1.
constexpr float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    Vec3& operator-=(const Vec3& o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    // Zero for vectors too short to have a direction.
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-5f ? *this / l : Vec3{};
    }
    constexpr Vec2 XY() const { return {x, y}; }

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
};

constexpr Vec3 operator*(float s, const Vec3& v) {
    return v * s;
}
constexpr float Dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Order matters, as swapping the operands flips the sign. Right crossed with Up gives Forward.
constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Multiplies component by component, unlike Dot, which sums the products.
constexpr Vec3 Scale(const Vec3& a, const Vec3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// t is not clamped: values outside 0 to 1 continue past the ends, so going from 0 to 10 with t =
// 1.5 gives 15. Pass t through Clamp01 first where overshoot is unwanted.
constexpr Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float Clamp01(float t) {
    return t < 0 ? 0 : (t > 1 ? 1 : t);
}
inline float Distance(const Vec3& a, const Vec3& b) {
    return (a - b).Length();
}

// Point on the quadratic Bezier curve from a through control point c to b.
constexpr Vec3 QuadraticBezier(const Vec3& a, const Vec3& c, const Vec3& b, float t) {
    // Blends along both legs, then between the two results. At t = 0.5 the weights are 1/4, 1/2
    // and 1/4, so the curve passes through a and b but is generally only pulled towards c.
    return Lerp(Lerp(a, c, t), Lerp(c, b, t), t);
}

// The tolerance is absolute, so at large magnitudes, where floats are spaced wider than eps, only
// equal values pass. A NaN on either side compares false.
inline bool NearlyEqual(float a, float b, float eps = 1e-4f) {
    return std::fabs(a - b) <= eps;
}
inline bool NearlyEqual(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    return NearlyEqual(a.x, b.x, eps) && NearlyEqual(a.y, b.y, eps) && NearlyEqual(a.z, b.z, eps);
}

}  // namespace hexolo
