/*
 * Builds tweens of a transform's position, rotation and scale by handing Tweens::to a target, a
 * getter, a setter, an end value and a duration. The transform's address is the target that ties
 * the tween to its object. The lambdas hold the transform by reference and run after these
 * functions have returned, so it must stay in place while the tween can still run.
 */
#include "platform/tween/transform_tweens.h"

namespace cf::tween {
namespace {

// X, Y and Z are 0, 1 and 2, used directly as the vector index, so the order of the enum matters.
int component(Axis axis) { return static_cast<int>(axis); }

// One coordinate of a vector read and written through the transform's own
// getter and setter; the other coordinates are read fresh on every write.
template <class Get, class Set>
Tween axisTween(Tweens& tweens, Transform& t, Axis axis, float to, float seconds, Get get, Set set) {
  // The index and the member pointers are captured by value, because they are locals that are gone
  // when the tween runs.
  const int i = component(axis);
  return tweens.to<float>(
      &t, [&t, i, get] { return (t.*get)()[i]; },
      [&t, i, get, set](const float& v) {
        // Writing back a vector saved at the start would undo a second tween on another axis; this
        // way X and Y tweens can run side by side.
        Vec3 p = (t.*get)();
        p[i] = v;
        (t.*set)(p);
      },
      to, seconds);
}

}  // namespace

Tween move(Tweens& tweens, Transform& t, const Vec3& to, float seconds) {
  return tweens.to<Vec3>(
      &t, [&t] { return t.position(); }, [&t](const Vec3& v) { t.setPosition(v); }, to, seconds);
}

Tween move(Tweens& tweens, Transform& t, Axis axis, float to, float seconds) {
  return axisTween(tweens, t, axis, to, seconds, &Transform::position, &Transform::setPosition);
}

Tween localMove(Tweens& tweens, Transform& t, const Vec3& to, float seconds) {
  return tweens.to<Vec3>(
      &t, [&t] { return t.localPosition(); }, [&t](const Vec3& v) { t.setLocalPosition(v); }, to,
      seconds);
}

Tween localMove(Tweens& tweens, Transform& t, Axis axis, float to, float seconds) {
  return axisTween(tweens, t, axis, to, seconds, &Transform::localPosition, &Transform::setLocalPosition);
}

// The angles become a quaternion before the tween is made, so whole turns are lost: from 0, a
// target of 350 degrees about one axis turns 10 degrees backwards, and 360 does not turn at all.
Tween rotate(Tweens& tweens, Transform& t, const Vec3& eulerDegrees, float seconds) {
  return rotate(tweens, t, quatFromEuler(eulerDegrees), seconds);
}

Tween rotate(Tweens& tweens, Transform& t, const Quat& to, float seconds) {
  return tweens.to<Quat>(
      &t, [&t] { return t.rotation(); }, [&t](const Quat& q) { t.setRotation(q); }, to, seconds);
}

Tween localRotate(Tweens& tweens, Transform& t, const Vec3& eulerDegrees, float seconds) {
  return localRotate(tweens, t, quatFromEuler(eulerDegrees), seconds);
}

Tween localRotate(Tweens& tweens, Transform& t, const Quat& to, float seconds) {
  return tweens.to<Quat>(
      &t, [&t] { return t.localRotation(); }, [&t](const Quat& q) { t.setLocalRotation(q); }, to,
      seconds);
}

// Vec3(to) puts the same factor on all three axes.
Tween scale(Tweens& tweens, Transform& t, float to, float seconds) {
  return scale(tweens, t, Vec3(to), seconds);
}

Tween scale(Tweens& tweens, Transform& t, const Vec3& to, float seconds) {
  return tweens.to<Vec3>(
      &t, [&t] { return t.localScale(); }, [&t](const Vec3& v) { t.setLocalScale(v); }, to, seconds);
}

Tween scale(Tweens& tweens, Transform& t, Axis axis, float to, float seconds) {
  return axisTween(tweens, t, axis, to, seconds, &Transform::localScale, &Transform::setLocalScale);
}

}  // namespace cf::tween
