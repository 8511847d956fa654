// Vector maths shared by every layer: glm types, engine axes and Euler angles.
// Units are metres; y is up, z is forward. Euler angles are degrees (pitch x,
// yaw y, roll z) applied roll, then pitch, then yaw.
#pragma once

#define GLM_FORCE_RADIANS
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace cf {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};

// Rotation from Euler degrees: roll about z, then pitch about x, then yaw about y.
Quat quatFromEuler(const Vec3& degrees);

// Euler degrees of a rotation, each component in [0, 360).
Vec3 eulerFromQuat(const Quat& q);

// Angle in degrees wrapped to [0, 360).
float wrapDegrees(float degrees);

// Signed smallest difference b - a in degrees, in (-180, 180].
float deltaAngle(float a, float b);

// Rotation that turns forward (+z) to `forward` with `up` as close to up as possible.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);

// Angle in degrees between two rotations.
float angleBetween(const Quat& a, const Quat& b);

// Rotation `from` turned toward `to` by at most maxDegrees.
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);

// Vector moved toward target by at most maxDistance.
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance);

// translate(p) * mat4_cast(q) * scale(s), bit for bit, without the two full
// matrix products when the scale is not negative.
Mat4 poseMatrix(const Vec3& p, const Quat& q, const Vec3& s);

}  // namespace cf
