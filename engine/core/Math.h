/*
 * Defines the small value types the engine computes with: vectors, quaternions, a 4x4 matrix,
 * colours, rectangles, rays and boxes. Operators and helpers take their input by value or const
 * reference and return a new value, while compound assignments reuse the matching binary operator.
 * Lengths, dot products and normalising are the base for the angle, projection and stepping
 * helpers. Rotations are built by AngleAxis, chained by Euler through the quaternion product, and
 * blended through SlerpUnclamped. Clamping, damping and degree conversion come from Mathf.
 */
#pragma once
#include <cmath>
#include <cstdint>

#include "engine/core/Mathf.h"

namespace bw {

// Left-handed, y up: +x right, +y up, +z forward. Angles in degrees.
struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    // Compares components exactly, with no tolerance, so results that differ by rounding are
    // unequal and a vector holding NaN is not equal to itself.
    bool operator==(const Vector2&) const = default;

    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector2 Normalized() const {
        float m = Magnitude();
        // Vectors of length 1e-5 or less become zero, so the result is either about unit length or
        // exactly zero. (3, 4) has length 5 and gives (0.6, 0.8).
        return m > 1e-5f ? *this / m : Vector2{};
    }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // Because t is clamped, t = 1.5 gives the same result as t = 1; LerpUnclamped would go half
    // the distance past b.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        // Comparing squares avoids a square root for vectors already short enough. maxLength
        // should not be negative, since squaring drops its sign. (6, 8) with a limit of 5 compares
        // 100 > 25 and becomes (3, 4).
        return v.SqrMagnitude() > maxLength * maxLength ? v.Normalized() * maxLength : v;
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.Magnitude();
        // Returning target itself makes the last step land exactly, without overshoot or rounding.
        // The zero test still matters when maxDelta is negative, where the first test fails for m
        // = 0 and the division below would give NaN.
        if (m <= maxDelta || m == 0.0f) return target;
        // Scales the unit direction by the step: from (0, 0) to (3, 4) with maxDelta 2, m is 5 and
        // the result is (1.2, 1.6).
        return current + d / m * maxDelta;
    }
    // Unsigned angle in degrees.
    static float Angle(Vector2 a, Vector2 b) {
        // The root of the product of squared lengths equals the product of the lengths, so one
        // square root serves both vectors.
        float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the cosine of parallel vectors slightly past 1 or -1, where acos
        // returns NaN; the clamp prevents that.
        return std::acos(Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static constexpr Vector2 Up() { return {0, 1}; }
    static constexpr Vector2 Right() { return {1, 0}; }
};
inline Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vector2 converts silently to a Vector3 with z = 0. The way back, which
    // loses z, must be written as a cast.
    constexpr Vector3(Vector2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    bool operator==(const Vector3&) const = default;
    // There is no range check: 0 is x, 1 is y, and any other index reads z.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    // The reference points into this vector, so it must not be kept longer than the vector itself.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    explicit operator Vector2() const { return {x, y}; }

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Zero for vectors shorter than 1e-5: callers normalise differences that can be zero.
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    static Vector3 Normalize(Vector3 v) { return v.Normalized(); }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(Vector3 a, Vector3 b) {
        // Order matters: swapping a and b negates the result. Right cross Up gives (0, 0, 1),
        // which is Forward.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b) {
        // fmin and fmax return the other operand when one is NaN, so a single NaN component does
        // not spread into the result.
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
    }
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        float sq = onNormal.SqrMagnitude();
        // Dividing by the squared length means onNormal need not be normalised: (3, 4, 0) onto (2,
        // 0, 0) gives 6 / 4 = 1.5, then (3, 0, 0). A near-zero onNormal gives zero, which makes
        // ProjectOnPlane return v unchanged.
        return sq < 1e-15f ? Vector3{} : onNormal * (Dot(v, onNormal) / sq);
    }
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    // normal must be unit length, since nothing here divides by it; one twice as long would
    // subtract four times as much. (1, -1, 0) against Up has dot -1 and gives (1, 1, 0).
    static Vector3 Reflect(Vector3 dir, Vector3 normal) { return dir - normal * (2.0f * Dot(dir, normal)); }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        return v.SqrMagnitude() > maxLength * maxLength ? v.Normalized() * maxLength : v;
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.Magnitude();
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    // Damps each axis independently and updates velocity in place, so the caller must keep the
    // same velocity variable from call to call. maxSpeed also applies per axis, so diagonal motion
    // can be faster than motion along one axis.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float deltaTime, float maxSpeed = Mathf::Infinity) {
        return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
                Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
                Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
    }
    // Unsigned angle in degrees; 0 when either is zero.
    static float Angle(Vector3 a, Vector3 b) {
        float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        return std::acos(Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        float a = Angle(from, to);
        // Only the sign of the dot product is used, so axis may have any length. Forward to Right
        // about Up gives a cross product of (0, 1, 0) and so +90; the reverse gives -90. Opposite
        // vectors have a zero cross product and give +180.
        return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
    }

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }
};
inline Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    bool operator==(const Vector4&) const = default;
    // As in Vector3 there is no range check; any index other than 0, 1 or 2 means w.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    // Drops w without dividing by it, so a projected point needs its perspective divide done
    // separately.
    explicit operator Vector3() const { return {x, y, z}; }
    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
};

struct Quaternion {
    // The default value is the identity rotation, not all zeros, so a default Quaternion can be
    // used at once.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    // In a * b the right-hand rotation is applied first, and the product does not commute. Euler
    // depends on this order.
    Quaternion operator*(Quaternion b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    // Rotates v with two cross products instead of building a matrix, and is exact only for a unit
    // quaternion. For 90 degrees about Up, q is (0, 0.707, 0) and w is 0.707; Forward gives t =
    // (1.414, 0, 0), and the sum (0, 0, 1) + (1, 0, 0) + (0, 0, -1) is Right.
    Vector3 operator*(Vector3 v) const {
        Vector3 q{x, y, z};
        Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }
    // Compares components, not rotations: q and its negation turn vectors identically but are
    // unequal here. Angle treats them as the same.
    bool operator==(const Quaternion&) const = default;

    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    Quaternion Normalized() const {
        float m = std::sqrt(Dot(*this, *this));
        return m > 1e-6f ? Quaternion{x / m, y / m, z / m, w / m} : Identity();
    }
    static Quaternion Normalize(Quaternion q) { return q.Normalized(); }
    static Quaternion Inverse(Quaternion q) {
        float n = Dot(q, q);
        if (n < 1e-12f) return Identity();
        // Dividing the conjugate by the squared length gives a true inverse for quaternions that
        // are not unit length as well. Near-zero input returned identity above, before this
        // division.
        return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
    }
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        Vector3 a = axis.Normalized();
        // Normalized returns an exact zero for a too-short axis, so this exact comparison catches
        // it reliably.
        if (a == Vector3{}) return Identity();
        // A quaternion stores half the angle, because the rotation formula applies it twice. 90
        // degrees about Up gives h = 45 degrees and (0, 0.707, 0, 0.707).
        float h = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // Rotates z degrees about z, then x about x, then y about y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        // Read the product from right to left: the z turn is applied first and the y turn last.
        // Reordering the factors changes the resulting orientation.
        return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) *
               AngleAxis(zDeg, Vector3::Forward());
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    // Euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const;
    // Identity for a zero direction; keeps `up` when forward is parallel to it by picking another axis.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static float Angle(Quaternion a, Quaternion b) {
        // The absolute value treats q and its negation as one rotation, so the angle is the
        // shorter one, from 0 to 180. The upper limit keeps rounding from sending acos past 1.
        float d = std::fmin(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
        // acos is imprecise close to 1, so rotations less than about 0.16 degrees apart count as
        // equal.
        return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
        float angle = Angle(from, to);
        // Angle returns an exact 0 for nearly equal rotations, so this both finishes the turn on
        // the target and avoids dividing by zero below.
        if (angle == 0.0f) return to;
        // Turns the step into a fraction of the remaining angle: 90 degrees apart with maxDegrees
        // 30 gives t = 1/3. The limit of 1 prevents overshoot.
        return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegrees / angle));
    }
};

// Column-major 4x4 (m[column][row]), transforming column vectors.
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Zero() {
        // A new matrix starts as identity, so the diagonal must be cleared explicitly.
        Matrix4x4 r;
        for (auto& c : r.m)
            for (float& v : c) v = 0;
        return r;
    }
    // Takes row first, while the storage is indexed by column first. (0, 3) reads m[3][0], the x
    // translation that GetPosition returns.
    float operator()(int row, int col) const { return m[col][row]; }
    float& operator()(int row, int col) { return m[col][row]; }
    Matrix4x4 operator*(const Matrix4x4& b) const;
    Vector4 operator*(Vector4 v) const;
    bool operator==(const Matrix4x4& o) const;

    Vector3 MultiplyPoint(Vector3 p) const;     // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;  // affine
    Vector3 MultiplyVector(Vector3 v) const;    // no translation
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    Vector3 GetPosition() const { return {m[3][0], m[3][1], m[3][2]}; }
    // Exposes 16 consecutive floats, column after column, with the translation at offsets 12 to
    // 14. The pointer is valid only as long as this matrix.
    const float* Data() const { return &m[0][0]; }

    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    // Left-handed view space (camera looks along +z) into OpenGL clip space.
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);
};

struct Color {
    // A default Color is opaque white, not transparent black.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // The arithmetic operators include alpha and do not clamp: white times 0.5 is also half
    // transparent, and white plus white has components of 2. Use WithAlpha to restore a chosen
    // alpha.
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    bool operator==(const Color&) const = default;
    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    static Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // "#RRGGBB" or "#RRGGBBAA"; false (and out untouched) for anything else.
    static bool TryParseHtml(const char* text, Color& out);
    static Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        // Dividing by 255 rather than 256 maps 255 to exactly 1 and 0 to 0; 128 becomes about
        // 0.502.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    // The lower edges are inside and the upper edges outside, so adjoining rectangles do not both
    // claim a point on their shared edge. With x = 0 and width = 10, 0 is inside and 10 is not; a
    // rectangle of zero width or height contains nothing.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    bool operator==(const Rect&) const = default;
};

struct Ray {
    Vector3 origin;
    Vector3 direction;  // normalised
    // distance is a true length only because direction is normalised; a longer direction would
    // stretch it.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Bounds {
    Vector3 center;
    // Half the size along each axis, so a box 4 wide has extents.x = 2. Contains needs these to be
    // non-negative.
    Vector3 extents;
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    // Both faces count as inside, unlike Rect::Contains, so a box with zero extents still contains
    // its centre.
    bool Contains(Vector3 p) const {
        Vector3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Grows the box just enough to include p by way of its corners. On x, centre 0 and extent 1
    // with p.x = 3 give corners -1 and 3, so centre 1 and extent 2. A default Bounds is a point at
    // the origin, which stays included; start from the first point to avoid that.
    void Encapsulate(Vector3 p) {
        Vector3 lo = Vector3::Min(Min(), p), hi = Vector3::Max(Max(), p);
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
};

}  // namespace bw
