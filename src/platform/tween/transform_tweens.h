// Tweens of a transform's pose. The transform is the target: the tweens die
// with it and tweens.kill(transform) stops them. Positions in world units,
// angles in degrees, durations in seconds [>= 0].
// Single-axis moves change one coordinate and leave the others to whoever else
// moves the object. Rotations take the shortest way (at most half a turn).
#pragma once

#include "platform/core/transform.h"
#include "platform/tween/tweens.h"

namespace cf::tween {

enum class Axis { X, Y, Z };

// World position.
Tween move(Tweens& tweens, Transform& transform, const Vec3& to, float seconds);
Tween move(Tweens& tweens, Transform& transform, Axis axis, float to, float seconds);
inline Tween moveX(Tweens& t, Transform& tr, float to, float s) { return move(t, tr, Axis::X, to, s); }
inline Tween moveY(Tweens& t, Transform& tr, float to, float s) { return move(t, tr, Axis::Y, to, s); }
inline Tween moveZ(Tweens& t, Transform& tr, float to, float s) { return move(t, tr, Axis::Z, to, s); }

// Position relative to the parent.
Tween localMove(Tweens& tweens, Transform& transform, const Vec3& to, float seconds);
Tween localMove(Tweens& tweens, Transform& transform, Axis axis, float to, float seconds);
inline Tween localMoveX(Tweens& t, Transform& tr, float to, float s) { return localMove(t, tr, Axis::X, to, s); }
inline Tween localMoveY(Tweens& t, Transform& tr, float to, float s) { return localMove(t, tr, Axis::Y, to, s); }
inline Tween localMoveZ(Tweens& t, Transform& tr, float to, float s) { return localMove(t, tr, Axis::Z, to, s); }

// World rotation to Euler angles (pitch x, yaw y, roll z) or a quaternion.
Tween rotate(Tweens& tweens, Transform& transform, const Vec3& eulerDegrees, float seconds);
Tween rotate(Tweens& tweens, Transform& transform, const Quat& to, float seconds);
// Rotation relative to the parent.
Tween localRotate(Tweens& tweens, Transform& transform, const Vec3& eulerDegrees, float seconds);
Tween localRotate(Tweens& tweens, Transform& transform, const Quat& to, float seconds);

// Local scale: uniform, per axis, or one axis.
Tween scale(Tweens& tweens, Transform& transform, float to, float seconds);
Tween scale(Tweens& tweens, Transform& transform, const Vec3& to, float seconds);
Tween scale(Tweens& tweens, Transform& transform, Axis axis, float to, float seconds);
inline Tween scaleX(Tweens& t, Transform& tr, float to, float s) { return scale(t, tr, Axis::X, to, s); }
inline Tween scaleY(Tweens& t, Transform& tr, float to, float s) { return scale(t, tr, Axis::Y, to, s); }
inline Tween scaleZ(Tweens& t, Transform& tr, float to, float s) { return scale(t, tr, Axis::Z, to, s); }

}  // namespace cf::tween
