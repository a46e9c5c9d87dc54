#pragma once
// Small 3D maths for the scene's 3D nodes: vectors, and 4x4 matrices of affine transforms
// (row-major, column vectors). Left-handed as the scene's 3D world: x right, y up, z forward.

#include <array>
#include <cmath>

namespace BV::Platform {

struct BVVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    bool operator==(const BVVector3&) const = default;
    BVVector3 operator+(const BVVector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    BVVector3 operator-(const BVVector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    BVVector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    float dot(const BVVector3& o) const { return x * o.x + y * o.y + z * o.z; }
    BVVector3 cross(const BVVector3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    float length() const { return std::sqrt(dot(*this)); }
    BVVector3 normalized() const
    {
        float l = length();
        return l > 0.0f ? *this * (1.0f / l) : BVVector3{};
    }
};

struct BVMatrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float at(int r, int c) const { return m[static_cast<size_t>(r * 4 + c)]; }
    float& at(int r, int c) { return m[static_cast<size_t>(r * 4 + c)]; }
    BVMatrix4 operator*(const BVMatrix4& o) const;
    BVVector3 point(const BVVector3& p) const;     // with the translation
    BVVector3 direction(const BVVector3& d) const; // without it
    // Of a rotation-scale-translation matrix.
    BVMatrix4 inverseAffine() const;

    static BVMatrix4 translation(const BVVector3& t);
    static BVMatrix4 scale(const BVVector3& s);
    // Euler angles in degrees, applied z first, then x, then y.
    static BVMatrix4 rotation(const BVVector3& eulerDegrees);
};

} // namespace BV::Platform
