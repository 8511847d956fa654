/*
 * Converts vectors, rotations and poses between glm and Bullet; w moves between last place for
 * Bullet's quaternion constructor and first for glm's, so the argument order matters here.
 */
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/physics/world_state.h"

namespace cf::physics {

btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
btTransform toBt(const glm::vec3& p, const glm::quat& q) { return btTransform(toBt(q), toBt(p)); }
glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
glm::quat toGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace cf::physics
